// Scores and statistics of a table small enough to work out by hand. Every
// expected value below is computed in the comments from the table itself,
// not taken from the program's output.
//
// Layout: NO (4 digits, kind G: the identity), KT (booklet A/B/C, kind W),
// Q1..Q4 (five choices each). A record is NO KT Q1 Q2 Q3 Q4: 9 characters,
// " " blank, "*" double mark.
//
// Key (key file, then the scoring file):
//   A: Q1=A Q2=B Q3=C Q4 blank -> cancelled, not scored
//   B: Q1=B Q2 "*" on the key, the scoring file accepts A or C; Q3=D Q4=E
//   C: a booklet nobody took
// Scoring file: 2 points a question, a quarter off per wrong answer,
// sections S1 = Q1,Q2 and S2 = Q3,Q4.
//
// Candidates (R right, W wrong, b blank, d double, - cancelled):
//   rec booklet Q1..Q4   outcome    right wrong blank double  net         score
//   1   A       A B C D  R R R -    3     0     0     0       3           6
//   2   A       A B E _  R R W -    2     1     0     0       2-.25=1.75  3.5
//   3   A       A * _ A  R d b -    1     0     1     1       1           2
//   4   A       D B C B  W R R -    2     1     0     0       1.75        3.5
//   5   B       B A D E  R R R R    4     0     0     0       4           8
//   6   B       B C D A  R R R W    3     1     0     0       2.75        5.5
//   7   B       C C _ A  W R b W    1     2     1     0       .5          1

#include "HandWorkedFiles.h"
#include "SmallLayout.h"

#include "layout/LayoutParser.h"
#include "scoring/AnswerKey.h"
#include "scoring/DataRecords.h"
#include "scoring/ResultsCsv.h"
#include "scoring/ResultsJson.h"
#include "scoring/ScoreHistogram.h"
#include "scoring/Scoring.h"
#include "scoring/ScoringRules.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

using namespace scoring;

using scoring_test::kData;
using scoring_test::kKey;
using scoring_test::kRules;
using scoring_test::kSmallLayout;

constexpr double kTolerance = 1e-6;

class HandWorkedTable : public testing::Test {
 protected:
  void SetUp() override {
    layout = ParseLayoutBytes(QByteArray(kSmallLayout));
    QString error;
    const std::optional<Rules> parsed = parseRules(QByteArray(kRules), layout, defaultRules(layout), &error);
    ASSERT_TRUE(parsed) << error.toStdString();
    rules = *parsed;
    const auto keySheets = readAnswerSheets(QByteArray(kKey), layout, rules, QStringLiteral("key"), &error);
    ASSERT_TRUE(keySheets) << error.toStdString();
    const auto key = buildAnswerKey(*keySheets, rules, layout, &error);
    ASSERT_TRUE(key) << error.toStdString();
    answerKey = *key;
    const auto sheets = readAnswerSheets(QByteArray(kData), layout, rules, QStringLiteral("data"), &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const auto scored = score(*sheets, *key, rules, layout, &error);
    ASSERT_TRUE(scored) << error.toStdString();
    results = *scored;
  }

  const ItemResult& item(const QString& booklet, const QString& field) const {
    for (const ItemResult& candidate : results.items)
      if (candidate.booklet == booklet && candidate.field == field) return candidate;
    throw std::runtime_error("no such item");
  }

  const TestResult& test(const QString& booklet, const QString& section) const {
    for (const TestResult& candidate : results.tests)
      if (candidate.booklet == booklet && candidate.section == section) return candidate;
    throw std::runtime_error("no such test");
  }

  LayoutTable layout;
  Rules rules;
  AnswerKey answerKey;
  Results results;
};

void expectNear(const std::optional<double>& actual, std::optional<double> expected, const char* what) {
  ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
  if (expected) {
    EXPECT_NEAR(*actual, *expected, kTolerance) << what;
  }
}

TEST_F(HandWorkedTable, DefaultsFindTheQuestionsBookletAndIdentity) {
  EXPECT_EQ(rules.questionFields, (QList<int>{3, 4, 5, 6}));
  EXPECT_EQ(rules.bookletField, 2);
  EXPECT_EQ(rules.idField, 1);
}

TEST_F(HandWorkedTable, CandidatesCountRightWrongBlankDoubleApart) {
  struct Row {
    int record;
    const char* id;
    const char* booklet;
    int right, wrong, blank, doubled;
    double net, score;
  };
  const Row rows[] = {
      {1, "0001", "A", 3, 0, 0, 0, 3, 6},    {2, "0002", "A", 2, 1, 0, 0, 1.75, 3.5},
      {3, "0003", "A", 1, 0, 1, 1, 1, 2},    {4, "0004", "A", 2, 1, 0, 0, 1.75, 3.5},
      {5, "0005", "B", 4, 0, 0, 0, 4, 8},    {6, "0006", "B", 3, 1, 0, 0, 2.75, 5.5},
      {7, "0007", "B", 1, 2, 1, 0, 0.5, 1},
  };
  ASSERT_EQ(results.candidates.size(), 7);
  for (qsizetype i = 0; i < results.candidates.size(); ++i) {
    const CandidateResult& c = results.candidates[i];
    const Row& row = rows[i];
    SCOPED_TRACE(row.record);
    EXPECT_EQ(c.record, row.record);
    EXPECT_EQ(c.id, QString::fromLatin1(row.id));
    EXPECT_EQ(c.booklet, QString::fromLatin1(row.booklet));
    EXPECT_EQ(c.total.right, row.right);
    EXPECT_EQ(c.total.wrong, row.wrong);
    EXPECT_EQ(c.total.blank, row.blank);
    EXPECT_EQ(c.total.doubled, row.doubled);
    EXPECT_DOUBLE_EQ(c.total.net, row.net);
    EXPECT_DOUBLE_EQ(c.total.score, row.score);
  }
  // Record 7 by section: S1 = Q1 W, Q2 R -> net 1 - .25 = .75, score 1.5;
  // S2 = Q3 blank, Q4 W -> net -.25, score -.5.
  const CandidateResult& last = results.candidates.last();
  ASSERT_EQ(last.sections.size(), 2);
  EXPECT_EQ(last.sections[0].right, 1);
  EXPECT_EQ(last.sections[0].wrong, 1);
  EXPECT_DOUBLE_EQ(last.sections[0].score, 1.5);
  EXPECT_EQ(last.sections[1].blank, 1);
  EXPECT_EQ(last.sections[1].wrong, 1);
  EXPECT_DOUBLE_EQ(last.sections[1].net, -0.25);
  EXPECT_DOUBLE_EQ(last.sections[1].score, -0.5);
}

// Booklet A, 0/1 right on Q1..Q3, number right T, rest R = T - x:
//   rec 1: 1 1 1  T=3     rec 2: 1 1 0  T=2
//   rec 3: 1 0 0  T=1     rec 4: 0 1 1  T=2
// Q1: x=(1,1,1,0), R=(2,1,0,2); p=.75; mean R=1.25; mean xR=.75;
//     cov=.75-.75*1.25=-.1875; var x=.1875; var R=9/4-1.5625=.6875;
//     r=-.1875/sqrt(.1875*.6875)=-.522233 -> negative: flagged.
// Q2: x=(1,1,0,1), R=(2,1,1,1); mean xR=1; cov=1-.9375=.0625;
//     var R=7/4-1.5625=.1875; r=.0625/.1875=.333333.
// Q3: x=(1,0,0,1), R=(2,2,1,1); p=.5; mean R=1.5; mean xR=.75; cov=0; r=0.
//     Choices C 2, E 1, one blank: the key leads, not flagged.
// Q4: cancelled: no difficulty, no discrimination, never flagged; its
//     choices are still counted (D, A, B once, one blank).
// Booklet B (rec 5..7), 0/1 right on Q1..Q4:
//   rec 5: 1 1 1 1  T=4   rec 6: 1 1 1 0  T=3   rec 7: 0 1 0 0  T=1
// Q1: x=(1,1,0), R=(3,2,1); mean x=2/3, mean R=2, mean xR=5/3; cov=1/3;
//     var x=2/9; var R=14/3-4=2/3; r=(1/3)/sqrt(4/27)=.866025. Q3 the same.
// Q2: everyone right (C, A, C all accepted): var x=0, no discrimination.
// Q4: x=(1,0,0), R=(3,3,1); mean R=7/3; mean xR=1; cov=1-7/9=2/9;
//     var R=19/3-49/9=8/9; r=(2/9)/(4/9)=.5; but A was chosen twice against
//     one E: flagged.
TEST_F(HandWorkedTable, ItemsCarryDifficultyDiscriminationAndFlags) {
  struct Row {
    const char* booklet;
    const char* field;
    const char* key;
    std::optional<double> difficulty, discrimination;
    bool flagged;
  };
  const Row rows[] = {
      {"A", "Q1", "A", 0.75, -0.522233, true},
      {"A", "Q2", "B", 0.75, 1.0 / 3, false},
      {"A", "Q3", "C", 0.5, 0.0, false},
      {"A", "Q4", "", std::nullopt, std::nullopt, false},
      {"B", "Q1", "B", 2.0 / 3, 0.866025, false},
      {"B", "Q2", "AC", 1.0, std::nullopt, false},
      {"B", "Q3", "D", 2.0 / 3, 0.866025, false},
      {"B", "Q4", "E", 1.0 / 3, 0.5, true},
      {"C", "Q1", "C", std::nullopt, std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.booklet) + " " + row.field);
    const ItemResult& it = item(QString::fromLatin1(row.booklet), QString::fromLatin1(row.field));
    EXPECT_EQ(it.key, QString::fromLatin1(row.key));
    expectNear(it.difficulty, row.difficulty, "difficulty");
    expectNear(it.discrimination, row.discrimination, "discrimination");
    EXPECT_EQ(it.flagged, row.flagged);
  }
  const ItemResult& q3 = item(QStringLiteral("A"), QStringLiteral("Q3"));
  const QList<QPair<QChar, int>> choices = {{u'A', 0}, {u'B', 0}, {u'C', 2}, {u'D', 0}, {u'E', 1}};
  EXPECT_EQ(q3.choices, choices);
  EXPECT_EQ(q3.blank, 1);
  EXPECT_EQ(item(QStringLiteral("A"), QStringLiteral("Q2")).doubled, 1);
  EXPECT_EQ(results.items.size(), 12);
}

// Number right per candidate, population variance (divided by N):
// A total T=(3,2,1,2): mean 2, var 18/4-4=.5, sd .707107;
//   p = .75 .75 .5 (Q4 cancelled), sum pq = .1875+.1875+.25 = .625;
//   KR-20 = 3/2 (1 - .625/.5) = -.375.
// A S1 (Q1,Q2) = (2,2,1,1): mean 1.5, var .25, sd .5; sum pq .375;
//   KR-20 = 2 (1 - .375/.25) = -1.
// A S2 (Q3; Q4 cancelled) = (1,0,0,1): mean .5, sd .5; one scored question: no KR-20.
// B total T=(4,3,1): mean 8/3, var 26/3-64/9=14/9, sd 1.247219;
//   sum pq = 2/9+0+2/9+2/9 = 2/3; KR-20 = 4/3 (1 - (2/3)/(14/9)) = 32/42 = .761905.
// B S1 = (2,2,1): mean 5/3, var 3-25/9=2/9, sd .471405; sum pq 2/9; KR-20 = 0.
// B S2 = (2,1,0): mean 1, var 2/3, sd .816497; sum pq 4/9; KR-20 = 2 (1 - 2/3) = .666667.
// C: nobody: count 0 and no statistics.
TEST_F(HandWorkedTable, TestsCarryMeanSdAndKr20) {
  struct Row {
    const char* booklet;
    const char* section;
    int count;
    std::optional<double> mean, sd, kr20;
  };
  const Row rows[] = {
      {"A", "total", 4, 2.0, 0.707107, -0.375},
      {"A", "S1", 4, 1.5, 0.5, -1.0},
      {"A", "S2", 4, 0.5, 0.5, std::nullopt},
      {"B", "total", 3, 8.0 / 3, 1.247219, 32.0 / 42},
      {"B", "S1", 3, 5.0 / 3, 0.471405, 0.0},
      {"B", "S2", 3, 1.0, 0.816497, 2.0 / 3},
      {"C", "total", 0, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.booklet) + " " + row.section);
    const TestResult& t = test(QString::fromLatin1(row.booklet), QString::fromLatin1(row.section));
    EXPECT_EQ(t.count, row.count);
    expectNear(t.mean, row.mean, "mean");
    expectNear(t.sd, row.sd, "sd");
    expectNear(t.kr20, row.kr20, "kr20");
  }
  EXPECT_EQ(results.tests.size(), 9);
}

// Score histograms, 2 points a question. The highest score of a section is
// the most questions a booklet scores there: S1 2 (every booklet), S2 2 (B
// and C; A's Q4 is cancelled), total 4. A bin is one question's 2 points
// (a section has far fewer than 20 questions).
//   S1 scores 4 4 2 1.5 4 4 1.5: [0,2) 1.5 1.5; [2,4] 2 4 4 4 4.
//   S2 scores 2 -.5 0 2 4 1.5 -.5 (record 6: one right, one wrong, net
//     .75): the lowest, -.5, takes the bins down to -2: [-2,0) -.5 -.5;
//     [0,2) 0 1.5; [2,4] 2 2 4.
//   total 6 3.5 2 3.5 8 5.5 1: [0,2) 1; [2,4) 3.5 2 3.5; [4,6) 5.5; [6,8] 6 8.
TEST_F(HandWorkedTable, HistogramsBinTheScoresUpToTheHighestPossible) {
  struct Row {
    const char* section;
    double low, width, high;
    QList<int> counts;
  };
  const Row rows[] = {
      {"S1", 0, 2, 4, {2, 5}},
      {"S2", -2, 2, 4, {2, 2, 3}},
      {"total", 0, 2, 8, {1, 3, 1, 2}},
  };
  const QList<ScoreHistogram> histograms = scoreHistograms(results, rules, answerKey);
  ASSERT_EQ(histograms.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const ScoreHistogram& histogram = histograms[static_cast<qsizetype>(i)];
    SCOPED_TRACE(row.section);
    EXPECT_EQ(histogram.section, QString::fromLatin1(row.section));
    EXPECT_DOUBLE_EQ(histogram.low, row.low);
    EXPECT_DOUBLE_EQ(histogram.binWidth, row.width);
    EXPECT_DOUBLE_EQ(histogram.high, row.high);
    EXPECT_EQ(histogram.counts, row.counts);
  }
}

TEST_F(HandWorkedTable, CsvIsUtf8WithMarkHeaderAndOneRowPerCandidate) {
  const QByteArray csv = resultsCsv(results);
  const QByteArray header =
      "\xEF\xBB\xBFrecord,id,booklet,right,wrong,blank,double,net,score,"
      "S1 right,S1 wrong,S1 blank,S1 double,S1 net,S1 score,"
      "S2 right,S2 wrong,S2 blank,S2 double,S2 net,S2 score\r\n";
  ASSERT_TRUE(csv.startsWith(header)) << csv.left(300).toStdString();
  const QList<QByteArray> lines = csv.mid(header.size()).split('\n');
  ASSERT_EQ(lines.size(), 8);  // seven rows and the empty text after the last line end
  EXPECT_EQ(lines[1], "2,0002,A,2,1,0,0,1.75,3.5,2,0,0,0,2,4,0,1,0,0,-0.25,-0.5\r");
  EXPECT_EQ(lines[6], "7,0007,B,1,2,1,0,0.5,1,1,1,0,0,0.75,1.5,0,1,1,0,-0.25,-0.5\r");
}

TEST_F(HandWorkedTable, JsonUsesTheDocumentedNamesAndNullForMissingStatistics) {
  const QJsonObject json = resultsJson(results);
  const QJsonObject candidate = json.value(QStringLiteral("candidates")).toArray().at(2).toObject();
  EXPECT_EQ(candidate.value(QStringLiteral("record")).toInt(), 3);
  EXPECT_EQ(candidate.value(QStringLiteral("double")).toInt(), 1);
  EXPECT_EQ(candidate.value(QStringLiteral("sections")).toObject().value(QStringLiteral("S1")).toObject().value(
                QStringLiteral("double")).toInt(),
            1);
  const QJsonObject cancelled = json.value(QStringLiteral("items")).toArray().at(3).toObject();
  EXPECT_EQ(cancelled.value(QStringLiteral("field")).toString(), QStringLiteral("Q4"));
  EXPECT_TRUE(cancelled.value(QStringLiteral("difficulty")).isNull());
  EXPECT_TRUE(cancelled.value(QStringLiteral("discrimination")).isNull());
  EXPECT_EQ(cancelled.value(QStringLiteral("choices")).toObject().value(QStringLiteral("D")).toInt(), 1);
  const QJsonObject nobody = json.value(QStringLiteral("tests")).toArray().last().toObject();
  EXPECT_EQ(nobody.value(QStringLiteral("booklet")).toString(), QStringLiteral("C"));
  EXPECT_EQ(nobody.value(QStringLiteral("section")).toString(), QStringLiteral("total"));
  EXPECT_TRUE(nobody.value(QStringLiteral("kr20")).isNull());
  EXPECT_TRUE(nobody.value(QStringLiteral("mean")).isNull());
}

// A reading with a separator writes the same values between ";": read with
// the scoring file's separator, the table scores the same.
TEST_F(HandWorkedTable, SeparatedRecordsScoreAsFixedWidthOnes) {
  QByteArray separated;
  for (const QByteArray& line : QByteArray(kData).split('\n')) {
    if (line.isEmpty()) continue;
    separated += line.left(4) + ';' + line.mid(4, 1);
    for (int q = 0; q < 4; ++q) separated += ';' + line.mid(5 + q, 1);
    separated += "\r\n";
  }
  Rules withSeparator = rules;
  withSeparator.separator = QStringLiteral(";");
  QString error;
  const auto sheets = readAnswerSheets(separated, layout, withSeparator, QStringLiteral("data"), &error);
  ASSERT_TRUE(sheets) << error.toStdString();
  const auto fixed = readAnswerSheets(QByteArray(kData), layout, rules, QStringLiteral("data"), &error);
  ASSERT_TRUE(fixed);
  ASSERT_EQ(sheets->size(), fixed->size());
  for (qsizetype i = 0; i < sheets->size(); ++i) {
    EXPECT_EQ((*sheets)[i].id, (*fixed)[i].id);
    EXPECT_EQ((*sheets)[i].booklet, (*fixed)[i].booklet);
    EXPECT_EQ((*sheets)[i].responses, (*fixed)[i].responses) << "record " << i + 1;
  }
  EXPECT_FALSE(readAnswerSheets("0001;A;A;B;C\r\n", layout, withSeparator, QStringLiteral("data"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("record 1 (line 1): 5 values where the layout writes 6"))) << error.toStdString();
}

}  // namespace
