/*
 * Runs the command-line program through cli_test::run on a temporary program folder holding the
 * sample exam and registration layouts, then checks what a read run leaves behind: the data and
 * error files, the JSON-lines transcript of dialog boxes, and the SQLite journal named after the
 * data file. readRun starts a read on a simulated deck and rewrites answers.txt on every call.
 * show parses the object printed by journal show. Several tests also open the journal directly
 * with SqliteDatabase to plant damage, an older schema or a failing trigger. They then check that
 * runs and readers refuse or report it, and that the journal's bytes stay as they were.
 */
#include "JournalTestSupport.h"

#include "CliRunner.h"
#include "common/AnsiCodec.h"
#include "journal/JournalSchema.h"
#include "journal/MarkBlob.h"
#include "journal/SqliteDatabase.h"
#include "reading/DensityText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using journal_test::sheets;

// korvel-cli read and journal show over a program folder holding the
// sample exam and registration layouts.
class JournalCli : public testing::Test {
 protected:
  // Every test relies on these two layouts being in the folder; an invalid temporary directory or
  // a failed copy stops the test before any run.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QFile::copy(KORVEL_SAMPLES "/exam.omrf", m_dir.filePath("exam.omrf")));
    ASSERT_TRUE(QFile::copy(KORVEL_SAMPLES "/registration.omrf", m_dir.filePath("registration.omrf")));
  }

  // Truncates any earlier file of the same name and returns its full path. readRun uses this to
  // replace answers.txt each time, and tests use it to plant data or journal bytes.
  QString write(const QString& name, const QByteArray& bytes) {
    QFile file(m_dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return file.fileName();
  }

  QByteArray read(const QString& name) { return cli_test::readFile(m_dir.filePath(name)); }

  // Each call writes the transcript to the same t.jsonl and resolves the data name inside the
  // folder. Extra arguments such as --no-journal are appended after the fixed ones.
  cli_test::Result readRun(const QString& layout, const QString& deck, const QByteArray& answers,
                           const QString& data = QStringLiteral("sinav"), const QStringList& more = {}) {
    return cli_test::run(QStringList{"read", "--folder", m_dir.path(), "--layout", layout, "--data",
                                     m_dir.filePath(data), "--reader", "sim:" + deck, "--answers",
                                     write("answers.txt", answers), "--transcript",
                                     m_dir.filePath("t.jsonl")} +
                         more);
  }

  // journal show's object, or an empty one (and a failure) when it did not
  // print one.
  QJsonObject show(const QStringList& arguments) {
    // A failed exit is reported here, but the output is still parsed. Output that is not a JSON
    // object yields an empty QJsonObject, so callers see missing keys rather than a crash.
    const cli_test::Result result = cli_test::run(QStringList{"journal", "show"} + arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return QJsonDocument::fromJson(result.out).object();
  }

  QTemporaryDir m_dir;
};

// Feeds the faulty exam deck and checks that the journal keeps one row per sheet fed, whatever
// became of it, and that those rows agree with the printed summary, the data and error files, and
// the transcript.
TEST_F(JournalCli, EverySheetFedIsKeptWithItsFateRecordAndQuestions) {
  QByteArray answers;
  // Thirty lines of "Evet" are given, so each yes/no box this deck raises is answered yes.
  for (int i = 0; i < 30; ++i) answers += "Evet\n";
  const cli_test::Result run = readRun("EXAM", KORVEL_SAMPLES "/exam-faults.deck", answers);
  // The faulty deck is expected to end the run with exit code 3, not 0.
  ASSERT_EQ(run.exitCode, 3) << run.err.constData();

  const QList<journal_test::SheetRow> rows = sheets(m_dir.filePath("sinav.txt.journal"));
  ASSERT_FALSE(rows.isEmpty());
  QMap<QString, int> fates;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    // Sheet numbers run from 1 with no gaps, in the order the rows come back.
    EXPECT_EQ(rows[i].number, i + 1);
    ++fates[rows[i].fate];
    // A sheet has a record file exactly when its fate is Saved or Rejected; every other fate keeps
    // no line.
    EXPECT_EQ(rows[i].recordFile.isEmpty(), rows[i].fate != "Saved" && rows[i].fate != "Rejected");
  }
  // The summary is the last line of standard output. Its dropped count is the sum of both Dropped
  // fates, so both are added here.
  const QByteArray summary = run.out.trimmed().split('\n').last();
  EXPECT_TRUE(summary.startsWith(QStringLiteral("saved %1, rejected %2, dropped %3")
                                     .arg(fates["Saved"])
                                     .arg(fates["Rejected"])
                                     .arg(fates["Dropped"] + fates["DroppedNextAtOnce"])
                                     .toUtf8()))
      << summary.constData();
  // The saved records, encoded with the same ANSI codec, must equal the data file byte for byte.
  EXPECT_EQ(ansi::encode(journal_test::savedRecords(rows)), read("sinav.txt"));
  // Each line kept is found where the journal says it begins in its file.
  const QMap<QString, QByteArray> files{{"data", read("sinav.txt")}, {"error", read("sinav.txt.hat")}};
  for (const journal_test::SheetRow& row : rows) {
    if (row.recordFile.isEmpty()) continue;
    const QByteArray line = ansi::encode(row.record) + "\r\n";
    // recordFile names "data" or "error", mapped above to sinav.txt and sinav.txt.hat.
    // recordOffset is a byte offset into that file. The line compared includes its CRLF, so the
    // whole line must match, ending included.
    EXPECT_EQ(files[row.recordFile].mid(row.recordOffset, line.size()), line) << row.number;
  }

  // The boxes about fields, in the order the transcript has them, are the
  // journal's questions with a field.
  QList<qint64> transcribed;
  for (const QByteArray& line : read("t.jsonl").split('\n')) {
    const QJsonObject box = QJsonDocument::fromJson(line).object();
    // The transcript's trailing empty line parses to an empty object with no "field", so it adds
    // nothing to the list.
    if (box.contains("field")) transcribed << box["field"]["number"].toInteger();
  }
  ASSERT_FALSE(transcribed.isEmpty());
  QList<qint64> journalled;
  SqliteDatabase db;
  ASSERT_TRUE(db.open(m_dir.filePath("sinav.txt.journal"), SqliteDatabase::Mode::ReadOnly));
  // Ordering by id gives the order in which questions were written, which is what the transcript
  // order is compared against.
  SqliteStatement fields = db.prepare("SELECT field FROM questions WHERE field IS NOT NULL ORDER BY id");
  while (fields.next()) journalled << fields.integer(0);
  EXPECT_EQ(journalled, transcribed);
}

TEST_F(JournalCli, TheOperatorsCorrectionShowsWithItsQuestion) {
  // Copies the registration reader settings under the name the program folder uses.
  ASSERT_TRUE(QFile::copy(KORVEL_SAMPLES "/registration-sekonic.ini", m_dir.filePath("sekonic.ini")));
  const cli_test::Result run =
      readRun("REGISTRATION", KORVEL_SAMPLES "/registration.deck",
              cli_test::readFile(KORVEL_SAMPLES "/registration.answers"), QStringLiteral("kayit.dat"));
  // The registration answers file must take the run all the way through with exit code 0; its
  // saved records are then compared with the expected registration data.
  ASSERT_EQ(run.exitCode, 0) << run.err.constData();
  const QString journal = m_dir.filePath("kayit.dat.journal");
  const QList<journal_test::SheetRow> rows = sheets(journal);
  EXPECT_EQ(ansi::encode(journal_test::savedRecords(rows)),
            cli_test::readFile(KORVEL_TEST_DATA "/reading/registration.dat"));

  // The year typed over the one marked: a correction of its field, next to
  // the box that asked for it.
  int corrected = 0;
  for (const journal_test::SheetRow& row : rows) {
    const QJsonObject sheet = show({journal, "--sheet", QString::number(row.number)});
    for (const QJsonValue correction : sheet["corrections"].toArray()) {
      // Only the correction typing "1985" is examined; any other correction is skipped.
      if (correction["written"].toString() != "1985") continue;
      ++corrected;
      EXPECT_NE(correction["decoded"], correction["written"]);
      bool asked = false;
      for (const QJsonValue box : sheet["questions"].toArray())
        asked = asked || (box["answer"].toString() == "1985" && box["field"] == correction["field"]);
      EXPECT_TRUE(asked) << QJsonDocument(sheet).toJson().constData();
    }
  }
  // Exactly one sheet in the deck is expected to carry this correction.
  EXPECT_EQ(corrected, 1);

  // The start values asked before the first sheet, with the answers typed.
  const QJsonArray runs = show({journal})["runs"].toArray();
  ASSERT_EQ(runs.size(), 1);
  QStringList start;
  for (const QJsonValue box : runs[0]["start_questions"].toArray())
    start << box["kind"].toString() + ' ' + box["text"].toString().section(' ', 0, 1) + ": " +
                 box["answer"].toString();
  EXPECT_EQ(start, QStringList({QString::fromUtf8("input Kayıt dönemi: 2026GUZ"),
                                QString::fromUtf8("input Kayıt numarası: 1"),
                                QString::fromUtf8("input Başvuru numarası: 1"),
                                QString::fromUtf8("input Son okunacak: 999")}));
}

TEST_F(JournalCli, ASecondRunOnTheSameDataFileAddsItsOwnRun) {
  // The first run on a fresh folder only needs the final "Hayır". The second run needs a second
  // answer because it also asks about the existing data file.
  ASSERT_EQ(readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n").exitCode, 0);
  // The data file is there now: it is started afresh ("Hayır"), the old one
  // moved aside as sinav.txt.1; the journal goes on.
  ASSERT_EQ(readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\nHayır\n").exitCode, 0);
  const QString journal = m_dir.filePath("sinav.txt.journal");

  const QJsonArray runs = show({journal})["runs"].toArray();
  ASSERT_EQ(runs.size(), 2);
  for (qsizetype i = 0; i < runs.size(); ++i) {
    const QJsonObject run = runs[i].toObject();
    EXPECT_EQ(run["id"].toInteger(), i + 1);
    EXPECT_EQ(run["end"].toString(), "EmptyHopper");
    // The clean deck has 20 sheets, so each run records 20, all saved, and each ends at the empty
    // hopper.
    EXPECT_EQ(run["sheets"].toInteger(), 20);
    EXPECT_EQ(run["fates"].toObject(), (QJsonObject{{"Saved", 20}}));
    EXPECT_EQ(run["data_file"].toString(), m_dir.filePath("sinav.txt"));
    EXPECT_EQ(run["layout_bytes"].toInteger(), QFile(m_dir.filePath("exam.omrf")).size());
    EXPECT_FALSE(run["ended"].isNull());
  }
  // Only the second run found the data file there and asked what to do.
  EXPECT_EQ(runs[0]["start_questions"].toArray(), QJsonArray());
  const QJsonArray asked = runs[1]["start_questions"].toArray();
  ASSERT_EQ(asked.size(), 1);
  // The single start question is a yes/no/cancel box. The check below finds it by a phrase in its
  // text.
  EXPECT_EQ(asked[0]["kind"].toString(), "yesnocancel");
  EXPECT_TRUE(asked[0]["text"].toString().contains("eklensin mi?"))
      << asked[0]["text"].toString().toStdString();
  EXPECT_EQ(asked[0]["answer"].toString(), QString::fromUtf8("Hayır"));
  // --run 1 narrows the output to that one run.
  EXPECT_EQ(show({journal, "--run", "1"})["runs"].toArray().size(), 1);
  // The journal's saved records from both runs, in order, equal the moved-aside first file
  // followed by the new one.
  EXPECT_EQ(ansi::encode(journal_test::savedRecords(sheets(journal))),
            read("sinav.txt.1") + read("sinav.txt"));

  // One sheet: its grid as the density view writes it, its values, its line.
  const QJsonObject sheet = show({journal, "--run", "2", "--sheet", "3"});
  SqliteDatabase db;
  ASSERT_TRUE(db.open(journal, SqliteDatabase::Mode::ReadOnly));
  SqliteStatement front =
      db.prepare("SELECT front, front_lines, record FROM sheets WHERE run_id = 2 AND number = 3");
  ASSERT_TRUE(front.next());
  // unpack returns no value for a blob it cannot read; this sheet's front must unpack.
  const std::optional<omr::MarkBuffer> marks = mark_blob::unpack(front.blob(0));
  ASSERT_TRUE(marks);
  // journal show must print the front as density_text::lines renders the unpacked marks with the
  // stored front_lines count.
  EXPECT_EQ(sheet["front"].toArray(), QJsonArray::fromStringList(density_text::lines(
                                          *marks, static_cast<std::int32_t>(front.integer(1)))));
  EXPECT_EQ(sheet["fate"].toString(), "Saved");
  EXPECT_EQ(sheet["record"].toString(), front.text(2));
  EXPECT_EQ(sheet["record_file"].toString(), "data");
  QString joined;
  for (const QJsonValue value : sheet["written"].toArray()) joined += value.toString();
  // The written values, joined without separators, give back the record line.
  EXPECT_EQ(joined, front.text(2));
  EXPECT_EQ(sheet["corrections"].toArray(), QJsonArray());

  // No run in this journal holds a sheet 21, so show exits with code 2 and names the missing
  // sheet.
  const cli_test::Result missing = cli_test::run({"journal", "show", journal, "--sheet", "21"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.err.contains("no sheet 21")) << missing.err.constData();
}

TEST_F(JournalCli, NoJournalReadsWithoutOne) {
  const cli_test::Result run = readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n",
                                       QStringLiteral("sinav"), {"--no-journal"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(read("sinav.txt").count("\r\n"), 20);
  EXPECT_FALSE(QFile::exists(m_dir.filePath("sinav.txt.journal")));
}

TEST_F(JournalCli, AFileThatIsNoJournalOfThisProgramIsRefused) {
  // Recreates file j from the given SQL and returns its bytes, so each case starts from a clean
  // database rather than one changed by an earlier case.
  const auto database = [&](const char* sql) {
    QFile::remove(m_dir.filePath("j"));
    SqliteDatabase db;
    EXPECT_TRUE(db.open(m_dir.filePath("j"), SqliteDatabase::Mode::ReadWriteCreate));
    EXPECT_TRUE(db.exec(sql)) << db.error().toStdString();
    db.close();
    return read("j");
  };
  const struct {
    const char* name;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {"garbage", QByteArray(4096, '\x5a'), "not a journal"},
      {"a newer program's", database("CREATE TABLE runs (id); PRAGMA user_version = 99"), "newer program"},
      {"another program's database", database("CREATE TABLE sales (id)"), "not a journal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the data file left by any earlier case, so the check below proves this failed run
    // created none.
    QFile::remove(m_dir.filePath("sinav.txt"));
    const QString journal = write("sinav.txt.journal", c.bytes);

    const cli_test::Result shown = cli_test::run({"journal", "show", journal});
    EXPECT_EQ(shown.exitCode, 2);
    EXPECT_TRUE(shown.err.contains(c.message)) << shown.err.constData();
    EXPECT_TRUE(shown.out.isEmpty());

    // A run whose journal cannot be used ends before its first sheet, and
    // leaves the file as it was.
    const cli_test::Result run = readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
    EXPECT_TRUE(run.out.contains("run ended: the journal could not be written\n")) << run.out.constData();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("sinav.txt")));
    // Neither journal show nor the refused run may touch the file: its bytes must equal what was
    // planted.
    EXPECT_EQ(read("sinav.txt.journal"), c.bytes);
  }
  const cli_test::Result missing = cli_test::run({"journal", "show", m_dir.filePath("none.journal")});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.err.contains("no journal at")) << missing.err.constData();
  // Showing a journal that does not exist must not create it.
  EXPECT_FALSE(QFile::exists(m_dir.filePath("none.journal")));
}

TEST_F(JournalCli, ADamagedMarkBufferShowsAsDamaged) {
  ASSERT_EQ(readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n").exitCode, 0);
  const QString journal = m_dir.filePath("sinav.txt.journal");
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(journal, SqliteDatabase::Mode::ReadWriteCreate));
    // The right size announced, garbage after it.
    ASSERT_TRUE(db.exec("UPDATE sheets SET front = X'00001D10DEADBEEF' WHERE number = 1"));
  }
  EXPECT_EQ(show({journal, "--sheet", "1"})["front"].toString(), "damaged");
}

}  // namespace

// A journal of the first version, as the program wrote it before the back
// side's line count and the barcode were kept.
TEST_F(JournalCli, AFirstVersionJournalIsReadAsItIsAndGrownByTheNextRun) {
  const QString journal = m_dir.filePath("sinav.txt.journal");
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(journal, SqliteDatabase::Mode::ReadWriteCreate));
    // Lays out the version-1 schema by hand, including a single run with one saved sheet, and sets
    // user_version to 1.
    ASSERT_TRUE(db.exec(R"(
      CREATE TABLE runs (id INTEGER PRIMARY KEY, started TEXT NOT NULL, ended TEXT, end_name TEXT,
        program_version TEXT NOT NULL, reader TEXT NOT NULL, reader_model TEXT, back_unit INTEGER,
        data_file TEXT NOT NULL, layout_file TEXT NOT NULL, layout BLOB NOT NULL, settings BLOB NOT NULL);
      CREATE TABLE sheets (id INTEGER PRIMARY KEY, run_id INTEGER NOT NULL REFERENCES runs(id),
        number INTEGER NOT NULL, time TEXT NOT NULL, fate TEXT NOT NULL, status INTEGER NOT NULL,
        front_lines INTEGER NOT NULL, front BLOB, back BLOB, decoded TEXT, written TEXT, record TEXT,
        record_file TEXT, record_offset INTEGER, UNIQUE (run_id, number));
      CREATE TABLE questions (id INTEGER PRIMARY KEY, sheet_id INTEGER NOT NULL REFERENCES sheets(id),
        position INTEGER NOT NULL, kind TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL,
        default_text TEXT NOT NULL, answer TEXT, field INTEGER);
      INSERT INTO runs VALUES (1, '2026-12-01T08:00:00.000Z', NULL, NULL, '0.9', 'sim:old.deck', NULL, NULL,
        'sinav.txt', 'EXAM.omrf', X'00', X'');
      INSERT INTO sheets (run_id, number, time, fate, status, front_lines, decoded, written, record, record_file)
        VALUES (1, 1, '2026-12-01T08:00:01.000Z', 'Saved', 0, 63, '["1"]', '["1"]', '1', 'data');
      PRAGMA user_version = 1;)"))
        << db.error().toStdString();
  }
  const QByteArray before = read("sinav.txt.journal");
  // The old journal's sheet is read through the same show path as a current one.
  EXPECT_EQ(show({journal, "--sheet", "1"})["record"].toString(), "1");
  // It kept no start questions: its runs show none.
  const QJsonArray oldRuns = show({journal})["runs"].toArray();
  ASSERT_EQ(oldRuns.size(), 1);
  EXPECT_EQ(oldRuns[0]["start_questions"], QJsonValue(QJsonArray()));
  // Reading must leave the old journal byte for byte as it was; the upgrade happens only when a
  // run writes to it.
  EXPECT_EQ(read("sinav.txt.journal"), before);

  // The data file it kept is there: the next run asks whether to append.
  write("sinav.txt", "1\r\n");
  ASSERT_EQ(readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Evet\nHayır\n").exitCode, 0);
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(journal, SqliteDatabase::Mode::ReadOnly));
    // After the run the schema is at version 2. The old run still has its single sheet, and all 20
    // new sheets carry a record_offset.
    EXPECT_EQ(db.integer("PRAGMA user_version"), std::optional<std::int64_t>(2));
    EXPECT_EQ(db.integer("SELECT count(*) FROM sheets WHERE run_id = 1"), std::optional<std::int64_t>(1));
    EXPECT_EQ(db.integer("SELECT count(*) FROM sheets WHERE run_id = 2 AND record_offset IS NOT NULL"),
              std::optional<std::int64_t>(20));
  }
  const QJsonArray runs = show({journal})["runs"].toArray();
  ASSERT_EQ(runs.size(), 2);
  EXPECT_EQ(runs[0]["start_questions"], QJsonValue(QJsonArray()));
  const QJsonArray asked = runs[1]["start_questions"].toArray();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0]["answer"].toString(), "Evet");
}

// The next run on a data file checks it against what the journal kept, says
// what differs and carries on.
TEST_F(JournalCli, TheNextRunSaysWhereTheDataFileAndTheJournalDiffer) {
  const struct {
    const char* name;
    std::function<QByteArray(const QByteArray&)> change;
    const char* note;  ///< empty: none
  } cases[] = {
      {"as the run left it", [](const QByteArray& data) { return data; }, ""},
      {"a record the journal did not keep",
       [](const QByteArray& data) { return data + data.left(data.indexOf("\r\n") + 2); },
       "the journal lacks the last 1 record(s) of sinav.txt"},
      {"cut short", [](const QByteArray& data) { return data.left(data.size() / 2); }, "sinav.txt is shorter"},
      {"its last record changed",
       [](const QByteArray& data) {
         QByteArray changed = data;
         // Index size - 3 is the last character before the final CRLF. If it is 'x' it becomes
         // 'y', otherwise 'x', so the last record always changes.
         changed[changed.size() - 3] = changed[changed.size() - 3] == 'x' ? 'y' : 'x';
         return changed;
       },
       "sinav.txt does not hold the journal's last record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the data file, the journal and SQLite's -wal and -shm side files, so each case
    // starts its first run from nothing.
    for (const char* name : {"sinav.txt", "sinav.txt.journal", "sinav.txt.journal-wal", "sinav.txt.journal-shm"})
      QFile::remove(m_dir.filePath(name));
    ASSERT_EQ(readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n").exitCode, 0);
    write("sinav.txt", c.change(read("sinav.txt")));

    // "Evet": the records go after the old ones, each student's sheet is
    // saved a second time, and the run ends at the empty hopper.
    const cli_test::Result next =
        readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", QByteArray("Evet\n").repeated(21) + "Hayır\n");
    EXPECT_EQ(next.exitCode, 0) << next.err.constData();
    // An empty note means a data file left as the run wrote it must raise no note at all.
    if (*c.note == '\0')
      EXPECT_FALSE(next.err.contains("note:")) << next.err.constData();
    else
      EXPECT_TRUE(next.err.contains(QByteArray("note: ") + c.note)) << next.err.constData();
    // Both runs keep every sheet, so the journal holds 20 + 20 = 40 rows.
    EXPECT_EQ(journal_test::sheets(m_dir.filePath("sinav.txt.journal")).size(), 40);
  }
}

// A journal that fails in the middle of a run: the operator is told as for
// the data file, and no record is written after the failure.
TEST_F(JournalCli, AJournalThatFailsInTheRunEndsItLikeADataFileThatFails) {
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(m_dir.filePath("sinav.txt.journal"), SqliteDatabase::Mode::ReadWriteCreate));
    QString error;
    // Creates the current schema first so the trigger can be attached to the sheets table before
    // any run.
    ASSERT_TRUE(journal_schema::prepare(db, &error)) << error.toStdString();
    // The disk fills up at the journal's fifth sheet.
    ASSERT_TRUE(db.exec("CREATE TRIGGER full BEFORE INSERT ON sheets WHEN NEW.number = 5 "
                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
  }
  const cli_test::Result run = readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n");
  EXPECT_EQ(run.exitCode, 1) << run.err.constData();
  EXPECT_TRUE(run.out.contains("run ended: a record could not be written\n")) << run.out.constData();
  EXPECT_TRUE(run.err.contains("cannot write sheet 5 to the journal: database or disk is full"))
      << run.err.constData();

  // Sheet 5's record went first; sheet 6 was refused before its record.
  EXPECT_EQ(read("sinav.txt").count("\r\n"), 5);
  const QList<journal_test::SheetRow> rows = sheets(m_dir.filePath("sinav.txt.journal"));
  // The journal keeps only sheets 1 to 4, since the trigger refused sheet 5's row.
  EXPECT_EQ(rows.size(), 4);
  bool told = false;
  for (const QByteArray& line : read("t.jsonl").split('\n')) {
    const QJsonObject box = QJsonDocument::fromJson(line).object();
    // The operator's box must name the journal path after "Dosya yazma hatası: " and carry the
    // database's message.
    told = told || (box["text"].toString().startsWith("Dosya yazma hatası: " + m_dir.filePath("sinav.txt.journal")) &&
                    box["text"].toString().contains("database or disk is full"));
  }
  EXPECT_TRUE(told) << read("t.jsonl").constData();
}

// A damaged journal whose pages point back at each other (found by the
// fuzz target): reading its runs would never end. Each reader refuses it at
// once, a run refuses to add to it, and the file stays as it was.
TEST_F(JournalCli, AJournalWithDamagedPagesIsRefusedByEveryReader) {
  const QByteArray bytes = cli_test::readFile(KORVEL_TEST_DATA "/journal/looping-pages.journal");
  ASSERT_FALSE(bytes.isEmpty());
  const QString journal = write("damaged.journal", bytes);
  // Every command that reads a journal is tried: show, show for one sheet, stats and redecode.
  const QList<QStringList> readers = {
      {"journal", "show", journal},
      {"journal", "show", journal, "--sheet", "1"},
      {"journal", "stats", journal},
      {"journal", "redecode", journal, "--layout", m_dir.filePath("exam.omrf"), "--data", m_dir.filePath("out.txt")},
  };
  for (const QStringList& reader : readers) {
    SCOPED_TRACE(reader.join(' ').toStdString());
    // Every reader must give up with exit code 2 and report the damage instead of looping.
    const cli_test::Result result = cli_test::run(reader, {}, 20000);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("the file is damaged")) << result.err.constData();
  }
  EXPECT_EQ(read("damaged.journal"), bytes);
  // redecode must not create its output file when the journal is refused.
  EXPECT_FALSE(QFile::exists(m_dir.filePath("out.txt")));

  // A run on a data file beside it does not add to it.
  write("sinav.txt.journal", bytes);
  // The run's journal is the same damaged file, so the run must stop with exit code 1 and leave
  // the journal's bytes as they were.
  const cli_test::Result run = readRun("EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("the file is damaged")) << run.err.constData();
  EXPECT_EQ(read("sinav.txt.journal"), bytes);
}
