#include "journal/RecordedRun.h"

#include "journal/JournalReading.h"
#include "journal/MarkBlob.h"
#include "journal/SqliteDatabase.h"

namespace recorded_run {

namespace {

std::optional<QString> textOrNothing(const SqliteStatement& row, int column) {
  return row.isNull(column) ? std::nullopt : std::optional<QString>(row.text(column));
}

// A side's marks from its blob; false for a blob that is not a whole
// packed buffer. A side never read has no blob and no marks.
bool unpackSide(const SqliteStatement& row, int column, QList<DeckSheet::Mark>& marks) {
  if (row.isNull(column)) return true;
  const std::optional<omr::MarkBuffer> buffer = mark_blob::unpack(row.blob(column));
  if (!buffer) return false;
  marks = DeckSheet::marksFrom(*buffer);
  return true;
}

// The boxes of the sheet or run `ownerId`, as `boxes` selects them.
bool readQuestions(SqliteStatement& boxes, std::int64_t ownerId, QList<RecordedQuestion>& questions) {
  boxes.bind(1, ownerId);
  while (boxes.next()) {
    RecordedQuestion box{boxes.text(0), boxes.text(1),           boxes.text(2),
                         boxes.text(3), textOrNothing(boxes, 4), {}};
    if (!boxes.isNull(5)) box.field = static_cast<int>(boxes.integer(5));
    questions.append(box);
  }
  const bool read = boxes.succeeded();
  boxes.reset();
  return read;
}

}  // namespace

Loaded load(const QString& journalPath, std::optional<std::int64_t> runId) {
  Loaded loaded;
  SqliteDatabase db;
  if (!journal_reading::open(journalPath, db, &loaded.error)) return loaded;
  const auto failed = [&] {
    loaded.error = QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.message());
    return loaded;
  };

  SqliteStatement runRow = db.prepare(
      "SELECT id, data_file, ifnull(end_name, ''), ifnull(reader_model, ''), back_unit, layout, settings "
      "FROM "
      "runs WHERE id = coalesce(?1, (SELECT max(id) FROM runs))");
  SqliteStatement sheetRows = db.prepare(
      "SELECT id, number, fate, status, front_lines, front, back, back_lines, barcode, record FROM sheets "
      "WHERE run_id = ? ORDER BY number");
  SqliteStatement boxes = db.prepare(
      "SELECT kind, title, text, default_text, answer, field FROM questions WHERE sheet_id = ? ORDER BY "
      "position");
  SqliteStatement startBoxes = db.prepare(
      "SELECT kind, title, text, default_text, answer, field FROM run_questions WHERE run_id = ? ORDER BY "
      "position");
  if (!runRow.isValid() || !sheetRows.isValid() || !boxes.isValid() || !startBoxes.isValid()) return failed();
  if (runId) runRow.bind(1, *runId);
  if (!runRow.next()) {
    if (!runRow.succeeded()) return failed();
    loaded.error = runId ? QStringLiteral("the journal %1 has no run %2").arg(journalPath).arg(*runId)
                         : QStringLiteral("the journal %1 has no run").arg(journalPath);
    return loaded;
  }
  RecordedRun run;
  run.id = runRow.integer(0);
  run.dataFile = runRow.text(1);
  run.endName = runRow.text(2);
  run.readerModel = runRow.text(3);
  const bool backUnitRecorded = !runRow.isNull(4);
  const bool backUnit = backUnitRecorded && runRow.integer(4) != 0;
  run.layout = runRow.blob(5);
  run.settings = runRow.blob(6);
  if (!readQuestions(startBoxes, run.id, run.startQuestions)) return failed();

  sheetRows.bind(1, run.id);
  bool backRead = false;
  while (sheetRows.next()) {
    RecordedSheet sheet;
    sheet.number = sheetRows.integer(1);
    sheet.fate = sheetRows.text(2);
    sheet.sheet.status = static_cast<std::uint32_t>(sheetRows.integer(3));
    // A side that was not read keeps the line count the reader is asked
    // for, as a deck's sheet without one does.
    if (!sheetRows.isNull(5)) sheet.sheet.lines = static_cast<std::int32_t>(sheetRows.integer(4));
    if (!sheetRows.isNull(6) && !sheetRows.isNull(7))
      sheet.sheet.backLines = static_cast<std::int32_t>(sheetRows.integer(7));
    backRead = backRead || !sheetRows.isNull(6);
    const bool frontWhole = unpackSide(sheetRows, 5, sheet.sheet.front);
    if (!frontWhole || !unpackSide(sheetRows, 6, sheet.sheet.back)) {
      loaded.error = QStringLiteral(
                         "the journal %1 cannot give sheet %2 of run %3 again: its %4 side's marks are "
                         "damaged")
                         .arg(journalPath)
                         .arg(sheet.number)
                         .arg(run.id)
                         .arg(frontWhole ? QStringLiteral("back") : QStringLiteral("front"));
      return loaded;
    }
    if (!sheetRows.isNull(8)) sheet.sheet.barcode = sheetRows.blob(8);
    sheet.record = textOrNothing(sheetRows, 9);
    if (!readQuestions(boxes, sheetRows.integer(0), sheet.questions)) return failed();
    run.sheets.append(std::move(sheet));
  }
  if (!sheetRows.succeeded()) return failed();
  // A run that never recorded its end (the program was killed) did not say
  // whether the reader had a back unit; a back side read says it had.
  run.backUnit = backUnitRecorded ? backUnit : backRead;
  loaded.run = std::move(run);
  return loaded;
}

}  // namespace recorded_run
