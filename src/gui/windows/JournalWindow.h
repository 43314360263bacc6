#pragma once

#include <QDialog>
#include <QJsonArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class JournalGridView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

/// The run journal read back for the operator: the journal's runs (the
/// last one shown first), the chosen run's sheets in a table that can be
/// narrowed to one fate and to a text, and the sheet chosen: its darkness
/// grids shaded as the density window shades them, its values as decoded
/// and as written with the corrected ones marked, and the boxes shown
/// about it with their answers.
///
/// The journal is only ever read (through src/journal), never changed; a
/// missing file, one that is no journal, one from a newer program or a
/// damaged sheet is told in the window.
class JournalWindow : public QDialog {
  Q_OBJECT
 public:
  /// Asks for a journal file to open; empty when none was chosen.
  using Chooser = std::function<QString(QWidget* parent, const QString& startFolder)>;

  explicit JournalWindow(QWidget* parent = nullptr, Chooser chooser = {});

  /// Opens the journal at `path` and shows its last run.
  void openJournal(const QString& path);
  /// No journal to show yet: says how to choose one.
  void showNoReading();
  /// "&Aç…": the file chooser; a journal chosen is opened.
  void chooseJournal();

  const QString& journalPath() const { return m_path; }
  /// What the window tells about the journal (why it cannot be read); empty
  /// while it shows one.
  QString message() const;
  /// The run shown; none while no run is.
  std::optional<std::int64_t> shownRun() const { return m_run; }

  /// The page of the run's statistics: `view` takes the place of the one
  /// there (the window's own JournalStatisticsView at first). It follows
  /// the run shown through runShown() and noRunShown().
  void setStatisticsView(QWidget* view);

 signals:
  /// A run of the journal at `journalPath` is shown (after opening, or
  /// when another run is chosen).
  void runShown(const QString& journalPath, std::int64_t runId);
  /// No run is shown any more (the journal cannot be read, or none is open).
  void noRunShown();

 private:
  void showRun(int runIndex);
  void forgetRun();
  void fillSheets(const QJsonArray& sheets);
  void applyFilter();
  void showCurrentSheet();
  void showSheet(std::int64_t number);
  void clearSheet();
  void setMessage(const QString& text);

  Chooser m_chooser;
  QString m_path;
  std::optional<std::int64_t> m_run;
  std::optional<int> m_threshold;
  QJsonArray m_fieldNames;

  QLineEdit* m_pathView = nullptr;
  QPushButton* m_open = nullptr;
  QComboBox* m_runs = nullptr;
  QLabel* m_message = nullptr;
  QTabWidget* m_pages = nullptr;
  QComboBox* m_fate = nullptr;
  QLineEdit* m_search = nullptr;
  QTableWidget* m_sheets = nullptr;
  QLabel* m_sheetTitle = nullptr;
  QTabWidget* m_sides = nullptr;
  JournalGridView* m_front = nullptr;
  JournalGridView* m_back = nullptr;
  QTabWidget* m_details = nullptr;
  QTableWidget* m_values = nullptr;
  QTableWidget* m_questions = nullptr;
  QWidget* m_statistics = nullptr;
  QVBoxLayout* m_statisticsLayout = nullptr;
  QPushButton* m_close = nullptr;
};
