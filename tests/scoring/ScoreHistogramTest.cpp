// Score histograms of many questions: at most 20 bins, each a whole number
// of questions, the highest score in the last bin and a penalty's negative
// scores in bins of their own.

#include "scoring/ScoreHistogram.h"

#include <gtest/gtest.h>

namespace {

using namespace scoring;

TEST(ScoreHistogram, BinsAreWholeQuestionsAndHoldEveryScore) {
  struct Case {
    const char* name;
    int questions;
    double points;
    QList<double> scores;
    double low, width;
    QList<int> counts;  // only the bins named in `at`
    QList<int> at;
    int bins;
  };
  const Case cases[] = {
      // 100 questions in 20 bins of 5; 100 is in the last bin with 99.
      {"100 questions", 100, 1, {0, 4.75, 5, 99, 100}, 0, 5, {2, 1, 2}, {0, 1, 19}, 20},
      // 12.5 points across at 1 a question: 13 bins of one question,
      // from -3 so that -2.5 has a bin.
      {"negative net", 10, 1, {-2.5, 10}, -3, 1, {1, 1}, {0, 12}, 13},
      // 4 points a question, 30 questions: 2 questions (8 points) a bin.
      {"points per question", 30, 4, {0, 7.99, 8, 120}, 0, 8, {2, 1, 1}, {0, 1, 14}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rules rules;
    rules.pointsPerQuestion = c.points;
    AnswerKey key;
    BookletKey booklet;
    for (int q = 0; q < c.questions; ++q) {
      rules.questionFields.append(q + 1);
      booklet.accepted.append(QStringLiteral("A"));
    }
    key.booklets.append(booklet);
    Results results;
    for (const double score : c.scores) {
      CandidateResult candidate;
      candidate.total.score = score;
      results.candidates.append(candidate);
    }
    const QList<ScoreHistogram> histograms = scoreHistograms(results, rules, key);
    ASSERT_EQ(histograms.size(), 1);
    const ScoreHistogram& total = histograms.first();
    EXPECT_DOUBLE_EQ(total.low, c.low);
    EXPECT_DOUBLE_EQ(total.binWidth, c.width);
    ASSERT_EQ(total.counts.size(), c.bins);
    int counted = 0;
    for (const int count : total.counts) counted += count;
    EXPECT_EQ(counted, c.scores.size());
    for (qsizetype i = 0; i < c.at.size(); ++i) EXPECT_EQ(total.counts[c.at[i]], c.counts[i]) << "bin " << c.at[i];
  }
}

}  // namespace
