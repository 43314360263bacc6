/*
 * Writes a reading run into a SQLite journal. open checks the schema, switches to WAL and prepares
 * the statements reused for every sheet. beginRun inserts the run row whose id every later row
 * refers to. runStarted and sheetEnded each write their rows in a single transaction. The first
 * failure is kept in m_failure; from then on writable turns every sheet and start write away, and
 * beforeRecord hands the failure out as an operator message. endRun stamps the run row with its
 * end name, the reader model and whether there was a back unit.
 */
#include "journal/RunJournal.h"

#include "journal/DataFileCheck.h"
#include "journal/JournalSchema.h"
#include "journal/ValuesJson.h"
#include "reading/ReadingRun.h"
#include "reading/RunFieldTable.h"

#include <algorithm>

namespace {

// The characters the reader returned for the sheet's barcode field, up to
// the first zero; empty when it read none.
QByteArray barcodeOf(const RunFieldTable& values) {
  const auto& barcode = values.barcode;
  const auto length = static_cast<std::size_t>(std::clamp<int>(barcode.length, 0, int(barcode.data.size())));
  const auto* bytes = reinterpret_cast<const char*>(barcode.data.data());
  // The bytes end at the first zero within the clamped length, or at that length when there is no
  // zero.
  return QByteArray(bytes, static_cast<qsizetype>(std::find(bytes, bytes + length, '\0') - bytes));
}

QString utcText(const QDateTime& time) {
  return time.toUTC().toString(Qt::ISODateWithMs);
}

// What the operator is told when the journal cannot be written, worded as
// for the data file.
QString writeFailureText(const QString& path, const QString& reason) {
  return QStringLiteral("Dosya yazma hatası: %1\r%2").arg(path, reason);
}

}  // namespace

// These names are what the sheets' fate column holds and what RecordedRun reads back as a sheet's
// fate, so renaming one changes both journals and replays.
QString journalFateName(SheetFate fate) {
  switch (fate) {
    case SheetFate::Saved:
      return QStringLiteral("Saved");
    case SheetFate::Rejected:
      return QStringLiteral("Rejected");
    case SheetFate::Dropped:
      return QStringLiteral("Dropped");
    case SheetFate::DroppedNextAtOnce:
      return QStringLiteral("DroppedNextAtOnce");
    case SheetFate::SkippedAtFault:
      return QStringLiteral("SkippedAtFault");
    case SheetFate::Unwritten:
      return QStringLiteral("Unwritten");
  }
  // Reached only for a value outside the listed cases, which stores an empty name.
  return {};
}

// These names go into runs.end_name; the loader reads a NULL there as empty, meaning the run never
// recorded its end.
QString journalEndName(RunEnd end) {
  switch (end) {
    case RunEnd::Stopped:
      return QStringLiteral("Stopped");
    case RunEnd::SheetLimit:
      return QStringLiteral("SheetLimit");
    case RunEnd::ReaderNotReady:
      return QStringLiteral("ReaderNotReady");
    case RunEnd::FaultStop:
      return QStringLiteral("FaultStop");
    case RunEnd::LineCountStop:
      return QStringLiteral("LineCountStop");
    case RunEnd::WriteFailed:
      return QStringLiteral("WriteFailed");
    case RunEnd::EmptyHopper:
      return QStringLiteral("EmptyHopper");
    case RunEnd::StopValue:
      return QStringLiteral("StopValue");
  }
  return {};
}

RunJournal::RunJournal() = default;

RunJournal::~RunJournal() = default;

bool RunJournal::open(const QString& path) {
  m_path = path;
  // ReadWriteCreate creates the file when it is missing; the schema checks below decide whether an
  // existing file can be used.
  if (!m_db.open(path, SqliteDatabase::Mode::ReadWriteCreate)) {
    fail(QStringLiteral("cannot open the journal %1: %2").arg(path, m_db.error()));
    return false;
  }
  QString error;
  // Both checks must succeed. The database is closed on any failure here, so every later call sees
  // it as not open and does nothing.
  if (!journal_schema::isWhole(m_db, &error) || !journal_schema::prepare(m_db, &error)) {
    fail(QStringLiteral("cannot use the journal %1: %2").arg(path, error));
    m_db.close();
    return false;
  }
  // WAL: a sheet's commit appends to the log without rewriting the file,
  // and a reader (journal show) never blocks the run. NORMAL syncs only at
  // checkpoints: a commit survives the program's death, as the data file's
  // flushed records do.
  if (!m_db.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;")) {
    fail(QStringLiteral("cannot use the journal %1: %2").arg(path, m_db.error()));
    m_db.close();
    return false;
  }
  // The sheet and question inserts and the transaction statements are prepared once here and
  // reused for every sheet and start, so no SQL is compiled per sheet.
  m_insertSheet = m_db.prepare(
      "INSERT INTO sheets (run_id, number, time, fate, status, front_lines, front, back, decoded, written, "
      "record, record_file, record_offset, back_lines, barcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  m_insertQuestion = m_db.prepare(
      "INSERT INTO questions (sheet_id, position, kind, title, text, default_text, answer, field) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  m_insertStartQuestion = m_db.prepare(
      "INSERT INTO run_questions (run_id, position, kind, title, text, default_text, answer, field) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  m_begin = m_db.prepare("BEGIN");
  m_commit = m_db.prepare("COMMIT");
  m_rollback = m_db.prepare("ROLLBACK");
  if (!m_insertSheet.isValid() || !m_insertQuestion.isValid() || !m_insertStartQuestion.isValid() ||
      !m_begin.isValid() || !m_commit.isValid() || !m_rollback.isValid()) {
    fail(QStringLiteral("cannot use the journal %1: %2").arg(path, m_db.error()));
    m_db.close();
    return false;
  }
  return true;
}

// Gives an empty text when the journal is not open.
QString RunJournal::dataFileNotice(const QString& dataFilePath) {
  return m_db.isOpen() ? data_file_check::notice(m_db, dataFilePath) : QString();
}

bool RunJournal::beginRun(const JournalRunStart& start) {
  if (!m_db.isOpen()) return false;
  SqliteStatement insert = m_db.prepare(
      "INSERT INTO runs (started, program_version, reader, data_file, layout_file, layout, settings) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)");
  insert.bind(1, utcText(start.started));
  insert.bind(2, start.programVersion);
  insert.bind(3, start.reader);
  insert.bind(4, start.dataFile);
  insert.bind(5, start.layoutFile);
  insert.bindBlob(6, start.layout);
  insert.bindBlob(7, start.settings);
  QString error;
  // A statement that failed to prepare has no error of its own, so the database's error is
  // reported instead.
  if (!insert.isValid() || !insert.run(&error)) {
    fail(QStringLiteral("cannot write the run to the journal: %1")
             .arg(insert.isValid() ? error : m_db.error()));
    return false;
  }
  // m_runId stays 0 until this insert succeeds, and writable refuses every write while it is 0.
  m_runId = m_db.lastInsertId();
  return true;
}

void RunJournal::endRun(const QString& endName, const QString& readerModel, bool backUnit) {
  // Skipped only when the journal is closed or no run row exists. Unlike sheet writes, it still
  // runs after an earlier failure, so the run's end is recorded even when sheets stopped being
  // written.
  if (!m_db.isOpen() || m_runId == 0) return;
  SqliteStatement update =
      m_db.prepare("UPDATE runs SET ended = ?, end_name = ?, reader_model = ?, back_unit = ? WHERE id = ?");
  update.bind(1, utcText(QDateTime::currentDateTimeUtc()));
  update.bind(2, endName);
  update.bind(3, readerModel);
  // Stored as 1 or 0; the loader treats NULL (no recorded end) by checking whether any back side
  // was read.
  update.bind(4, std::int64_t{backUnit ? 1 : 0});
  update.bind(5, m_runId);
  QString error;
  if (!update.isValid() || !update.run(&error))
    fail(QStringLiteral("cannot write the run's end to the journal: %1")
             .arg(update.isValid() ? error : m_db.error()));
}

void RunJournal::setSynchronousFull() {
  // FULL syncs at every commit rather than only at checkpoints.
  if (m_db.isOpen() && !m_db.exec("PRAGMA synchronous = FULL")) fail(m_db.error());
}

// A run that asked nothing at its start keeps no row for it.
void RunJournal::runStarted(const QList<TranscriptEntry>& questions) {
  // With an empty list no rows are written, and the loader then finds no start questions.
  if (questions.isEmpty() || !writable()) return;
  const QString error = inOneTransaction([&] { return writeQuestions(m_insertStartQuestion, m_runId, questions); });
  if (!error.isEmpty()) fail(QStringLiteral("cannot write the run's start questions to the journal: %1").arg(error));
}

void RunJournal::sheetEnded(const SheetReport& sheet) {
  if (!writable()) return;
  const QString error = inOneTransaction([&] { return writeSheet(sheet); });
  // The message names the sheet by its number.
  if (!error.isEmpty()) fail(QStringLiteral("cannot write sheet %1 to the journal: %2").arg(sheet.number).arg(error));
}

QString RunJournal::beforeRecord() {
  if (m_failure.isEmpty()) return {};
  // Records that the failure was handed out; the wording is the same as for a data file write
  // error, with the journal's path.
  m_failureTold = true;
  return writeFailureText(m_path, m_failure);
}

bool RunJournal::writable() const {
  // After one failure the journal stays as it was: a gap inside it would
  // pass for sheets never fed.
  return m_failure.isEmpty() && m_db.isOpen() && m_runId != 0;
}

// Begins, writes and commits. A failure at the write or at the commit rolls back, so a sheet is
// never left with only part of its rows. The write's error comes from m_db, where writeSheet and
// writeQuestions put it.
QString RunJournal::inOneTransaction(const std::function<bool()>& write) {
  QString error;
  if (!m_begin.run(&error)) return error;
  if (!write()) {
    // The error is taken before the rollback, whose own outcome is ignored.
    error = m_db.error();
    m_rollback.run(nullptr);
    return error;
  }
  if (m_commit.run(&error)) return {};
  m_rollback.run(nullptr);
  return error;
}

bool RunJournal::writeSheet(const SheetReport& sheet) {
  SqliteStatement& s = m_insertSheet;
  s.bind(1, m_runId);
  s.bind(2, std::int64_t{sheet.number});
  s.bind(3, utcText(QDateTime::currentDateTimeUtc()));
  s.bind(4, journalFateName(sheet.fate));
  s.bind(5, std::int64_t{sheet.status});
  s.bind(6, std::int64_t{sheet.frontLines});
  // Both sides are packed by the journal's single Packer, which reuses its compressor across
  // sheets.
  if (sheet.front) s.bindBlob(7, m_packer.pack(*sheet.front));
  if (sheet.back) {
    s.bindBlob(8, m_packer.pack(*sheet.back));
    // back_lines is written only together with a back side, and the loader reads it only when both
    // are present.
    s.bind(14, std::int64_t{sheet.backLines});
  }
  if (sheet.decoded) {
    s.bind(9, values_json::write(*sheet.decoded));
    const QByteArray barcode = barcodeOf(*sheet.decoded);
    // An empty barcode stays NULL, which the loader leaves as no barcode.
    if (!barcode.isEmpty()) s.bindBlob(15, barcode);
  }
  if (sheet.written) s.bind(10, values_json::write(*sheet.written));
  if (sheet.record) s.bind(11, *sheet.record);
  // A rejected sheet's line goes to the error file, when there is one.
  if (sheet.record && sheet.recordOffset) {
    s.bind(12, sheet.fate == SheetFate::Saved ? QStringLiteral("data") : QStringLiteral("error"));
    s.bind(13, *sheet.recordOffset);
  }
  QString error;
  if (!s.run(&error)) {
    m_db.setError(error);
    return false;
  }
  // The questions hang on the sheet row just inserted. lastInsertId is read before writeQuestions
  // inserts rows of its own, which would change it.
  return !sheet.questions || writeQuestions(m_insertQuestion, m_db.lastInsertId(), *sheet.questions);
}

bool RunJournal::writeQuestions(SqliteStatement& insert, std::int64_t ownerId,
                                const QList<TranscriptEntry>& boxes) {
  std::int64_t position = 0;
  for (const TranscriptEntry& box : boxes) {
    insert.bind(1, ownerId);
    // Positions count from 1 in the order given; the loader sorts by position to get them back in
    // that order.
    insert.bind(2, ++position);
    insert.bind(3, box.kind);
    insert.bind(4, box.title);
    insert.bind(5, box.text);
    insert.bind(6, box.defaultText);
    if (box.answer) insert.bind(7, *box.answer);
    if (box.field) insert.bind(8, std::int64_t{box.field->number});
    QString error;
    if (!insert.run(&error)) {
      m_db.setError(error);
      return false;
    }
  }
  return true;
}

void RunJournal::fail(const QString& what) {
  // Only the first non-empty failure is kept, so the message names the cause and not what followed
  // from it.
  if (m_failure.isEmpty() && !what.isEmpty()) m_failure = what;
}
