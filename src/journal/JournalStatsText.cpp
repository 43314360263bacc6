/*
 * Renders a JournalStats as a plain-text report: a head line, the rate, the fates with their
 * reasons, the fields asked about and corrected, then one line per field's darkness. Lines are
 * joined with newlines and the report ends with one.
 */
#include "journal/JournalStatsText.h"

#include <QDateTime>
#include <QStringList>

namespace {

QString fieldCounts(const QList<JournalStats::FieldCount>& counts) {
  // An empty list prints "none" instead of leaving the line blank.
  if (counts.isEmpty()) return QStringLiteral("none");
  QStringList items;
  for (const JournalStats::FieldCount& field : counts)
    items.append(QStringLiteral("%1 (field %2) %3")
                     .arg(field.name, QString::number(field.number), QString::number(field.count)));
  return items.join(QStringLiteral(", "));
}

QString rate(const JournalStats& stats) {
  // The explanation is spelled out because a missing rate has two causes: fewer than two sheets,
  // or no time between them.
  if (!stats.sheetsPerHour)
    return QStringLiteral(
        "sheets per hour: not known (fewer than two sheets, or no time between the first and the last)");
  // Elapsed time is parsed again from the stored times just for display. For example, 3 sheets 60
  // s apart show "2 sheets after the first in 60.000 s", and the rate (3 - 1) × 3600000 / 60000 =
  // 120 is printed with no decimals.
  const qint64 ms = QDateTime::fromString(stats.firstSheetTime, Qt::ISODateWithMs)
                        .msecsTo(QDateTime::fromString(stats.lastSheetTime, Qt::ISODateWithMs));
  const std::int64_t after = stats.sheets - 1;
  return QStringLiteral("sheets per hour: %1 (%2 after the first in %3 s, from %4 to %5)")
      .arg(QString::number(*stats.sheetsPerHour, 'f', 0),
           after == 1 ? QStringLiteral("1 sheet") : QStringLiteral("%1 sheets").arg(after),
           QString::number(static_cast<double>(ms) / 1000.0, 'f', 3), stats.firstSheetTime,
           stats.lastSheetTime);
}

// "0:1180 12:3 13:9": each darkness found, with its count.
QString histogramText(const DarknessHistogram& histogram) {
  // Unlike the JSON, empty levels are left out here, and a histogram with no values prints "-".
  QStringList bins;
  for (int value = 0; value <= histogram.highest(); ++value)
    if (histogram.counts[value] > 0)
      bins.append(QStringLiteral("%1:%2").arg(value).arg(histogram.counts[value]));
  return bins.isEmpty() ? QStringLiteral("-") : bins.join(u' ');
}

}  // namespace

QString journalStatsText(const JournalStats& stats) {
  QStringList lines;
  QString head = QStringLiteral("run %1: %2 sheets, %3 with marks")
                     .arg(stats.run)
                     .arg(stats.sheets)
                     .arg(stats.sheetsWithMarks);
  // The damaged-marks note is added only when at least one sheet was left out.
  if (stats.marksSkipped > 0)
    head += QStringLiteral(", %1 with damaged marks left out").arg(stats.marksSkipped);
  lines << head << rate(stats) << QStringLiteral("fates:");
  for (const JournalStats::Fate& fate : stats.fates) {
    lines << QStringLiteral("  %1 %2").arg(fate.name).arg(fate.count);
    for (const JournalStats::Reason& reason : fate.reasons)
      lines << QStringLiteral("    %1 x %2").arg(reason.count).arg(reason.text);
  }
  lines << QStringLiteral("fields asked about: ") + fieldCounts(stats.fieldsAsked)
        << QStringLiteral("fields corrected: ") + fieldCounts(stats.fieldsCorrected)
        << QStringLiteral(
               "darkness at each field's positions (near: at the threshold or one level above it; "
               "suggested: the middle of the widest band of 3 levels or more without a value):");
  for (const JournalStats::FieldDarkness& field : stats.fields) {
    const DarknessHistogram& histogram = field.histogram;
    const std::optional<int> suggested = histogram.suggestedThreshold();
    // One arg() for all: a field's name may hold "%".
    lines << QStringLiteral("  %1 %2 (%3): threshold %4, near %5 of %6, suggested %7; %8")
                 .arg(QString::number(field.number), field.name,
                      field.back ? QStringLiteral("back") : QStringLiteral("front"),
                      QString::number(histogram.threshold), QString::number(histogram.nearThreshold()),
                      QString::number(histogram.total()),
                      suggested ? QString::number(*suggested) : QStringLiteral("none"),
                      histogramText(histogram));
  }
  // The newline added after the join ends the report's last line.
  return lines.join(u'\n') + u'\n';
}
