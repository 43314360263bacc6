#include "CliRunner.h"
#include "scan/PageAnalyser.h"
#include "sim/DeckParser.h"

#include <QDir>
#include <QFile>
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
// The most an unmarked printed bubble reads.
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

INSTANTIATE_TEST_SUITE_P(
    Conditions, ScanRoundTrip,
    testing::Values(ScanCase{"clean_200dpi", {}}, ScanCase{"rotated_3", {"--rotate", "3"}},
                    ScanCase{"stretched_3pc", {"--stretch", "3"}},
                    ScanCase{"noisy_and_blurred", {"--noise", "12", "--blur", "1.5"}},
                    ScanCase{"jpeg_60", {"--jpeg", "60"}}, ScanCase{"every_second_turned", {"--turned"}},
                    ScanCase{"faint_marks", {"--faint"}, true}),
    [](const testing::TestParamInfo<ScanCase>& param) { return std::string(param.param.name); });

}  // namespace
