/*
 * Runs the deck generator as a child process through the cli_test helpers and checks what it
 * writes. A parameterised suite remakes each committed sample deck from its layout and values with
 * a fixed seed, compares it byte for byte with the committed copy, and checks that the parser
 * accepts the committed copy and that it stays small. Single tests check that the committed fault
 * and registration samples hold the sheets they are meant to hold. They also check that random
 * decks go to standard output with a leading command comment, or to a file with a JSON summary. A
 * table of bad invocations checks the exit code, the first error line and that no output file
 * appears.
 */
#include "DeckTestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "CliRunner.h"

#include <gtest/gtest.h>

namespace {

using CliResult = cli_test::Result;

// Prepends the deck subcommand, so callers pass only that subcommand's options; the working
// directory goes to cli_test::run unchanged.
CliResult runCli(const QStringList& arguments, const QString& workingDirectory = {}) {
  return cli_test::run(QStringList{QStringLiteral("deck")} + arguments, workingDirectory);
}

using cli_test::readFile;

// One committed sample: name is both the test name and the file stem of the committed deck, layout
// and values are bare file names resolved in the samples folder, and options carry the seed and
// noise it was made with.
struct SampleDeck {
  const char* name;
  const char* layout;
  const char* values;
  QStringList options;
};

// Lets GoogleTest print a case by its name in failure messages.
void PrintTo(const SampleDeck& c, std::ostream* os) {
  *os << c.name;
}

class SampleDecks : public testing::TestWithParam<SampleDeck> {
 protected:
  // Each case gets a fresh temporary folder for the remade deck, and stops at once if it cannot be
  // made.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QTemporaryDir m_dir;
};

// The committed decks are what the generator makes of the committed values,
// so a change to the generator shows up here and the samples are remade.
TEST_P(SampleDecks, AreWhatTheGeneratorMakesOfTheirValues) {
  const SampleDeck& c = GetParam();
  const QString out = m_dir.filePath(QStringLiteral("made.deck"));
  // The generator runs inside the samples folder so the bare layout and values names resolve
  // there, while --out points into the temporary folder so the committed deck is never
  // overwritten.
  const CliResult result = runCli(QStringList{QStringLiteral("--layout"), QLatin1String(c.layout),
                                              QStringLiteral("--values"), QLatin1String(c.values)} +
                                      c.options + QStringList{QStringLiteral("--out"), out},
                                  QStringLiteral(KORVEL_SAMPLES));
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QString committed = QStringLiteral(KORVEL_SAMPLES "/%1.deck").arg(QLatin1String(c.name));
  // The failure message names the committed file that needs remaking.
  EXPECT_EQ(readFile(out), readFile(committed)) << "remake " << committed.toStdString();
  // The committed file is parsed, not the remade one, so a committed deck the parser rejects fails
  // even when the generator agrees with it.
  const DeckParser::Result parsed = DeckParser::parseFile(committed);
  ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
  // Caps a committed deck at 300 * 1024 = 307200 bytes.
  EXPECT_LE(readFile(committed).size(), 300 * 1024);
}

// Each sample has its own seed so its output repeats exactly; only the faults and questionnaire
// samples add noise.
const SampleDeck kSamples[] = {
    {"exam-clean", "exam.omrf", "exam-clean.values", {"--seed", "1"}},
    {"exam-faults", "exam.omrf", "exam-faults.values", {"--seed", "2", "--noise", "1"}},
    {"exam-key", "exam.omrf", "exam-key.values", {"--seed", "5"}},
    {"questionnaire", "questionnaire.omrf", "questionnaire.values", {"--seed", "3", "--noise", "1"}},
    {"registration", "registration.omrf", "registration.values", {"--seed", "4"}},
};

INSTANTIATE_TEST_SUITE_P(Committed, SampleDecks, testing::ValuesIn(kSamples), caseName<SampleDeck>);

// Comparing the whole status list also fixes the faults sample at twelve sheets, with faults only
// on sheets 1 to 4.
TEST(DeckCommand, HoldsTheFaultsTheSampleIsMadeFor) {
  const DeckParser::Result parsed = DeckParser::parseFile(QStringLiteral(KORVEL_SAMPLES "/exam-faults.deck"));
  ASSERT_TRUE(parsed.ok());
  QList<std::uint32_t> statuses;
  QList<std::optional<std::int32_t>> lines;
  for (const DeckSheet& sheet : parsed.deck->sheets) {
    statuses.append(sheet.status);
    lines.append(sheet.lines);
  }
  EXPECT_EQ(statuses,
            (QList<std::uint32_t>{0, 0x40110001, 0x40110002, 0x30080002, 0x41120003, 0, 0, 0, 0, 0, 0, 0}));
  // The sixth sheet (index 5) carries a short line count of 61.
  EXPECT_EQ(lines[5], 61);
  const DeckParser::Result registration =
      DeckParser::parseFile(QStringLiteral(KORVEL_SAMPLES "/registration.deck"));
  ASSERT_TRUE(registration.ok());
  // In the registration sample the first sheet has a barcode and the eighth has none.
  EXPECT_EQ(registration.deck->sheets[0].barcode, QByteArray("202400001000"));
  EXPECT_TRUE(registration.deck->sheets[7].barcode.isEmpty());
}

TEST(DeckCommand, WritesRandomDecksToStandardOutputOrAFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString layout = QStringLiteral(KORVEL_SAMPLES "/exam.omrf");
  // The same layout, sheet count, seed and noise are used in both runs, so the file written later
  // must equal this output byte for byte.
  const CliResult printed = runCli({"--layout", layout, "--sheets", "3", "--seed", "9", "--noise", "2"});
  ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
  const DeckParser::Result parsed = DeckParser::parse(printed.out, QStringLiteral("stdout"));
  ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
  EXPECT_EQ(parsed.deck->sheets.size(), 3);
  // The header comment repeats the options but names the layout by file name only, although a full
  // path was given.
  EXPECT_TRUE(printed.out.startsWith("# korvel-cli deck --layout exam.omrf --sheets 3 --seed 9 --noise 2\n"));

  const QString out = dir.filePath(QStringLiteral("r.deck"));
  const CliResult written =
      runCli({"--layout", layout, "--sheets", "3", "--seed", "9", "--noise", "2", "--out", out});
  ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
  // With --out, standard output carries a JSON summary of the sheet count and the deck path
  // instead of the deck.
  const QJsonObject summary = QJsonDocument::fromJson(written.out).object();
  EXPECT_EQ(summary.value(QStringLiteral("sheets")).toInt(), 3);
  EXPECT_EQ(summary.value(QStringLiteral("deck")).toString(), out);
  EXPECT_EQ(readFile(out), printed.out);
}

// One invocation expected to fail, with its exit code and the first line of standard error.
struct CommandFailure {
  const char* name;
  QStringList arguments;
  const char* values;  // written to v.values in the working folder when not null
  int exitCode;
  const char* message;  // the first line of standard error
};

void PrintTo(const CommandFailure& c, std::ostream* os) {
  *os << c.name;
}

// No shared state: each case makes its own temporary folder.
class DeckCommandFailures : public testing::TestWithParam<CommandFailure> {};

TEST_P(DeckCommandFailures, SaysWhatIsWrongAndWritesNothing) {
  const CommandFailure& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The layout is copied in so that the relative exam.omrf resolves in the working folder, while
  // none.omrf does not.
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(KORVEL_SAMPLES "/exam.omrf"), dir.filePath(QStringLiteral("exam.omrf"))));
  if (c.values) {
    QFile file(dir.filePath(QStringLiteral("v.values")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.values);
  }
  // The relative out.deck would land in the temporary folder, which is where the check below looks
  // for it.
  const CliResult result = runCli(c.arguments + QStringList{"--out", "out.deck"}, dir.path());
  EXPECT_EQ(result.exitCode, c.exitCode);
  // Only the first line of standard error is compared; any further lines are free.
  EXPECT_EQ(QString::fromUtf8(result.err).split(u'\n').front(), QString::fromUtf8(c.message));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.deck"))));
}

const CommandFailure kFailures[] = {
    {"NoLayout", {"--sheets", "2"}, nullptr, 2, "korvel-cli deck: --layout is missing"},
    {"UnknownOption",
     {"--layout", "exam.omrf", "--colour", "red"},
     nullptr,
     2,
     "korvel-cli deck: unknown option --colour"},
    {"NoiseTooHigh",
     {"--layout", "exam.omrf", "--noise", "4"},
     nullptr,
     2,
     "korvel-cli deck: noise level 4 is outside 0-3"},
    {"BadDarkness",
     {"--layout", "exam.omrf", "--darkness", "5-15"},
     nullptr,
     1,
     "korvel-cli deck: mark darkness 5-15 must lie above the threshold 8 and within 255"},
    {"MissingLayout", {"--layout", "none.omrf"}, nullptr, 1, "korvel-cli deck: cannot read none.omrf"},
    {"BadValuesLine",
     {"--layout", "exam.omrf", "--values", "v.values"},
     "S001=A\nS101=B\n",
     1,
     "v.values:2: no field is named 'S101'"},
    {"UnmarkableValue",
     {"--layout", "exam.omrf", "--values", "v.values"},
     "# x\nS001=A\n\nKITAPCIK=E\n",
     1,
     "v.values:4: KITAPCIK: 'E' is not one of its choices"},
};

INSTANTIATE_TEST_SUITE_P(Table, DeckCommandFailures, testing::ValuesIn(kFailures), caseName<CommandFailure>);

}  // namespace
