// korvel-cli score from the outside: the sample exam read and scored end to
// end, and bad input refused with a message and no results file.

#include "SmallLayout.h"

#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The sample folder's path comes from the KORVEL_SAMPLES build definition. The read runs take
// their decks and answers from it, and the score run takes its layout and scoring file from it.
const QString kSamples = QStringLiteral(KORVEL_SAMPLES);

// The file is closed when `file` goes out of scope, so the bytes are on disk before the caller
// starts the command line. A failed open stops only this helper with a fatal failure; the calling
// test then goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Turns the keys into a set, so each check compares member names whatever their order.
QSet<QString> keysOf(const QJsonObject& object) {
  const QStringList keys = object.keys();
  return QSet<QString>(keys.begin(), keys.end());
}

// Reads a sample deck with the sample settings into DATA in `folder`, as
// ./run.sh does.
void readDeck(const QString& folder, const QString& deck, const QString& answers, const QString& data) {
  // The "sim:" reader plays back the deck file from the sample folder. --no-journal is passed as
  // well. A nonzero exit stops this helper, and the output shows the command's error text.
  const cli_test::Result read = cli_test::run({QStringLiteral("read"), QStringLiteral("--folder"), folder,
                                               QStringLiteral("--layout"), QStringLiteral("EXAM"),
                                               QStringLiteral("--data"), folder + u'/' + data,
                                               QStringLiteral("--reader"), QStringLiteral("sim:") + kSamples + u'/' + deck,
                                               QStringLiteral("--answers"), answers, QStringLiteral("--no-journal")});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
}

// Two readings feed the scoring: the clean deck becomes the candidates' data, and the key deck
// becomes the key file. Both are scored with the sample scoring file.
TEST(ScoreCli, ScoresTheSampleReadingAgainstTheSampleKey) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path();
  // The read runs are given --folder and the layout name EXAM, so the sample layout and settings
  // are copied into that temporary folder first.
  ASSERT_TRUE(QFile::copy(kSamples + QStringLiteral("/exam.omrf"), folder + QStringLiteral("/exam.omrf")));
  ASSERT_TRUE(QFile::copy(kSamples + QStringLiteral("/sekonic.ini"), folder + QStringLiteral("/sekonic.ini")));
  // The key deck is read with this one-line UTF-8 answers file rather than the sample answers file
  // the clean deck uses.
  const QString stop = folder + QStringLiteral("/stop.answers");
  writeFile(stop, "Hay\xC4\xB1r\n");
  readDeck(folder, QStringLiteral("exam-clean.deck"), kSamples + QStringLiteral("/exam-clean.answers"),
           QStringLiteral("exam.dat"));
  readDeck(folder, QStringLiteral("exam-key.deck"), stop, QStringLiteral("exam-key.dat"));

  // Both score runs share these inputs. The first adds a CSV, a report and a folder; the second
  // asks for JSON on standard output.
  const QStringList common = {QStringLiteral("score"),        QStringLiteral("--layout"),
                              kSamples + QStringLiteral("/exam.omrf"), QStringLiteral("--data"),
                              folder + QStringLiteral("/exam.dat"),   QStringLiteral("--key"),
                              folder + QStringLiteral("/exam-key.dat"), QStringLiteral("--rules"),
                              kSamples + QStringLiteral("/exam-scoring.json")};
  const QString csvPath = folder + QStringLiteral("/results.csv");
  const QString reportPath = folder + QStringLiteral("/report.pdf");
  const cli_test::Result csvRun = cli_test::run(
      common + QStringList{QStringLiteral("--out"), csvPath, QStringLiteral("--report"), reportPath,
                           QStringLiteral("--folder"), folder});
  ASSERT_EQ(csvRun.exitCode, 0) << csvRun.err.toStdString();
  // Standard output names the report path after "report: ", and the file must begin with the PDF
  // signature.
  EXPECT_TRUE(csvRun.out.contains("report: " + reportPath.toUtf8())) << csvRun.out.toStdString();
  EXPECT_TRUE(cli_test::readFile(reportPath).startsWith("%PDF-"));
  const QByteArray csv = cli_test::readFile(csvPath);
  // The header begins with the UTF-8 byte order mark and the fixed total columns. The first
  // section's "right" column follows, its name written as UTF-8 bytes.
  EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBFrecord,id,booklet,right,wrong,blank,double,net,score,T\xC3\xBCrk\xC3\xA7" "e right,"))
      << csv.left(200).toStdString();
  // Every line, the header included, ends in CRLF, so 21 line ends mean one header and twenty
  // rows.
  EXPECT_EQ(csv.count("\r\n"), 21);  // the header and the twenty sheets
  // The first row is record 1 with the first sheet's identity and booklet A.
  EXPECT_TRUE(csv.contains("\r\n1,2023104100,A,")) << csv.left(400).toStdString();

  // No --out is given, so the JSON is read from standard output.
  const cli_test::Result jsonRun = cli_test::run(common + QStringList{QStringLiteral("--json")});
  ASSERT_EQ(jsonRun.exitCode, 0) << jsonRun.err.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(jsonRun.out).object();
  EXPECT_EQ(keysOf(json), (QSet<QString>{"candidates", "items", "tests"}));
  const QJsonArray candidates = json.value(QStringLiteral("candidates")).toArray();
  ASSERT_EQ(candidates.size(), 20);
  const QSet<QString> countNames = {"right", "wrong", "blank", "double", "net", "score"};
  const QJsonObject first = candidates.at(0).toObject();
  // A candidate has the six counts at the top level, plus "record", "id", "booklet" and
  // "sections". Each section object repeats exactly the six counts.
  EXPECT_EQ(keysOf(first), (countNames + QSet<QString>{"record", "id", "booklet", "sections"}));
  EXPECT_EQ(keysOf(first.value(QStringLiteral("sections")).toObject()),
            (QSet<QString>{QStringLiteral("Türkçe"), "Matematik", "Fen Bilimleri", "Sosyal Bilimler"}));
  EXPECT_EQ(keysOf(first.value(QStringLiteral("sections")).toObject().value(QStringLiteral("Matematik")).toObject()),
            countNames);

  const QJsonArray items = json.value(QStringLiteral("items")).toArray();
  // The items run booklet by booklet, a hundred each. Index 12 is therefore booklet A's thirteenth
  // question, and index 119 (100 + 19) is booklet B's twentieth.
  ASSERT_EQ(items.size(), 400);  // four booklets of a hundred questions
  EXPECT_EQ(keysOf(items.at(0).toObject()), (QSet<QString>{"booklet", "field", "key", "difficulty", "discrimination",
                                                           "choices", "blank", "double", "flagged"}));
  // Key A leaves question 13 blank: cancelled. Key B marks question 20 twice
  // and the scoring file accepts D and E there.
  EXPECT_EQ(items.at(12).toObject().value(QStringLiteral("key")).toString(), QString());
  EXPECT_TRUE(items.at(12).toObject().value(QStringLiteral("difficulty")).isNull());
  // A key marked twice takes its accepted choices from the scoring file, and the key string lists
  // them together as "DE".
  const QJsonObject b20 = items.at(100 + 19).toObject();
  EXPECT_EQ(b20.value(QStringLiteral("booklet")).toString(), QStringLiteral("B"));
  EXPECT_EQ(b20.value(QStringLiteral("field")).toString(), QStringLiteral("S020"));
  EXPECT_EQ(b20.value(QStringLiteral("key")).toString(), QStringLiteral("DE"));

  const QJsonArray tests = json.value(QStringLiteral("tests")).toArray();
  // Twenty entries are four booklets times four sections plus one total. The entry at index 4 must
  // be a total counting five candidates.
  ASSERT_EQ(tests.size(), 20);  // four booklets, four sections and the total
  EXPECT_EQ(keysOf(tests.at(0).toObject()), (QSet<QString>{"booklet", "section", "count", "mean", "sd", "kr20"}));
  EXPECT_EQ(tests.at(4).toObject().value(QStringLiteral("section")).toString(), QStringLiteral("total"));
  EXPECT_EQ(tests.at(4).toObject().value(QStringLiteral("count")).toInt(), 5);
}

using scoring_test::kSmallLayout;

// Each case must end with exit code 2, an error text containing its message, and no results CSV.
TEST(ScoreCli, BadInputIsRefusedWithAMessageAndNothingWritten) {
  struct Case {
    const char* name;
    QByteArray key;
    QByteArray data;
    // An empty scoring file means no --rules argument is passed, so the defaults apply.
    QByteArray rules;  // empty: no scoring file
    QStringList extra;
    const char* message;
  };
  // Records follow the small layout: 4 digits of identity, the booklet, then Q1..Q4. Hence
  // "0000AABCD" is the key for booklet A with answers A B C D.
  const QByteArray key = "0000AABCD\r\n0000BBBBB\r\n";
  const QByteArray data = "0001AABCD\r\n0002BBBBB\r\n";
  // The messages are substrings. A case can match on the reason alone, for example "8 characters",
  // without the full sentence.
  const Case cases[] = {
      {"booklet without a key", "0000AABCD\r\n", data, {}, {}, "record 2: the key file has no key for booklet type B"},
      {"key of another layout", "0000AABCDE\r\n", data, {}, {}, "record 1 (line 1): 10 characters where the layout's records have 9"},
      {"data record too short", key, "0001AABCD\r\n0002BBBB\r\n", {}, {}, "record 2 (line 2): 8 characters"},
      {"key marked twice, no accepted choices", "0000AA*CD\r\n0000BBBBB\r\n", data, {}, {}, "question Q2 is marked twice"},
      {"key booklet twice", "0000AABCD\r\n0000AABCD\r\n", data, {}, {}, "booklet A already has its key in key record 1"},
      {"scoring file names an unknown field", key, data, R"({"booklet": "KITAP"})", {}, "booklet: no field named \"KITAP\""},
      {"section of an unknown field", key, data, R"({"sections": [{"name": "T", "questions": "Q1..Q9"}]})", {}, "no field named \"Q9\""},
      {"scoring file member misspelt", key, data, R"({"penalty": 0.25})", {}, "unknown member \"penalty\""},
      {"scoring file not JSON", key, data, "{\"points\": ", {}, "not valid JSON"},
      {"penalty not a number", key, data, {}, {QStringLiteral("--wrong-penalty"), QStringLiteral("quarter")}, "--wrong-penalty takes a number"},
      // A point or a penalty this large would make scores overflow.
      {"points out of range", key, data, R"({"points": 1e308})", {}, "points: expected a number from 0 to 1000000"},
      {"penalty out of range", key, data, {}, {QStringLiteral("--wrong-penalty"), QStringLiteral("1e300")}, "wrong-answer penalty must be a number from 0 to 1000000"},
      {"report language without a report", key, data, {}, {QStringLiteral("--language"), QStringLiteral("en")}, "they need --report"},
      {"report language unknown", key, data, {}, {QStringLiteral("--report"), QStringLiteral("r.pdf"), QStringLiteral("--language"), QStringLiteral("de")}, "--language takes tr or en"},
  };
  // Each case gets its own temporary folder. Without it, a results.csv left by one case could fail
  // the next case's check that nothing was written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString layout = dir.filePath(QStringLiteral("t.omrf"));
    writeFile(layout, kSmallLayout);
    writeFile(dir.filePath(QStringLiteral("key.dat")), c.key);
    writeFile(dir.filePath(QStringLiteral("data.dat")), c.data);
    QStringList arguments = {QStringLiteral("score"), QStringLiteral("--layout"), layout,
                             QStringLiteral("--data"), dir.filePath(QStringLiteral("data.dat")),
                             QStringLiteral("--key"), dir.filePath(QStringLiteral("key.dat")),
                             QStringLiteral("--out"), dir.filePath(QStringLiteral("results.csv"))};
    // The scoring file is written and passed only when the case has one.
    if (!c.rules.isEmpty()) {
      writeFile(dir.filePath(QStringLiteral("rules.json")), c.rules);
      arguments << QStringLiteral("--rules") << dir.filePath(QStringLiteral("rules.json"));
    }
    // A case's extra options are appended after the common arguments.
    const cli_test::Result result = cli_test::run(arguments + c.extra);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    // A refused run must not leave a results file, not even a partial one.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("results.csv"))));
  }
}

// Results written over an input would replace the records they come from:
// refused, and the input left as it was.
TEST(ScoreCli, ResultsOverAnInputAreRefused) {
  // Each output in turn points at one of the three inputs: the data, the key and the layout.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString layout = dir.filePath(QStringLiteral("t.omrf"));
  writeFile(layout, kSmallLayout);
  const QByteArray key = "0000AABCD\r\n0000BBBBB\r\n";
  const QByteArray data = "0001AABCD\r\n0002BBBBB\r\n";
  writeFile(dir.filePath(QStringLiteral("key.dat")), key);
  writeFile(dir.filePath(QStringLiteral("data.dat")), data);
  const QStringList common = {QStringLiteral("score"), QStringLiteral("--layout"), layout,
                              QStringLiteral("--data"), dir.filePath(QStringLiteral("data.dat")),
                              QStringLiteral("--key"), dir.filePath(QStringLiteral("key.dat"))};
  // --report is checked as well as --out, so both kinds of output are refused when they name an
  // input.
  for (const QStringList& output : {QStringList{QStringLiteral("--out"), dir.filePath(QStringLiteral("data.dat"))},
                                    QStringList{QStringLiteral("--report"), dir.filePath(QStringLiteral("key.dat"))},
                                    QStringList{QStringLiteral("--out"), layout}}) {
    SCOPED_TRACE(output.join(u' ').toStdString());
    const cli_test::Result result = cli_test::run(common + output);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("is an input of the scoring")) << result.err.toStdString();
  }
  // After the three refused runs, every input must still hold exactly the bytes written at the
  // start.
  EXPECT_EQ(cli_test::readFile(dir.filePath(QStringLiteral("data.dat"))), data);
  EXPECT_EQ(cli_test::readFile(dir.filePath(QStringLiteral("key.dat"))), key);
  EXPECT_EQ(cli_test::readFile(layout), QByteArray(kSmallLayout));
}

}  // namespace
