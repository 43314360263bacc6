#include "CliRunner.h"
#include "scan/PageAnalyser.h"
#include "sim/DeckParser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Sheets 5 to 7 of the sample exam deck: one that leaves the back blank and
// two that answer questions on it, so both sides carry marks.
constexpr int kFirstSheet = 5;
constexpr int kSheets = 3;
constexpr int kThreshold = 8;  // exam.omrf's
// The most an unmarked position reads. Every grid position is read, and a
// field's label is printed over positions no field reads: its letters reach
// 5 there ("Soru 1" on line 37, columns 1 and 2).
constexpr int kBlankBubble = 5;

struct ScanCase {
  const char* name;
  QStringList options;
  bool faint = false;  // every mark drawn at the threshold + 1
};

void PrintTo(const ScanCase& c, std::ostream* out) {
  *out << c.name;
}

const QString samples = QStringLiteral(KORVEL_SAMPLES);

// The sample exam read through the simulated reader: the records every
// scanned reading of the same sheets must match, one line per sheet.
QList<QByteArray> simulatedRecords() {
  static const QList<QByteArray> records = [] {
    QTemporaryDir program;
    QFile::copy(samples + "/sekonic.ini", program.filePath("sekonic.ini"));
    QFile::copy(samples + "/exam.omrf", program.filePath("exam.omrf"));
    const cli_test::Result result = cli_test::run(
        {"read", "--folder", program.path(), "--layout", "EXAM", "--data", program.filePath("exam.dat"),
         "--reader", "sim:" + samples + "/exam-clean.deck", "--answers", samples + "/exam-clean.answers"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return cli_test::readFile(program.filePath("exam.dat")).split('\n');
  }();
  return records;
}

class ScanRoundTrip : public testing::TestWithParam<ScanCase> {
 protected:
  void SetUp() override {
    const cli_test::Result scan = cli_test::run(
        QStringList{"scan", "--layout", samples + "/exam.omrf", "--deck", samples + "/exam-clean.deck",
                    "--out", m_pages.path(), "--dpi", "200", "--first", QString::number(kFirstSheet),
                    "--sheets", QString::number(kSheets)} +
        GetParam().options);
    ASSERT_EQ(scan.exitCode, 0) << scan.err.toStdString();
  }

  QTemporaryDir m_pages;
};

// Every page gives back the deck's darkness at every position: a mark
// within one step of its darkness, the printed bubble alone as unmarked.
// The printed characters of the widest captions ("W", "Ğ", two-letter
// words) alone read up to 5, still far under the exam's threshold of 8.
TEST_P(ScanRoundTrip, PagesReadBackTheDeckMarks) {
  const DeckParser::Result deck = DeckParser::parseFile(samples + "/exam-clean.deck");
  ASSERT_TRUE(deck.ok()) << deck.error.toStdString();
  const QStringList pages = QDir(m_pages.path()).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(pages.size(), 2 * kSheets);
  const PageAnalyser analyser;
  for (qsizetype p = 0; p < pages.size(); ++p) {
    const DeckSheet& sheet = deck.deck->sheets[kFirstSheet - 1 + p / 2];
    const bool back = p % 2 == 1;
    const PageAnalysis page = analyser.analyse(QImage(m_pages.filePath(pages[p])));
    ASSERT_TRUE(page.ok()) << pages[p].toStdString() << ": " << page.problem.toStdString();
    EXPECT_EQ(page.back, back) << pages[p].toStdString();
    EXPECT_EQ(page.lineCount, 62) << pages[p].toStdString();
    const omr::MarkBuffer expected = sheet.markBuffer(back ? DeckSheet::kBack : DeckSheet::kFront);
    int wrong = 0;
    for (int line = 1; line <= page.lineCount; ++line) {
      for (int column = 1; column <= omr::kSheetColumns; ++column) {
        int want = expected[static_cast<std::size_t>((line - 1) * omr::kSheetColumns + column - 1)];
        if (GetParam().faint && want > kThreshold) want = kThreshold + 1;
        const int got = page.darkness(line, column);
        const bool fits = want == 0 ? got <= kBlankBubble : std::abs(got - want) <= 1;
        if (!fits && ++wrong <= 5)
          ADD_FAILURE() << pages[p].toStdString() << " line " << line << " column " << column << ": read "
                        << got << ", marked " << want;
      }
    }
  }
}

// The whole reading run on the scans writes the records the simulated
// reader writes for the same sheets.
TEST_P(ScanRoundTrip, ReadingTheScansWritesTheSimulatedReadersRecords) {
  QTemporaryDir program;
  QFile::copy(samples + "/sekonic.ini", program.filePath("sekonic.ini"));
  QFile::copy(samples + "/exam.omrf", program.filePath("exam.omrf"));
  const cli_test::Result result = cli_test::run(
      {"read", "--folder", program.path(), "--layout", "EXAM", "--data", program.filePath("exam.dat"),
       "--reader", "images:" + m_pages.path(), "--answers", samples + "/exam-clean.answers"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString() << result.out.toStdString();
  const QList<QByteArray> simulated = simulatedRecords();
  ASSERT_GE(simulated.size(), kFirstSheet - 1 + kSheets);
  const QByteArray expected = simulated.mid(kFirstSheet - 1, kSheets).join('\n') + '\n';
  EXPECT_EQ(cli_test::readFile(program.filePath("exam.dat")), expected);
}

// The sample scans are sheets 6 and 7 of the sample deck, slanted, grainy
// and saved as JPEG at 150 dpi: they still read as those sheets.
TEST(SampleScans, ReadAsTheDeckSheetsTheyWereMadeFrom) {
  QTemporaryDir program;
  QFile::copy(samples + "/sekonic.ini", program.filePath("sekonic.ini"));
  QFile::copy(samples + "/exam.omrf", program.filePath("exam.omrf"));
  const cli_test::Result result = cli_test::run(
      {"read", "--folder", program.path(), "--layout", "EXAM", "--data", program.filePath("exam.dat"),
       "--reader", "images:" + samples + "/scans", "--answers", samples + "/exam-scans.answers"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString() << result.out.toStdString();
  EXPECT_EQ(cli_test::readFile(program.filePath("exam.dat")), simulatedRecords().mid(5, 2).join('\n') + '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ScanRoundTrip,
    testing::Values(ScanCase{"clean_200dpi", {}}, ScanCase{"rotated_3", {"--rotate", "3"}},
                    ScanCase{"stretched_3pc", {"--stretch", "3"}},
                    ScanCase{"noisy_and_blurred", {"--noise", "12", "--blur", "1.5"}},
                    ScanCase{"jpeg_60", {"--jpeg", "60"}}, ScanCase{"every_second_turned", {"--turned"}},
                    ScanCase{"faint_marks", {"--faint"}, true}),
    [](const testing::TestParamInfo<ScanCase>& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// A values file goes through the same marking as `korvel-cli deck`: the
// sample deck was made from the sample values with seed 1, so its pages
// come out the same.
TEST(ScanCommand, ValuesGiveThePagesOfTheDeckTheyMake) {
  QTemporaryDir fromDeck, fromValues;
  const QStringList common = {"scan", "--layout", samples + "/exam.omrf", "--sheets", "1", "--dpi", "100"};
  const cli_test::Result deck =
      cli_test::run(common + QStringList{"--deck", samples + "/exam-clean.deck", "--out", fromDeck.path()});
  ASSERT_EQ(deck.exitCode, 0) << deck.err.toStdString();
  const cli_test::Result values =
      cli_test::run(common + QStringList{"--values", samples + "/exam-clean.values", "--seed", "1", "--out",
                                         fromValues.path()});
  ASSERT_EQ(values.exitCode, 0) << values.err.toStdString();
  const QStringList pages = QDir(fromDeck.path()).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(pages, (QStringList{"sheet0001-1-front.png", "sheet0001-2-back.png"}));
  EXPECT_EQ(QDir(fromValues.path()).entryList(QDir::Files, QDir::Name), pages);
  for (const QString& page : pages)
    EXPECT_EQ(cli_test::readFile(fromValues.filePath(page)), cli_test::readFile(fromDeck.filePath(page)))
        << page.toStdString();
}

// Wrong arguments are usage errors (2), inputs that cannot be used are
// failures (1); either way the folder is left as it was.
TEST(ScanCommand, RefusesWhatItCannotDoAndWritesNothing) {
  QTemporaryDir dir;
  QFile brokenDeck(dir.filePath("broken.deck"));
  ASSERT_TRUE(brokenDeck.open(QIODevice::WriteOnly));
  brokenDeck.write("sheet\n4 99 12\n");
  brokenDeck.close();
  QDir(dir.path()).mkpath("used");
  QFile earlier(dir.filePath("used/page.png"));
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.close();
  const QString layout = samples + "/exam.omrf";
  const QString deck = samples + "/exam-clean.deck";
  const QString out = dir.filePath("pages");
  const struct {
    QStringList arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"--deck", deck, "--out", out}, 2, "--layout is missing"},
      {{"--layout", layout, "--out", out}, 2, "either --values or --deck"},
      {{"--layout", layout, "--deck", deck, "--values", samples + "/exam-clean.values", "--out", out},
       2,
       "either --values or --deck"},
      {{"--layout", layout, "--deck", deck}, 2, "--out is missing"},
      {{"--layout", layout, "--deck", deck, "--out", out, "--rotate", "45"}, 2, "--rotate"},
      {{"--layout", layout, "--deck", deck, "--out", out, "--dpi", "50"}, 2, "--dpi"},
      {{"--layout", layout, "--deck", deck, "--out", out, "--jpeg", "0"}, 2, "--jpeg"},
      {{"--layout", layout, "--deck", deck, "--out", out, "--noise", "lots"}, 2, "--noise"},
      {{"--layout", layout, "--deck", deck, "--out", out, "--blur", "nan"}, 2, "--blur"},
      {{"--layout", layout, "--deck", deck, "--out", out, "--paper", "a3"}, 2, "a3"},
      {{"--layout", dir.filePath("none.omrf"), "--deck", deck, "--out", out}, 1, "no such layout"},
      {{"--layout", layout, "--deck", brokenDeck.fileName(), "--out", out}, 1, "broken.deck:2"},
      {{"--layout", layout, "--deck", deck, "--out", out, "--first", "21"}, 1, "no sheet 21"},
      {{"--layout", layout, "--deck", deck, "--out", dir.filePath("used")}, 1, "not empty"},
  };
  for (const auto& c : cases) {
    const cli_test::Result result = cli_test::run(QStringList{"scan"} + c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out)) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(QDir(dir.filePath("used")).entryList(QDir::Files), QStringList{"page.png"});
  }
}

}  // namespace
