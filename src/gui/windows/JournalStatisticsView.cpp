/*
 * Shows one reading run's statistics from a journal: a summary and a tree of sheet fates on the
 * left, and a table of fields with the chosen field's darkness histogram on the right. showRun
 * only records the journal and run and marks the figures stale. journal_stats::compute runs in
 * refresh, straight away when the view is visible, otherwise on the next showEvent. refresh either
 * fills every part or replaces all content with a message. Each field row keeps its field's index,
 * so showChosenField finds the right histogram after the rows are reordered.
 */
#include "windows/JournalStatisticsView.h"

#include "windows/DarknessHistogramView.h"
#include "windows/JournalFateNames.h"
#include "windows/JournalMessageLabel.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The fields table's columns.
enum FieldColumn { kNumber, kName, kThreshold, kSuggested, kNear, kNote, kFieldColumns };

// The field's place in the run's figures, on its row's first cell.
constexpr int kFieldIndexRole = Qt::UserRole;

// The journal window's colour for a row the operator should look at.
const QColor kNoticed(255, 240, 200);

// The fields most often asked about or corrected: the first few, with their
// sheets.
QString mostOften(const QList<JournalStats::FieldCount>& fields) {
  // Only the first three entries, in the list's own order, are named; an ellipsis follows when
  // there are more.
  constexpr qsizetype kShown = 3;
  QStringList items;
  for (qsizetype i = 0; i < std::min(kShown, fields.size()); ++i) {
    const JournalStats::FieldCount& field = fields.at(i);
    const QString name = field.name.isEmpty() ? QStringLiteral("alan %1").arg(field.number) : field.name;
    // Names are escaped because the summary label renders rich text.
    items << QStringLiteral("%1 (%2)").arg(name.toHtmlEscaped()).arg(field.count);
  }
  if (fields.size() > kShown) items << QStringLiteral("…");
  return items.join(QStringLiteral(", "));
}

QString summaryOf(const JournalStats& stats) {
  QStringList lines;
  QString head = QStringLiteral("<b>%1. okuma: %2 kağıt</b>").arg(stats.run).arg(stats.sheets);
  // The pace is rounded and grouped by the Turkish locale, so 12345.6 sheets per hour is written
  // as 12.346.
  head += stats.sheetsPerHour
              ? QStringLiteral(", saatte %1 kağıt")
                    .arg(QLocale(QLocale::Turkish).toString(std::llround(*stats.sheetsPerHour)))
              : QStringLiteral(", hız bilinmiyor");
  lines << head;
  // The line about skipped sheets appears only when some were skipped.
  if (stats.marksSkipped > 0)
    lines << QStringLiteral("İşaretleri bozuk %1 kağıt sayılmadı.").arg(stats.marksSkipped);
  lines << (stats.fieldsAsked.isEmpty()
                ? QStringLiteral("Hiçbir alan sorulmadı.")
                : QStringLiteral("En çok sorulan: %1").arg(mostOften(stats.fieldsAsked)));
  lines << (stats.fieldsCorrected.isEmpty()
                ? QStringLiteral("Hiçbir alan düzeltilmedi.")
                : QStringLiteral("En çok düzeltilen: %1").arg(mostOften(stats.fieldsCorrected)));
  return lines.join(QStringLiteral("<br>"));
}

// Why a field's threshold wants a look, in the notes column's words. A
// suggestion matters where values lie between it and the threshold used:
// those it would read otherwise (a clean run's suggestion often differs
// from the threshold and changes nothing).
QStringList reasonsToLook(const DarknessHistogram& histogram) {
  QStringList reasons;
  if (const std::int64_t changed = JournalStatisticsView::changedBySuggestion(histogram); changed > 0)
    reasons << QStringLiteral("önerilen eşikle %1 değer değişir").arg(changed);
  const std::int64_t near = histogram.nearThreshold();
  // Integer form of "at least one percent near the threshold", with no division. Example: 5 of 400
  // gives 500 ≥ 400 and is listed; 3 of 400 gives 300 < 400 and is not.
  if (near > 0 && near * 100 >= histogram.total()) reasons << QStringLiteral("eşiğe yakın çok değer");
  return reasons;
}

QTableWidgetItem* numberCell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

JournalStatisticsView::JournalStatisticsView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("JournalStatisticsView"));

  m_message = journalMessageLabel(QStringLiteral("StatisticsMessage"), this);

  // On the left the run as a whole: its pace, what became of its sheets.
  m_summary = new QLabel(this);
  m_summary->setObjectName(QStringLiteral("StatisticsSummary"));
  m_summary->setWordWrap(true);
  // Rich text carries the summary's bold head and its <br> line breaks.
  m_summary->setTextFormat(Qt::RichText);
  m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* fatesLabel = new QLabel(QStringLiteral("So&nuçlar:"), this);
  m_fates = new QTreeWidget(this);
  m_fates->setObjectName(QStringLiteral("StatisticsFates"));
  m_fates->setHeaderLabels({QStringLiteral("Sonuç ve nedeni"), QStringLiteral("Kağıt")});
  m_fates->setRootIsDecorated(true);
  m_fates->setUniformRowHeights(true);
  m_fates->setWordWrap(false);
  m_fates->header()->setStretchLastSection(false);
  m_fates->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_fates->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  fatesLabel->setBuddy(m_fates);
  auto* runSide = new QWidget(this);
  auto* runColumn = new QVBoxLayout(runSide);
  runColumn->setContentsMargins(0, 0, 0, 0);
  runColumn->addWidget(m_summary);
  runColumn->addWidget(fatesLabel);
  runColumn->addWidget(m_fates, 1);

  // On the right the fields, those to look at first, and the chosen one's
  // darkness.
  auto* fieldsLabel = new QLabel(QStringLiteral("A&lanlar (eşiğe bakılması gerekenler önde):"), this);
  // The enum's last member gives the column count.
  m_fields = new QTableWidget(0, kFieldColumns, this);
  m_fields->setObjectName(QStringLiteral("StatisticsFields"));
  m_fields->setHorizontalHeaderLabels({QStringLiteral("Alan"), QStringLiteral("Ad"), QStringLiteral("Eşik"),
                                       QStringLiteral("Önerilen"), QStringLiteral("Yakın"),
                                       QStringLiteral("Not")});
  m_fields->horizontalHeaderItem(kNear)->setToolTip(
      QStringLiteral("Eşiğe bir düzey ya da daha yakın değerler"));
  // The table is read-only with single-row selection, so the current row names exactly one field.
  m_fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_fields->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_fields->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the table instead of moving between cells, so the tab order set below takes effect.
  m_fields->setTabKeyNavigation(false);
  m_fields->setWordWrap(false);
  m_fields->verticalHeader()->hide();
  m_fields->verticalHeader()->setDefaultSectionSize(m_fields->fontMetrics().height() + 6);
  m_fields->horizontalHeader()->setStretchLastSection(true);
  fieldsLabel->setBuddy(m_fields);
  m_histogram = new DarknessHistogramView(this);
  m_histogram->setObjectName(QStringLiteral("StatisticsHistogram"));
  auto* fieldsTop = new QWidget(this);
  auto* fieldsColumn = new QVBoxLayout(fieldsTop);
  fieldsColumn->setContentsMargins(0, 0, 0, 0);
  fieldsColumn->addWidget(fieldsLabel);
  fieldsColumn->addWidget(m_fields, 1);
  auto* fieldSide = new QSplitter(Qt::Vertical, this);
  fieldSide->setChildrenCollapsible(false);
  fieldSide->addWidget(fieldsTop);
  fieldSide->addWidget(m_histogram);
  fieldSide->setStretchFactor(0, 1);
  fieldSide->setStretchFactor(1, 1);

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setChildrenCollapsible(false);
  split->addWidget(runSide);
  split->addWidget(fieldSide);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  // The fates' reasons are long; the fields' table needs less.
  split->setSizes({380, 570});
  // The whole splitter is kept so setMessage can hide or show it as a unit.
  m_content = split;

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(m_message);
  page->addWidget(m_content, 1);
  // A message alone stands at the top of the page.
  page->addStretch();

  // The keyboard goes from the fates to the fields.
  setTabOrder(m_fates, m_fields);
  // The signal's cell arguments are not used: showChosenField reads the current row itself.
  connect(m_fields, &QTableWidget::currentCellChanged, this, &JournalStatisticsView::showChosenField);
  // Starting cleared shows the no-run message until showRun and refresh fill the view.
  clear();
}

std::int64_t JournalStatisticsView::changedBySuggestion(const DarknessHistogram& histogram) {
  const std::optional<int> suggested = histogram.suggestedThreshold();
  // With no suggestion, or one equal to the threshold, no value is read differently.
  if (!suggested || *suggested == histogram.threshold) return 0;
  // A value is marked above a threshold: those above the lower of the two
  // and not above the higher are read otherwise.
  const int from = std::max(std::min(*suggested, histogram.threshold) + 1, 0);
  const int to = std::min(std::max(*suggested, histogram.threshold), DarknessHistogram::kBins - 1);
  std::int64_t changed = 0;
  // Example: threshold 7 and suggestion 5 sum the counts of 6 and 7, and a suggestion of 9 sums 8
  // and 9. The clamps keep the range inside counts.
  for (int value = from; value <= to; ++value) changed += histogram.counts[value];
  return changed;
}

// These are the same reasons the notes column shows, so the ordering, the row colour and the note
// always agree.
bool JournalStatisticsView::asksForALook(const DarknessHistogram& histogram) {
  return !reasonsToLook(histogram).isEmpty();
}

QString JournalStatisticsView::message() const {
  // A hidden label reports no message, whatever text it still holds.
  return m_message->isHidden() ? QString() : m_message->text();
}

void JournalStatisticsView::setMessage(const QString& text) {
  m_message->setText(text);
  // The message and the content are never shown together; empty text brings the content back.
  m_message->setVisible(!text.isEmpty());
  m_content->setVisible(text.isEmpty());
}

void JournalStatisticsView::showRun(const QString& journalPath, std::int64_t runId) {
  m_path = journalPath;
  m_run = runId;
  // compute is not run while the view is hidden; showEvent runs it when the view is next shown.
  m_stale = true;
  if (isVisible()) refresh();
}

void JournalStatisticsView::clear() {
  m_path.clear();
  m_run.reset();
  // Clearing the stale flag stops a later showEvent from refreshing a run that no longer exists.
  m_stale = false;
  clearFigures();
  setMessage(QStringLiteral("Gösterilecek okuma yok."));
}

void JournalStatisticsView::clearFigures() {
  m_stats.reset();
  m_summary->clear();
  m_fates->clear();
  {
    // Blocking signals keeps the row removal from calling showChosenField; the histogram is
    // cleared directly below.
    const QSignalBlocker quiet(m_fields);
    m_fields->setRowCount(0);
  }
  m_histogram->clear();
}

void JournalStatisticsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_stale) refresh();
}

void JournalStatisticsView::refresh() {
  // The flag is reset first, so a failed computation is not retried on every show.
  m_stale = false;
  if (!m_run) return;
  const journal_stats::Result result = journal_stats::compute(m_path, m_run);
  if (!result.stats) {
    // On failure the previous run's figures are cleared, so none linger behind the message.
    clearFigures();
    setMessage(QStringLiteral("Bu okumanın istatistikleri çıkarılamadı.\n%1").arg(result.error));
    return;
  }
  // The stats are kept for showChosenField, which looks fields up by index.
  m_stats = result.stats;
  // The content is made visible before it is filled.
  setMessage({});
  fill(*m_stats);
}

void JournalStatisticsView::fill(const JournalStats& stats) {
  m_summary->setText(summaryOf(stats));

  m_fates->clear();
  for (const JournalStats::Fate& fate : stats.fates) {
    // Fate names go through journalFateName; an unknown fate shows as stored.
    auto* item = new QTreeWidgetItem(m_fates, {journalFateName(fate.name), QString::number(fate.count)});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    for (const JournalStats::Reason& reason : fate.reasons) {
      auto* why = new QTreeWidgetItem(item, {reason.text, QString::number(reason.count)});
      // The tooltip holds the full reason, since word wrap is off and long reasons are cut off in
      // the column.
      why->setToolTip(0, reason.text);
      why->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  m_fates->expandAll();
  // The first fate becomes current so the keyboard has a starting place.
  if (m_fates->topLevelItemCount() > 0) m_fates->setCurrentItem(m_fates->topLevelItem(0));

  fillFields(stats);
}

void JournalStatisticsView::fillFields(const JournalStats& stats) {
  // The fields asking for a look first, the most values near the threshold
  // first among them; the rest in the layout's order.
  QList<qsizetype> order;
  for (qsizetype i = 0; i < stats.fields.size(); ++i) order << i;
  const auto looked = [&](qsizetype i) { return asksForALook(stats.fields.at(i).histogram); };
  // stable_partition puts the fields that ask for a look first and keeps layout order in both
  // groups. stable_sort then orders only that first group by near count, descending, with ties
  // left in layout order. Example: near counts 4, 9, 4 give 9, 4, 4.
  const auto rest = std::stable_partition(order.begin(), order.end(), looked);
  std::stable_sort(order.begin(), rest, [&](qsizetype a, qsizetype b) {
    return stats.fields.at(a).histogram.nearThreshold() > stats.fields.at(b).histogram.nearThreshold();
  });

  const QSignalBlocker quiet(m_fields);
  // The current cell is dropped before the rows are replaced. Signals stay blocked for the rest of
  // the method, so showChosenField is called directly at its end.
  m_fields->setCurrentCell(-1, -1);
  m_fields->setRowCount(static_cast<int>(order.size()));
  int row = 0;
  for (const qsizetype index : order) {
    const JournalStats::FieldDarkness& field = stats.fields.at(index);
    const DarknessHistogram& histogram = field.histogram;
    const std::optional<int> suggested = histogram.suggestedThreshold();
    const QStringList notes = reasonsToLook(histogram);
    auto* number = numberCell(QString::number(field.number));
    // The field's index in stats.fields is stored because row order no longer matches it.
    number->setData(kFieldIndexRole, static_cast<int>(index));
    m_fields->setItem(row, kNumber, number);
    auto* name = new QTableWidgetItem(field.name);
    name->setToolTip(QStringLiteral("%1 (%2 yüz)")
                         .arg(field.name, field.back ? QStringLiteral("arka") : QStringLiteral("ön")));
    m_fields->setItem(row, kName, name);
    m_fields->setItem(row, kThreshold, numberCell(QString::number(histogram.threshold)));
    m_fields->setItem(row, kSuggested,
                      numberCell(suggested ? QString::number(*suggested) : QStringLiteral("—")));
    m_fields->setItem(
        row, kNear,
        numberCell(QStringLiteral("%1 / %2").arg(histogram.nearThreshold()).arg(histogram.total())));
    m_fields->setItem(row, kNote, new QTableWidgetItem(notes.join(QStringLiteral(", "))));
    // Every cell of the row is tinted, so the whole row stands out.
    if (!notes.isEmpty())
      for (int column = 0; column < kFieldColumns; ++column)
        m_fields->item(row, column)->setBackground(kNoticed);
    ++row;
  }
  // Every column before the note is sized to its contents; the note, as the last section,
  // stretches.
  for (int column = kNumber; column < kNote; ++column) m_fields->resizeColumnToContents(column);
  // Long names are capped at 160 pixels; the tooltip holds the full name.
  m_fields->setColumnWidth(kName, std::min(m_fields->columnWidth(kName), 160));
  if (row > 0) m_fields->setCurrentCell(0, kNumber);
  m_fields->scrollToTop();
  // Called directly because the blocked signals did not report the new current cell.
  showChosenField();
}

void JournalStatisticsView::showChosenField() {
  const int row = m_fields->currentRow();
  const QTableWidgetItem* item = row >= 0 ? m_fields->item(row, kNumber) : nullptr;
  // No stats or no current row leaves the histogram empty.
  if (!m_stats || !item) {
    m_histogram->clear();
    return;
  }
  const int index = item->data(kFieldIndexRole).toInt();
  // An index outside the current stats clears the histogram instead of reaching past the list.
  if (index < 0 || index >= m_stats->fields.size()) {
    m_histogram->clear();
    return;
  }
  m_histogram->setField(m_stats->fields.at(index));
}
