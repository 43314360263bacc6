#pragma once

#include "journal/JournalStats.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class DarknessHistogramView;
class QLabel;
class QTableWidget;
class QTreeWidget;

/// A run of the journal in figures, on the journal window's statistics
/// page: how fast its sheets came, what became of them and why, the fields
/// most often asked about or corrected, and the run's fields with their
/// thresholds; the field chosen shows its darkness histogram. Fields whose
/// darkness asks for a look at the threshold come first, marked.
///
/// The figures are worked out when the page is seen, not on every run the
/// window shows: a long run's marks take a while to go through. A journal
/// they cannot be worked out from is told on the page.
class JournalStatisticsView : public QWidget {
  Q_OBJECT
 public:
  explicit JournalStatisticsView(QWidget* parent = nullptr);

  /// The run `runId` of the journal at `journalPath` is the one to show.
  void showRun(const QString& journalPath, std::int64_t runId);
  /// No run to show.
  void clear();

  /// What the page tells instead of the figures; empty while it shows them.
  QString message() const;
  /// The figures shown; none while there are none.
  const std::optional<JournalStats>& stats() const { return m_stats; }

  /// The values the suggested threshold would read otherwise than the one
  /// used (those between the two); 0 without a suggestion.
  static std::int64_t changedBySuggestion(const DarknessHistogram& histogram);
  /// Whether a field's darkness asks for a look at its threshold: the
  /// suggested one would read some value otherwise, or one value in a
  /// hundred (at least one) lies a level or less from it.
  static bool asksForALook(const DarknessHistogram& histogram);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void clearFigures();
  void fill(const JournalStats& stats);
  void fillFields(const JournalStats& stats);
  void showChosenField();
  void setMessage(const QString& text);

  QString m_path;
  std::optional<std::int64_t> m_run;
  bool m_stale = false;
  std::optional<JournalStats> m_stats;

  QLabel* m_message = nullptr;
  QWidget* m_content = nullptr;
  QLabel* m_summary = nullptr;
  QTreeWidget* m_fates = nullptr;
  QTableWidget* m_fields = nullptr;
  DarknessHistogramView* m_histogram = nullptr;
};
