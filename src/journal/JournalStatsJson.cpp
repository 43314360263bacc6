/*
 * Writes a JournalStats as one JSON object, keeping the order its lists already have. Counts are
 * written as 64-bit integers and missing optional values as null. Each field's histogram becomes
 * an array indexed by darkness level.
 */
#include "journal/JournalStatsJson.h"

#include <QJsonArray>

namespace {

QJsonArray fieldCounts(const QList<JournalStats::FieldCount>& counts) {
  QJsonArray array;
  // The list is written in the order given, which the stats already sort with the most first.
  for (const JournalStats::FieldCount& field : counts)
    array.append(QJsonObject{
        {"field", field.number}, {"name", field.name}, {"count", static_cast<qint64>(field.count)}});
  return array;
}

QJsonObject fieldJson(const JournalStats::FieldDarkness& field) {
  const DarknessHistogram& histogram = field.histogram;
  QJsonArray counts;
  // Every level from 0 to highest() is written, zeros included, so each array index equals its
  // darkness level. For example, highest() of 13 gives 14 entries.
  for (int value = 0; value <= histogram.highest(); ++value)
    counts.append(static_cast<qint64>(histogram.counts[value]));
  // With no suggested threshold, the key is still written, as null.
  const std::optional<int> suggested = histogram.suggestedThreshold();
  return {{"field", field.number},
          {"name", field.name},
          {"side", field.back ? QStringLiteral("back") : QStringLiteral("front")},
          {"threshold", histogram.threshold},
          {"values", static_cast<qint64>(histogram.total())},
          {"near_threshold", static_cast<qint64>(histogram.nearThreshold())},
          {"suggested_threshold", suggested ? QJsonValue(*suggested) : QJsonValue()},
          {"histogram", counts}};
}

}  // namespace

QJsonObject journalStatsJson(const JournalStats& stats) {
  QJsonArray fates;
  // Fates and their reasons keep the order that the stats computation already sorted them into.
  for (const JournalStats::Fate& fate : stats.fates) {
    QJsonArray reasons;
    for (const JournalStats::Reason& reason : fate.reasons)
      reasons.append(QJsonObject{{"reason", reason.text}, {"count", static_cast<qint64>(reason.count)}});
    fates.append(
        QJsonObject{{"fate", fate.name}, {"count", static_cast<qint64>(fate.count)}, {"reasons", reasons}});
  }
  QJsonArray fields;
  for (const JournalStats::FieldDarkness& field : stats.fields) fields.append(fieldJson(field));
  return {{"run", static_cast<qint64>(stats.run)},
          {"sheets", static_cast<qint64>(stats.sheets)},
          {"sheets_with_marks", static_cast<qint64>(stats.sheetsWithMarks)},
          {"marks_skipped", static_cast<qint64>(stats.marksSkipped)},
          {"first_sheet_time", stats.firstSheetTime},
          {"last_sheet_time", stats.lastSheetTime},
          {"sheets_per_hour", stats.sheetsPerHour ? QJsonValue(*stats.sheetsPerHour) : QJsonValue()},
          {"fates", fates},
          {"fields_asked", fieldCounts(stats.fieldsAsked)},
          {"fields_corrected", fieldCounts(stats.fieldsCorrected)},
          {"fields", fields}};
}
