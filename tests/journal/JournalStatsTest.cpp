#include "CliRunner.h"
#include "journal/JournalStats.h"
#include "journal/JournalStatsJson.h"
#include "journal/SqliteDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Journals of real runs of the sample decks through korvel-cli read, in a
// program folder holding the sample exam layout and settings.
class JournalStatsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QFile::copy(KORVEL_SAMPLES "/exam.omrf", m_dir.filePath("exam.omrf")));
    ASSERT_TRUE(QFile::copy(KORVEL_SAMPLES "/sekonic.ini", m_dir.filePath("sekonic.ini")));
  }

  QString write(const QString& name, const QByteArray& bytes) {
    QFile file(m_dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return file.fileName();
  }

  // The journal of a run of `deck` with every box answered "Evet".
  QString readRun(const QString& deck, const QString& data = QStringLiteral("sinav")) {
    const cli_test::Result run = cli_test::run(
        {"read", "--folder", m_dir.path(), "--layout", "EXAM", "--data", m_dir.filePath(data), "--reader",
         "sim:" + deck, "--answers", write("answers.txt", QByteArray("Evet\n").repeated(40))});
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.err.constData();
    return m_dir.filePath(data + ".dat.journal");
  }

  static JournalStats statsOf(const QString& journal, std::optional<std::int64_t> run = std::nullopt) {
    const journal_stats::Result result = journal_stats::compute(journal, run);
    EXPECT_TRUE(result.stats) << result.error.toStdString();
    return result.stats.value_or(JournalStats{});
  }

  static const JournalStats::FieldDarkness* field(const JournalStats& stats, const QString& name) {
    for (const JournalStats::FieldDarkness& field : stats.fields)
      if (field.name == name) return &field;
    ADD_FAILURE() << "no field " << name.toStdString();
    return nullptr;
  }

  QTemporaryDir m_dir;
};

std::vector<std::tuple<int, QString, std::int64_t>> counts(const QList<JournalStats::FieldCount>& list) {
  std::vector<std::tuple<int, QString, std::int64_t>> result;
  for (const JournalStats::FieldCount& field : list)
    result.emplace_back(field.number, field.name, field.count);
  return result;
}

TEST_F(JournalStatsTest, AFaultyRunsFatesComeWithTheirReasons) {
  const JournalStats stats = statsOf(readRun(KORVEL_SAMPLES "/exam-faults.deck"));
  EXPECT_EQ(stats.sheets, 12);
  // The four skipped at a fault were never read; the dropped one was.
  EXPECT_EQ(stats.sheetsWithMarks, 8);
  EXPECT_EQ(stats.marksSkipped, 0);
  // The simulated reader can feed all twelve in one millisecond, and a
  // rate needs time between the first sheet and the last.
  if (stats.firstSheetTime == stats.lastSheetTime) {
    EXPECT_FALSE(stats.sheetsPerHour);
  } else {
    ASSERT_TRUE(stats.sheetsPerHour);
    EXPECT_GT(*stats.sheetsPerHour, 0);
  }

  QMap<QString, std::int64_t> fates;
  QMap<QString, QStringList> reasons;
  for (const JournalStats::Fate& fate : stats.fates) {
    fates[fate.name] = fate.count;
    for (const JournalStats::Reason& reason : fate.reasons) {
      EXPECT_EQ(reason.count, 1) << reason.text.toStdString();
      reasons[fate.name].append(reason.text);
    }
  }
  EXPECT_EQ(fates, (QMap<QString, std::int64_t>{{"Saved", 7}, {"SkippedAtFault", 4}, {"Dropped", 1}}));
  EXPECT_EQ(stats.fates.first().name, "Saved");
  // Each skipped sheet by the reader's status in the deck, with its text.
  const QStringList skipped = reasons["SkippedAtFault"];
  ASSERT_EQ(skipped.size(), 4);
  for (const char* status : {"40110001", "40110002", "30080002", "41120003"})
    EXPECT_EQ(skipped.filter(QStringLiteral("reader status %1: ").arg(status)).size(), 1) << status;
  // The sheet whose wrong line count (61 of 62) the operator was asked
  // about, and dropped.
  ASSERT_EQ(reasons["Dropped"].size(), 1);
  EXPECT_TRUE(reasons["Dropped"].first().contains(QRegularExpression(R"(61 +- +62.*answered "Evet")")))
      << reasons["Dropped"].first().toStdString();
  EXPECT_FALSE(reasons.contains("Saved"));

  // Sheets 9 to 11 asked about the student number and the booklet, and
  // took the answers typed instead of the marks.
  const std::vector<std::tuple<int, QString, std::int64_t>> asked{{1, "OGRNO", 2}, {3, "KITAPCIK", 2}};
  EXPECT_EQ(counts(stats.fieldsAsked), asked);
  EXPECT_EQ(counts(stats.fieldsCorrected), asked);
}

TEST_F(JournalStatsTest, EveryPositionsDarknessIsCountedOncePerSheetOnItsSide) {
  const JournalStats stats = statsOf(readRun(KORVEL_SAMPLES "/exam-clean.deck"));
  ASSERT_EQ(stats.sheetsWithMarks, 20);

  // The deck's marks by darkness, from the deck itself: every one lies on a
  // field's position, front or back.
  QMap<int, std::int64_t> deckMarks;
  const QRegularExpression markLine(QStringLiteral(R"(^(\d+) (\d+) (\d+)\s*$)"));
  for (const QByteArray& line : cli_test::readFile(KORVEL_SAMPLES "/exam-clean.deck").split('\n')) {
    const QRegularExpressionMatch match = markLine.match(QString::fromUtf8(line));
    if (match.hasMatch()) ++deckMarks[match.captured(3).toInt()];
  }
  ASSERT_FALSE(deckMarks.isEmpty());
  QMap<int, std::int64_t> found;
  std::int64_t values = 0;
  for (const JournalStats::FieldDarkness& field : stats.fields) {
    values += field.histogram.total();
    for (int darkness = 1; darkness < DarknessHistogram::kBins; ++darkness)
      if (field.histogram.counts[darkness] > 0) found[darkness] += field.histogram.counts[darkness];
  }
  EXPECT_EQ(found, deckMarks);
  // The layout's 1,204 positions on each of the 20 sheets.
  EXPECT_EQ(values, 1204 * 20);
  const JournalStats::FieldDarkness* number = field(stats, "OGRNO");
  const JournalStats::FieldDarkness* first = field(stats, "S001");
  const JournalStats::FieldDarkness* firstBack = field(stats, "S051");
  ASSERT_TRUE(number && first && firstBack);
  EXPECT_EQ(number->histogram.total(), 10 * 10 * 20);
  EXPECT_EQ(first->histogram.total(), 5 * 20);
  EXPECT_FALSE(first->back);
  EXPECT_TRUE(firstBack->back);
  EXPECT_EQ(firstBack->histogram.total(), 5 * 20);

  // Paper and marks 12-15 with nothing between: the suggestion splits every
  // field's values as the run's threshold did.
  for (const JournalStats::FieldDarkness& f : stats.fields) {
    SCOPED_TRACE(f.name.toStdString());
    EXPECT_EQ(f.histogram.threshold, 8);
    EXPECT_EQ(f.histogram.nearThreshold(), 0);
    const std::optional<int> suggested = f.histogram.suggestedThreshold();
    const bool marked = f.histogram.highest() > 8;
    ASSERT_EQ(suggested.has_value(), marked);
    if (!marked) continue;
    EXPECT_GE(*suggested, 0);
    EXPECT_LT(*suggested, 12);
  }
}

TEST_F(JournalStatsTest, MarksInEveryLevelLeaveNoSuggestion) {
  // The first student-number digit marked in every shade from 1 to 10 down
  // its column: marked and unmarked values meet.
  QByteArray deck = "equipment 00010000\nsheet\n";
  for (int digit = 0; digit < 10; ++digit)
    deck += QByteArray::number(4 + digit) + " 26 " + QByteArray::number(digit + 1) + "\n";
  const JournalStats stats = statsOf(readRun(write("shades.deck", deck)));
  ASSERT_EQ(stats.sheetsWithMarks, 1);
  const JournalStats::FieldDarkness* number = field(stats, "OGRNO");
  ASSERT_TRUE(number);
  EXPECT_EQ(number->histogram.total(), 100);
  EXPECT_EQ(number->histogram.counts[0], 90);
  EXPECT_EQ(number->histogram.nearThreshold(), 2);  // darkness 8 and 9
  EXPECT_EQ(number->histogram.suggestedThreshold(), std::nullopt);
}

TEST_F(JournalStatsTest, ADamagedJournalIsAMessageAndDamagedMarksAreLeftOut) {
  const QString good = readRun(KORVEL_SAMPLES "/exam-clean.deck");
  // A copy of the good journal changed by `sql`.
  const auto changed = [&](const QString& name, const char* sql) {
    const QString path = m_dir.filePath(name);
    EXPECT_TRUE(QFile::copy(good, path));
    SqliteDatabase db;
    EXPECT_TRUE(db.open(path, SqliteDatabase::Mode::ReadWriteCreate));
    EXPECT_TRUE(db.exec(sql)) << db.error().toStdString();
    return path;
  };
  const struct {
    const char* name;
    QString journal;
    std::optional<std::int64_t> run;
    const char* message;
  } cases[] = {
      {"missing", m_dir.filePath("none.journal"), std::nullopt, "no journal at"},
      {"garbage", write("garbage.journal", QByteArray(4096, '\x5a')), std::nullopt, "not a journal"},
      {"a newer program's", changed("newer.journal", "PRAGMA user_version = 99"), std::nullopt,
       "newer program"},
      {"no such run", good, 7, "has no run 7"},
      {"a run without sheets", changed("empty.journal", "DELETE FROM sheets"), std::nullopt, "has no sheets"},
      {"a damaged layout", changed("layout.journal", "UPDATE runs SET layout = X'00FF'"), 1,
       "layout kept for run 1 in the journal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray before = cli_test::readFile(c.journal);
    const journal_stats::Result result = journal_stats::compute(c.journal, c.run);
    EXPECT_FALSE(result.stats);
    EXPECT_TRUE(result.error.contains(QLatin1String(c.message))) << result.error.toStdString();
    EXPECT_EQ(cli_test::readFile(c.journal), before);
  }
  EXPECT_FALSE(QFile::exists(m_dir.filePath("none.journal")));

  // The right size announced, garbage after it: that sheet's marks, both
  // sides, are left out and counted; the rest stand.
  const JournalStats stats =
      statsOf(changed("marks.journal", "UPDATE sheets SET front = X'00001D10DEADBEEF' WHERE number = 1"));
  EXPECT_EQ(stats.sheets, 20);
  EXPECT_EQ(stats.marksSkipped, 1);
  EXPECT_EQ(stats.sheetsWithMarks, 19);
  const JournalStats::FieldDarkness* firstBack = field(stats, "S051");
  ASSERT_TRUE(firstBack);
  EXPECT_EQ(firstBack->histogram.total(), 5 * 19);
}

TEST_F(JournalStatsTest, TheCliPrintsTheFiguresAsTextOrJson) {
  const QString journal = readRun(KORVEL_SAMPLES "/exam-faults.deck");
  const cli_test::Result json = cli_test::run({"journal", "stats", journal, "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err.constData();
  const QJsonObject printed = QJsonDocument::fromJson(json.out).object();
  EXPECT_EQ(printed, journalStatsJson(statsOf(journal)));
  EXPECT_EQ(printed["run"].toInteger(), 1);
  const QJsonObject number = printed["fields"].toArray().first().toObject();
  EXPECT_EQ(number["name"].toString(), "OGRNO");
  EXPECT_EQ(number["side"].toString(), "front");
  // The counts from darkness 0 to the highest found, 100 positions a sheet.
  qint64 values = 0;
  for (const QJsonValue count : number["histogram"].toArray()) values += count.toInteger();
  EXPECT_EQ(values, number["values"].toInteger());
  EXPECT_EQ(values, 100 * printed["sheets_with_marks"].toInteger());

  const cli_test::Result text = cli_test::run({"journal", "stats", journal, "--run", "1"});
  ASSERT_EQ(text.exitCode, 0) << text.err.constData();
  EXPECT_TRUE(text.out.contains("sheets per hour: ")) << text.out.constData();
  EXPECT_TRUE(text.out.contains("\n  SkippedAtFault 4\n")) << text.out.constData();

  const cli_test::Result missing = cli_test::run({"journal", "stats", journal, "--run", "2", "--json"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.err.contains("has no run 2")) << missing.err.constData();
  EXPECT_TRUE(missing.out.isEmpty());
  EXPECT_EQ(cli_test::run({"journal", "stats", journal, "--sheet", "1"}).exitCode, 2);
}

}  // namespace
