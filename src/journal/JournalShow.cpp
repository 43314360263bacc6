/*
 * Turns a journal's SQLite tables back into JSON for showing: the list of runs, one sheet in full,
 * or the sheets of one run in brief. Each public function opens the journal and prepares every
 * statement before stepping any. A statement that fails to prepare is reported with db.error(). A
 * step that fails partway is reported with db.message(). In both cases any rows already gathered
 * are dropped and `json` stays empty. The helpers map NULL columns to JSON null, parse the stored
 * value arrays, unpack mark blobs into density lines and compare decoded values with written ones.
 */
#include "journal/JournalShow.h"

#include "journal/JournalReading.h"
#include "journal/JournalSchema.h"
#include "journal/MarkBlob.h"
#include "journal/SqliteDatabase.h"
#include "layout/LayoutParser.h"
#include "reading/DensityText.h"
#include "reading/FieldDecoding.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace journal_show {

namespace {

// A NULL column becomes JSON null rather than an empty string, so a value never set stays distinct
// from an empty one.
QJsonValue textOrNull(const SqliteStatement& row, int column) {
  return row.isNull(column) ? QJsonValue() : QJsonValue(row.text(column));
}

QJsonValue integerOrNull(const SqliteStatement& row, int column) {
  // The cast picks QJsonValue's 64-bit integer constructor for the column's value.
  return row.isNull(column) ? QJsonValue() : QJsonValue(static_cast<qint64>(row.integer(column)));
}

// A JSON array of values as the journal keeps them; anything else, as if
// there were none.
QJsonArray valuesOf(const SqliteStatement& row, int column) {
  // A NULL column, text that is not JSON, and JSON that is an object rather than an array all give
  // an empty array.
  if (row.isNull(column)) return {};
  const QJsonDocument document = QJsonDocument::fromJson(row.text(column).toUtf8());
  return document.isArray() ? document.array() : QJsonArray();
}

// The side's grid as the density view writes it, or null when the side was
// not read or its blob is damaged.
QJsonValue gridOf(const SqliteStatement& row, int column, std::int32_t lineCount) {
  // Three outcomes: JSON null when the side has no blob, the string "damaged" when unpacking
  // fails, and otherwise an array of text lines cut to `lineCount`.
  if (row.isNull(column)) return {};
  const std::optional<omr::MarkBuffer> marks = mark_blob::unpack(row.blob(column));
  if (!marks) return QStringLiteral("damaged");
  return QJsonArray::fromStringList(density_text::lines(*marks, lineCount));
}

// The fields the checks or the operator changed: what the record has
// instead of what the marks gave.
QJsonArray correctionsOf(const QJsonArray& decoded, const QJsonArray& written) {
  QJsonArray corrections;
  // Only indices present in both arrays are compared, so values beyond the shorter one are never
  // reported. Field numbers count from 1. For example, decoded ["1","2","3"] and written ["1","5"]
  // give one entry: field 2, decoded "2", written "5".
  for (qsizetype i = 0; i < std::min(decoded.size(), written.size()); ++i) {
    if (decoded.at(i) == written.at(i)) continue;
    corrections.append(QJsonObject{
        {"field", static_cast<qint64>(i + 1)}, {"decoded", decoded.at(i)}, {"written", written.at(i)}});
  }
  return corrections;
}

// The boxes `boxes` gives (kind, title, text, default_text, answer, field),
// in its order; false when they could not all be read.
bool readBoxes(SqliteStatement& boxes, QJsonArray& questions) {
  // Stepping ends both when the rows run out and on a failure; succeeded() below tells the two
  // apart.
  while (boxes.next()) {
    QJsonObject box{{"kind", boxes.text(0)},
                    {"title", boxes.text(1)},
                    {"text", boxes.text(2)},
                    {"default", boxes.text(3)},
                    {"answer", textOrNull(boxes, 4)}};
    // The "field" key is left out entirely when the box names no field, rather than set to null.
    if (!boxes.isNull(5)) box.insert("field", static_cast<qint64>(boxes.integer(5)));
    questions.append(box);
  }
  // The outcome is taken before reset() so the caller can bind the same statement again for the
  // next run or sheet and step it afresh.
  const bool read = boxes.succeeded();
  boxes.reset();
  return read;
}

}  // namespace

Result runs(const QString& journalPath, std::optional<std::int64_t> runId) {
  SqliteDatabase db;
  Result result;
  if (!journal_reading::open(journalPath, db, &result.error)) return result;
  // length(layout) fetches only the layout's size in bytes, not the blob. When no run id is bound,
  // ?1 stays NULL, so every run matches.
  SqliteStatement row = db.prepare(
      "SELECT id, started, ended, end_name, program_version, reader, reader_model, back_unit, data_file, "
      "layout_file, length(layout), CAST(settings AS TEXT) FROM runs WHERE ?1 IS NULL OR id = ?1 ORDER BY "
      "id");
  SqliteStatement fates = db.prepare("SELECT fate, count(*) FROM sheets WHERE run_id = ? GROUP BY fate");
  SqliteStatement startBoxes = db.prepare(
      "SELECT kind, title, text, default_text, answer, field FROM run_questions WHERE run_id = ? ORDER BY "
      "position");
  // If any of the three statements failed to prepare, the reason is still in db.error() at this
  // point.
  if (!row.isValid() || !fates.isValid() || !startBoxes.isValid()) {
    result.error = QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.error());
    return result;
  }
  // Binding happens only for a requested run; otherwise the parameter keeps SQLite's default of
  // NULL.
  if (runId) row.bind(1, *runId);
  QJsonArray runList;
  while (row.next()) {
    QJsonObject run{{"id", static_cast<qint64>(row.integer(0))},
                    {"started", row.text(1)},
                    {"ended", textOrNull(row, 2)},
                    {"end", textOrNull(row, 3)},
                    {"program_version", row.text(4)},
                    {"reader", row.text(5)},
                    {"reader_model", textOrNull(row, 6)},
                    {"back_unit", row.isNull(7) ? QJsonValue() : QJsonValue(row.integer(7) != 0)},
                    {"data_file", row.text(8)},
                    {"layout_file", row.text(9)},
                    {"layout_bytes", static_cast<qint64>(row.integer(10))},
                    {"settings", row.text(11)}};
    // The fate and question statements are prepared once and re-bound for each run. Resetting
    // after each run is what lets the next bind step from the first row again.
    fates.bind(1, row.integer(0));
    QJsonObject counts;
    qint64 sheets = 0;
    while (fates.next()) {
      counts.insert(fates.text(0), static_cast<qint64>(fates.integer(1)));
      // The total sheet count is the sum over all fates, so it needs no query of its own.
      sheets += fates.integer(1);
    }
    fates.reset();
    run.insert("sheets", sheets);
    run.insert("fates", counts);
    QJsonArray startQuestions;
    startBoxes.bind(1, row.integer(0));
    // A failure while reading one run's boxes discards every run already gathered.
    if (!readBoxes(startBoxes, startQuestions)) {
      result.error = QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.message());
      return result;
    }
    run.insert("start_questions", startQuestions);
    runList.append(run);
  }
  // The loop also ends on a failed step, so this check separates a complete list from a cut-off
  // one.
  if (!row.succeeded()) {
    result.error = QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.message());
    return result;
  }
  // Only a requested run that is missing is an error; a journal with no runs and no run asked for
  // gives an empty list.
  if (runId && runList.isEmpty()) {
    result.error = QStringLiteral("the journal %1 has no run %2").arg(journalPath).arg(*runId);
    return result;
  }
  result.json = QJsonObject{{"journal_version", journal_schema::kVersion}, {"runs", runList}};
  return result;
}

Result sheet(const QString& journalPath, std::optional<std::int64_t> runId, std::int64_t number) {
  SqliteDatabase db;
  Result result;
  if (!journal_reading::open(journalPath, db, &result.error)) return result;
  // With no run given, the last run is used; if that lookup yields nothing, the check below
  // reports it.
  if (!runId) runId = journal_reading::lastRun(db);
  SqliteStatement row = db.prepare(
      "SELECT id, time, fate, status, front_lines, front, back, decoded, written, record, record_file, "
      "record_offset, back_lines, barcode FROM sheets WHERE run_id = ? AND number = ?");
  SqliteStatement boxes = db.prepare(
      "SELECT kind, title, text, default_text, answer, field FROM questions WHERE sheet_id = ? ORDER BY "
      "position");
  if (!runId || !row.isValid() || !boxes.isValid()) {
    result.error = QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.error());
    return result;
  }
  row.bind(1, *runId);
  row.bind(2, number);
  // No row means either no such sheet or a failed step, and succeeded() picks which message to
  // give.
  if (!row.next()) {
    result.error = row.succeeded()
                       ? QStringLiteral("the journal %1 has no sheet %2 in run %3")
                             .arg(journalPath)
                             .arg(number)
                             .arg(*runId)
                       : QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.message());
    return result;
  }
  // The front line count limits how many lines the front grid shows.
  const auto frontLines = static_cast<std::int32_t>(row.integer(4));
  const QJsonArray decoded = valuesOf(row, 7);
  const QJsonArray written = valuesOf(row, 8);
  // Corrections come from the parsed arrays, so a NULL or malformed column simply contributes no
  // corrections.
  const QJsonArray corrections = correctionsOf(decoded, written);
  QJsonArray questions;
  // Boxes are looked up by the sheet's row id (column 0), not by its number within the run.
  boxes.bind(1, row.integer(0));
  if (!readBoxes(boxes, questions)) {
    result.error = QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.message());
    return result;
  }
  result.json = QJsonObject{{"run", static_cast<qint64>(*runId)},
                            {"number", static_cast<qint64>(number)},
                            {"time", row.text(1)},
                            {"fate", row.text(2)},
                            {"status", static_cast<qint64>(row.integer(3))},
                            {"front_lines", frontLines},
                            {"back_lines", integerOrNull(row, 12)},
                            {"front", gridOf(row, 5, frontLines)},
                            // A first-version journal kept no back line count: every line shows.
                            {"back", gridOf(row, 6, row.isNull(12) ? omr::kSheetLines
                                                                   : static_cast<std::int32_t>(row.integer(12)))},
                            {"barcode", row.isNull(13) ? QJsonValue() : QJsonValue(QString::fromLatin1(row.blob(13)))},
                            {"decoded", row.isNull(7) ? QJsonValue() : QJsonValue(decoded)},
                            {"written", row.isNull(8) ? QJsonValue() : QJsonValue(written)},
                            {"corrections", corrections},
                            {"record", textOrNull(row, 9)},
                            {"record_file", textOrNull(row, 10)},
                            {"record_offset", integerOrNull(row, 11)},
                            {"questions", questions}};
  return result;
}

Result sheets(const QString& journalPath, std::optional<std::int64_t> runId) {
  SqliteDatabase db;
  Result result;
  if (!journal_reading::open(journalPath, db, &result.error)) return result;
  if (!runId) runId = journal_reading::lastRun(db);
  // The layout is read from the copy kept in the run row, not from the layout file named there.
  SqliteStatement layout = db.prepare("SELECT layout FROM runs WHERE id = ?");
  SqliteStatement row = db.prepare(
      "SELECT number, time, fate, status, record, decoded, written, (SELECT count(*) FROM questions WHERE "
      "sheet_id = sheets.id) FROM sheets WHERE run_id = ? ORDER BY number");
  if (!runId || !layout.isValid() || !row.isValid()) {
    result.error = QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.error());
    return result;
  }
  QJsonValue threshold;
  QJsonArray fieldNames;
  layout.bind(1, *runId);
  if (layout.next()) {
    const LayoutTable table = ParseLayoutBytes(layout.blob(0));
    // The threshold stays JSON null when the layout reports no fields.
    if (table.FieldCount > 0) threshold = thresholdFromHex(table.ThresholdHex);
    for (const FieldDefinition& field : table.fields)
      fieldNames.append(field.FieldLabel.trimmed().isEmpty() ? field.FieldName.trimmed() : field.FieldLabel.trimmed());
  } else if (*runId != 0) {
    result.error = layout.succeeded()
                       ? QStringLiteral("the journal %1 has no run %2").arg(journalPath).arg(*runId)
                       : QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.message());
    return result;
  }
  row.bind(1, *runId);
  QJsonArray sheetList;
  while (row.next()) {
    sheetList.append(QJsonObject{{"number", static_cast<qint64>(row.integer(0))},
                                 {"time", row.text(1)},
                                 {"fate", row.text(2)},
                                 {"status", static_cast<qint64>(row.integer(3))},
                                 {"record", textOrNull(row, 4)},
                                 {"questions", static_cast<qint64>(row.integer(7))},
                                 {"corrected", !correctionsOf(valuesOf(row, 5), valuesOf(row, 6)).isEmpty()}});
  }
  if (!row.succeeded()) {
    result.error = QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.message());
    return result;
  }
  result.json = QJsonObject{{"run", static_cast<qint64>(*runId)},
                            {"threshold", threshold},
                            {"field_names", fieldNames},
                            {"sheets", sheetList}};
  return result;
}

}  // namespace journal_show
