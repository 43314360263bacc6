#include "JournalTestSupport.h"

#include "CliRunner.h"
#include "common/AnsiCodec.h"
#include "journal/SqliteDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The answers a reading of exam-faults.deck takes: go on at each of its
// five reader faults, keep and type the booklet and two student numbers
// asked about, stop at the empty hopper.
const QByteArray kFaultsAnswers =
    "Evet\nEvet\nEvet\nEvet\nEvet\nEvet\nB\nEvet\n0000000001\nEvet\n0000000002\nEvet\nC\nHayır\n";

// A sample layout with lines changed: its text, with each `from` replaced
// by its `to` (code page 1254 on both sides).
QByteArray variantOf(const QString& sample, const QList<std::pair<QByteArray, QByteArray>>& changes) {
  QByteArray bytes = cli_test::readFile(QStringLiteral(KORVEL_SAMPLES "/") + sample);
  for (const auto& [from, to] : changes) {
    EXPECT_TRUE(bytes.contains(from)) << from.constData();
    bytes.replace(from, to);
  }
  return bytes;
}

// A sheet's line as --json gives it: null for a sheet that had none.
QJsonValue recordOf(const journal_test::SheetRow& row) {
  return row.fate == "Saved" || row.fate == "Rejected" ? QJsonValue(row.record) : QJsonValue();
}

// Program folders under one temporary folder: a reading with the journal
// beside its data file, then journal redecode over it.
class JournalRedecode : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  QString path(const QString& name) const { return m_dir.filePath(name); }

  QString write(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return file.fileName();
  }

  QByteArray read(const QString& name) const { return cli_test::readFile(path(name)); }

  // A program folder `folder` holding `layout` (as exam.omrf or
  // registration.omrf, by `layoutName`) and, when given, its settings.
  void makeFolder(const QString& folder, const QString& layoutName, const QByteArray& layout,
                  const QByteArray& settings = {}) {
    write(folder + "/" + layoutName.toLower() + ".omrf", layout);
    if (!settings.isEmpty()) write(folder + "/sekonic.ini", settings);
  }

  // korvel-cli read of `deck` in `folder`, into folder/data; the data file
  // (with the extension the settings give) keeps its journal beside it.
  cli_test::Result readRun(const QString& folder, const QString& layoutName, const QString& deck,
                           const QByteArray& answers, const QString& data) {
    return cli_test::run({"read", "--folder", path(folder), "--layout", layoutName, "--data",
                          path(folder + "/" + data), "--reader", "sim:" + deck, "--answers",
                          write(folder + "/answers.txt", answers)});
  }

  cli_test::Result redecode(const QString& journal, const QString& layout, const QString& out,
                            const QStringList& more = {}) {
    return cli_test::run(
        QStringList{"journal", "redecode", path(journal), "--layout", path(layout), "--data", path(out)} +
        more);
  }

  // The object --json printed, or an empty one (and a failure).
  static QJsonObject jsonOf(const cli_test::Result& result) {
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    const QJsonDocument document = QJsonDocument::fromJson(result.out);
    EXPECT_TRUE(document.isObject()) << result.out.constData();
    return document.object();
  }

  // Every file of a folder with its bytes, to show a command left them be.
  // A journal of a run that has ended is read in WAL mode, for which SQLite
  // keeps its shared-memory index and an empty log beside it: those are
  // SQLite's, not the run's.
  QMap<QString, QByteArray> filesOf(const QString& folder) const {
    QMap<QString, QByteArray> files;
    const QDir dir(path(folder));
    for (const QString& name : dir.entryList(QDir::Files))
      if (!name.endsWith("-shm") && !name.endsWith("-wal")) files.insert(name, read(folder + "/" + name));
    return files;
  }

  QTemporaryDir m_dir;
};

TEST_F(JournalRedecode, ARunReadAgainWithItsOwnLayoutWritesTheSameFilesAndReplaysEveryAnswer) {
  const struct {
    const char* name;
    const char* layoutName;
    const char* deck;
    QByteArray answers;
    QByteArray settings;
    const char* data;  // as the run named it, extension completed
    bool asksAboutSheets;
  } cases[] = {
      {"clean exam", "EXAM", "exam-clean.deck", "Hayır\n", {}, "sinav.txt", false},
      {"exam with jams, faults and questions",
       "EXAM",
       "exam-faults.deck",
       kFaultsAnswers,
       {},
       "sinav.txt",
       true},
      {"registration with the operator's corrections and start values", "REGISTRATION", "registration.deck",
       cli_test::readFile(KORVEL_SAMPLES "/registration.answers"),
       cli_test::readFile(KORVEL_SAMPLES "/registration-sekonic.ini"), "kayit.dat", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = QString::fromLatin1(c.name).replace(' ', '_');
    const QString layoutFile = QString::fromLatin1(c.layoutName).toLower() + ".omrf";
    const QString layout = folder + "/" + layoutFile;
    makeFolder(folder, c.layoutName, cli_test::readFile(QStringLiteral(KORVEL_SAMPLES "/") + layoutFile),
               c.settings);
    const cli_test::Result run = readRun(folder, c.layoutName, QStringLiteral(KORVEL_SAMPLES "/") + c.deck,
                                         c.answers, QString::fromLatin1(c.data).section('.', 0, 0));
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QString data = folder + "/" + c.data;
    const QString journal = data + ".journal";
    const QMap<QString, QByteArray> before = filesOf(folder);

    // No answers at all: a new question would end the reading.
    const QJsonObject result = jsonOf(redecode(journal, layout, "new-" + folder + ".dat", {"--json"}));
    EXPECT_EQ(read("new-" + folder + ".dat"), read(data));
    EXPECT_EQ(read("new-" + folder + ".dat.hat"), read(data + ".hat"));
    EXPECT_EQ(result["records_changed"].toInteger(), 0);
    EXPECT_EQ(result["changes"].toArray(), QJsonArray());
    EXPECT_EQ(result["sheets_read"], result["sheets"]);
    EXPECT_EQ(result["sheets"].toInteger(), journal_test::sheets(path(journal)).size());
    EXPECT_EQ(result["questions_replayed"], result["questions_recorded"]);
    EXPECT_EQ(result["questions_recorded"].toInteger() > 0, c.asksAboutSheets);
    // The start values too are the journal's answers.
    EXPECT_EQ(result["new_questions"].toArray(), QJsonArray());
    EXPECT_EQ(filesOf(folder), before);
  }
}

// The sample registration's run asked four start values (its period,
// registration number, application number and last room): a box of the
// new run's start that is not one of them is asked, the others replayed.
TEST_F(JournalRedecode, AStartQuestionThatChangedIsAskedAgain) {
  makeFolder("original", "REGISTRATION", cli_test::readFile(KORVEL_SAMPLES "/registration.omrf"),
             cli_test::readFile(KORVEL_SAMPLES "/registration-sekonic.ini"));
  ASSERT_EQ(readRun("original", "REGISTRATION", KORVEL_SAMPLES "/registration.deck",
                    cli_test::readFile(KORVEL_SAMPLES "/registration.answers"), "kayit")
                .exitCode,
            0);
  const QString journal = "original/kayit.dat.journal";
  // The registration number's box recorded with another default, as when
  // the run went on from an earlier file.
  ASSERT_TRUE(QFile::copy(path(journal), path("other-default.journal")));
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(path("other-default.journal"), SqliteDatabase::Mode::ReadWriteCreate));
    ASSERT_TRUE(db.exec("UPDATE run_questions SET default_text = '41' WHERE text LIKE 'Kayıt numarası%'"));
    ASSERT_EQ(db.integer("SELECT changes()"), std::optional<std::int64_t>(1));
  }
  write("renamed.omrf", variantOf("registration.omrf", {{"=DONEM=Kay\xfdt d\xf6nemi=", "=DONEM=D\xf6nem="}}));

  const struct {
    const char* name;
    QString journal;
    QString layout;
    QByteArray answer;
    const char* asked;  // the new question's text begins so
  } cases[] = {
      {"a start field renamed", journal, "renamed.omrf", "2026GUZ", "Dönem alanını giriniz"},
      {"another default recorded", "other-default.journal", "original/registration.omrf", "1",
       "Kayıt numarası alanını giriniz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString out = QString::fromLatin1(c.name).replace(' ', '-') + ".dat";
    const QJsonObject result = jsonOf(redecode(
        c.journal, c.layout, out, {"--json", "--answers", write(out + ".answers", c.answer + "\n")}));
    const QJsonArray asked = result["new_questions"].toArray();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0]["sheet"].isNull());
    EXPECT_TRUE(asked[0]["asked"].toBool());
    EXPECT_TRUE(asked[0]["text"].toString().startsWith(QString::fromUtf8(c.asked)))
        << asked[0]["text"].toString().toStdString();
    EXPECT_EQ(asked[0]["answer"].toString(), c.answer);
    EXPECT_EQ(result["questions_replayed"].toInteger(), result["questions_recorded"].toInteger() - 1);
    EXPECT_EQ(read(out), read("original/kayit.dat"));
  }
}

TEST_F(JournalRedecode, AnotherLayoutWritesWhatAFreshReadingWithItWritesAndListsTheChangedRecords) {
  const struct {
    const char* name;
    QByteArray layout;
  } cases[] = {
      // Question 1's five choices one column to the right.
      {"a field shifted", variantOf("exam.omrf", {{"\r\n37=37=03=07=", "\r\n37=37=04=08="}})},
      {"another threshold", variantOf("exam.omrf", {{"62=48=8=", "62=48=D="}})},
  };
  makeFolder("original", "EXAM", cli_test::readFile(KORVEL_SAMPLES "/exam.omrf"));
  ASSERT_EQ(readRun("original", "EXAM", KORVEL_SAMPLES "/exam-faults.deck", kFaultsAnswers, "sinav").exitCode,
            0);
  const QList<journal_test::SheetRow> original = journal_test::sheets(path("original/sinav.txt.journal"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = QString::fromLatin1(c.name).replace(' ', '_');
    makeFolder(folder, "EXAM", c.layout);
    const QJsonObject result = jsonOf(
        redecode("original/sinav.txt.journal", folder + "/exam.omrf", folder + "/redecoded.txt", {"--json"}));

    // The same sheets read afresh with the new layout and the same answers.
    ASSERT_EQ(readRun(folder, "EXAM", KORVEL_SAMPLES "/exam-faults.deck", kFaultsAnswers, "fresh").exitCode,
              0);
    EXPECT_EQ(read(folder + "/redecoded.txt"), read(folder + "/fresh.txt"));
    EXPECT_NE(read(folder + "/fresh.txt"), read("original/sinav.txt"));

    // The changes listed are the sheets whose line the fresh reading changed.
    const QList<journal_test::SheetRow> fresh = journal_test::sheets(path(folder + "/fresh.txt.journal"));
    ASSERT_EQ(fresh.size(), original.size());
    QJsonArray expected;
    for (qsizetype i = 0; i < original.size(); ++i) {
      if (original[i].fate == fresh[i].fate && original[i].record == fresh[i].record) continue;
      expected.append(QJsonObject{{"number", static_cast<qint64>(original[i].number)},
                                  {"old_fate", original[i].fate},
                                  {"old_record", recordOf(original[i])},
                                  {"new_fate", fresh[i].fate},
                                  {"new_record", recordOf(fresh[i])}});
    }
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(result["changes"].toArray(), expected);
    EXPECT_EQ(result["records_changed"].toInteger(), expected.size());
  }
}

// A first-version journal kept neither the back side's line count, nor the
// barcode, nor the start questions: the back is given with the lines the
// run asks for, as a deck's sheet without a count is.
TEST_F(JournalRedecode, AFirstVersionJournalIsReadAgainToo) {
  makeFolder("original", "EXAM", cli_test::readFile(KORVEL_SAMPLES "/exam.omrf"));
  ASSERT_EQ(readRun("original", "EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n", "sinav").exitCode, 0);
  ASSERT_TRUE(QFile::copy(path("original/sinav.txt.journal"), path("first.journal")));
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(path("first.journal"), SqliteDatabase::Mode::ReadWriteCreate));
    ASSERT_TRUE(
        db.exec("ALTER TABLE sheets DROP COLUMN back_lines; ALTER TABLE sheets DROP COLUMN barcode; "
                "DROP TABLE run_questions; PRAGMA user_version = 1"))
        << db.error().toStdString();
  }
  const QJsonObject result = jsonOf(redecode("first.journal", "original/exam.omrf", "again.txt", {"--json"}));
  EXPECT_EQ(result["sheets_read"].toInteger(), 20);
  EXPECT_EQ(read("again.txt"), read("original/sinav.txt"));
}

// Booklet type A to D one column to the right: every mark falls between
// two choices, and each sheet asks about its booklet, which the clean run
// never did.
TEST_F(JournalRedecode, NewQuestionsAreListedWithTheirDefaultsOrAskedAndWithoutAnAnswerNothingIsWritten) {
  makeFolder("original", "EXAM", cli_test::readFile(KORVEL_SAMPLES "/exam.omrf"));
  ASSERT_EQ(readRun("original", "EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n", "sinav").exitCode, 0);
  write("shifted.omrf", variantOf("exam.omrf", {{"\r\n17=17=26=32=", "\r\n17=17=27=33="}}));
  const QMap<QString, QByteArray> before = filesOf("original");

  const cli_test::Result listed =
      redecode("original/sinav.txt.journal", "shifted.omrf", "listed.txt", {"--no-questions"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err.constData();
  EXPECT_TRUE(listed.out.contains("new question, sheet 1, not asked, took its default: "))
      << listed.out.constData();
  const QJsonObject json = jsonOf(redecode("original/sinav.txt.journal", "shifted.omrf", "listed-json.txt",
                                           {"--no-questions", "--json"}));
  EXPECT_EQ(read("listed-json.txt"), read("listed.txt"));
  const QJsonArray questions = json["new_questions"].toArray();
  ASSERT_FALSE(questions.isEmpty());
  EXPECT_EQ(json["new_questions_listed"].toInteger(), questions.size());
  EXPECT_EQ(json["new_questions_asked"].toInteger(), 0);
  for (const QJsonValue question : questions) {
    EXPECT_FALSE(question["asked"].toBool());
    EXPECT_EQ(question["field"].toInteger(), 3);  // KITAPCIK
    EXPECT_FALSE(question["sheet"].isNull());
    const QString expected =
        question["kind"] == "input" ? question["default"].toString() : QStringLiteral("Evet");
    EXPECT_EQ(question["answer"].toString(), expected);
  }

  // Asked from an answers file, they take its answers in order ...
  const QJsonObject answered =
      jsonOf(redecode("original/sinav.txt.journal", "shifted.omrf", "answered.txt",
                      {"--json", "--answers", write("answers.txt", QByteArray("Evet\nA\n").repeated(20))}));
  const QJsonArray asked = answered["new_questions"].toArray();
  ASSERT_EQ(asked.size(), 40);
  EXPECT_TRUE(asked[0]["asked"].toBool());
  EXPECT_EQ(asked[0]["answer"].toString(), "Evet");
  EXPECT_EQ(asked[1]["answer"].toString(), "A");
  EXPECT_EQ(answered["new_questions_asked"].toInteger(), 40);
  // ... and when they run out, the reading is ended and its file removed.
  const cli_test::Result ranOut = redecode("original/sinav.txt.journal", "shifted.omrf", "ran-out.txt");
  EXPECT_EQ(ranOut.exitCode, 3);
  EXPECT_TRUE(ranOut.err.contains("no answer")) << ranOut.err.constData();
  EXPECT_FALSE(QFile::exists(path("ran-out.txt")));
  EXPECT_EQ(filesOf("original"), before);
}

TEST_F(JournalRedecode, WhatCannotBeReadAgainIsRefusedAndNothingIsWritten) {
  makeFolder("original", "EXAM", cli_test::readFile(KORVEL_SAMPLES "/exam.omrf"));
  ASSERT_EQ(readRun("original", "EXAM", KORVEL_SAMPLES "/exam-clean.deck", "Hayır\n", "sinav").exitCode, 0);
  const QString journal = "original/sinav.txt.journal";
  QFile::copy(path(journal), path("damaged.journal"));
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(path("damaged.journal"), SqliteDatabase::Mode::ReadWriteCreate));
    // The right size announced, garbage after it.
    ASSERT_TRUE(db.exec("UPDATE sheets SET back = X'00001D10DEADBEEF' WHERE number = 7"));
  }
  write("there.txt", "earlier records\r\n");
  write("garbage.journal", QByteArray(4096, '\x5a'));
  const QString layout = "original/exam.omrf";
  const QMap<QString, QByteArray> before = filesOf("original");
  const QMap<QString, QByteArray> beside = filesOf(".");

  const struct {
    const char* name;
    QString journal;
    QString layout;
    QString out;
    QStringList more;
    const char* message;
  } cases[] = {
      {"the new file exists", journal, layout, "there.txt", {}, "exists already"},
      {"the new file is the run's data file",
       journal,
       layout,
       "original/sinav.txt",
       {},
       "the run's data file"},
      {"the new file is the journal", journal, layout, journal, {}, "the journal"},
      {"the new file is the run's error file",
       journal,
       layout,
       "original/sinav.txt.hat",
       {},
       "the run's error file"},
      {"damaged marks", "damaged.journal", layout, "out.txt", {}, "sheet 7 of run 1"},
      {"the new file's folder is missing", journal, layout, "none/out.txt", {}, "does not exist"},
      {"a missing layout", journal, "none.omrf", "out.txt", {}, "cannot read the layout"},
      {"no journal", "garbage.journal", layout, "out.txt", {}, "not a journal"},
      {"a run not there", journal, layout, "out.txt", {"--run", "2"}, "no run 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cli_test::Result result = redecode(c.journal, c.layout, c.out, c.more);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.constData();
    EXPECT_TRUE(result.out.isEmpty()) << result.out.constData();
    EXPECT_FALSE(QFile::exists(path("out.txt")));
    EXPECT_EQ(filesOf("original"), before);
    EXPECT_EQ(filesOf("."), beside);
  }
}

}  // namespace
