#pragma once

#include "scoring/ScoreHistogram.h"
#include "scoring/ScoringJob.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class CandidateTableModel;
class ChoiceBarsView;
class ItemMapView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTableWidget;
class ScoreHistogramView;

/// Scoring a reading in the operator's window: the layout, the data file a
/// reading wrote, the answer key's data file, an optional scoring file and
/// the wrong-answer penalty; "Puanla" scores them (scoring::scoreFiles) and
/// the results come in tabs: the candidates, each booklet's questions with
/// the chosen question's choices drawn, the figures per booklet and
/// section, and the score histograms and item maps. The results are saved
/// as CSV (the bytes `korvel-cli score --out` writes) or as the PDF report.
///
/// Files that cannot be scored are told in the window and leave no results
/// shown; the files read are never changed.
class ScoringWindow : public QDialog {
  Q_OBJECT
 public:
  /// The files a chooser is asked for.
  enum class FileRole { Layout, Data, Key, Rules, Csv, Report };
  /// Asks for a file (to open, or to save for Csv and Report) starting at
  /// `start`; empty when none was chosen.
  using Chooser = std::function<QString(QWidget* parent, FileRole role, const QString& start)>;
  /// Tells the operator of a failure to save.
  using Warner = std::function<void(QWidget* parent, const QString& text)>;

  explicit ScoringWindow(int languageIndex, QWidget* parent = nullptr, Chooser chooser = {}, Warner warner = {});

  /// korvel.ini, where the key, scoring file and penalty last used with a
  /// layout are kept; empty: nothing is kept.
  void setSettingsFile(const QString& path);
  /// The main window's layout and last reading's data file (either may be
  /// empty). A pair already offered leaves the fields as the operator has
  /// them; a new one fills them, with the choices kept for the layout.
  void offerFiles(const QString& layoutPath, const QString& dataPath);
  void setLanguage(int languageIndex);

  /// The paths in the fields; the penalty as typed.
  void setInputs(const QString& layoutPath, const QString& dataPath, const QString& keyPath,
                 const QString& rulesPath, const QString& penalty);

  /// "Puanla": scores the files in the fields and shows the results, or
  /// tells why they cannot be scored and shows none.
  bool score();
  /// "CSV kaydet…" and "Rapor kaydet…": asks where and writes the whole
  /// file or none; false when nothing was written.
  bool saveCsv();
  bool saveReport();

  /// What the window tells under the inputs: the last scoring's outcome.
  QString message() const;
  bool messageIsProblem() const { return m_problem; }
  const std::optional<scoring::ScoredFiles>& scored() const { return m_scored; }

 private:
  void buildInputs();
  void buildResults();
  void applyTexts();
  void choose(QLineEdit* field, FileRole role);
  QString startFor(FileRole role) const;
  void setMessage(const QString& text, bool problem);
  void clearResults();
  void showResults();
  void showQuestions();
  void showChosenQuestion();
  void showHistogram();
  void showItemMap();
  void rememberChoices();

  Chooser m_chooser;
  Warner m_warner;
  int m_language = 0;
  QString m_settingsPath;
  QString m_offeredLayout;
  QString m_offeredData;
  bool m_offered = false;
  bool m_problem = false;
  std::optional<scoring::ScoredFiles> m_scored;
  /// The files the results shown came from, for the report's heading.
  scoring::ScoringInputs m_scoredInputs;
  QList<scoring::ScoreHistogram> m_histograms;

  QLabel* m_layoutLabel = nullptr;
  QLabel* m_dataLabel = nullptr;
  QLabel* m_keyLabel = nullptr;
  QLabel* m_rulesLabel = nullptr;
  QLabel* m_penaltyLabel = nullptr;
  QLineEdit* m_layout = nullptr;
  QLineEdit* m_data = nullptr;
  QLineEdit* m_key = nullptr;
  QLineEdit* m_rules = nullptr;
  QList<QPushButton*> m_browse;
  QComboBox* m_penalty = nullptr;
  QPushButton* m_score = nullptr;
  QLabel* m_message = nullptr;

  QTabWidget* m_pages = nullptr;
  CandidateTableModel* m_candidateModel = nullptr;
  QTableView* m_candidates = nullptr;
  QWidget* m_questionsPage = nullptr;
  QLabel* m_questionBookletLabel = nullptr;
  QComboBox* m_questionBooklet = nullptr;
  QTableWidget* m_questions = nullptr;
  QSplitter* m_questionSplit = nullptr;
  ChoiceBarsView* m_choiceBars = nullptr;
  QLabel* m_choiceReason = nullptr;
  QTableWidget* m_figures = nullptr;
  QWidget* m_chartsPage = nullptr;
  QLabel* m_sectionLabel = nullptr;
  QComboBox* m_section = nullptr;
  ScoreHistogramView* m_histogram = nullptr;
  QLabel* m_mapBookletLabel = nullptr;
  QComboBox* m_mapBooklet = nullptr;
  ItemMapView* m_itemMap = nullptr;

  QPushButton* m_saveCsv = nullptr;
  QPushButton* m_saveReport = nullptr;
  QPushButton* m_close = nullptr;
};
