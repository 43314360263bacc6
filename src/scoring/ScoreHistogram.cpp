#include "scoring/ScoreHistogram.h"

#include <algorithm>
#include <cmath>

namespace scoring {
namespace {

constexpr int kMostBins = 20;

/// The most questions any booklet scores among `questions`.
int mostScored(const AnswerKey& key, const QList<int>& questions) {
  int most = 0;
  for (const BookletKey& booklet : key.booklets) {
    int scored = 0;
    for (const int q : questions)
      if (!booklet.accepted.value(q).isEmpty()) ++scored;
    most = std::max(most, scored);
  }
  return most;
}

ScoreHistogram histogramOf(const QString& section, const QList<double>& scores, int questions, double points) {
  ScoreHistogram histogram;
  histogram.section = section;
  histogram.high = questions * points;
  double lowest = 0;
  for (const double score : scores) lowest = std::min(lowest, score);
  // A bin is a whole number of questions' points, so that a bar never
  // splits the scores a single question separates.
  const double questionsAcross = std::ceil((histogram.high - lowest) / points - 1e-9);
  const double questionsPerBin = std::max(1.0, std::ceil(questionsAcross / kMostBins - 1e-9));
  histogram.binWidth = questionsPerBin * points;
  histogram.low = lowest < 0 ? std::floor(lowest / histogram.binWidth + 1e-9) * histogram.binWidth : 0.0;
  // Flooring the low end can add a bin to the twenty.
  const double binsAcross = std::ceil((histogram.high - histogram.low) / histogram.binWidth - 1e-9);
  const int bins = static_cast<int>(std::clamp(binsAcross, 1.0, kMostBins + 1.0));
  histogram.counts = QList<int>(bins, 0);
  for (const double score : scores) {
    const double bin = std::floor((score - histogram.low) / histogram.binWidth + 1e-9);
    ++histogram.counts[static_cast<int>(std::clamp(bin, 0.0, bins - 1.0))];
  }
  return histogram;
}

}  // namespace

QList<ScoreHistogram> scoreHistograms(const Results& results, const Rules& rules, const AnswerKey& key) {
  // Points of zero or less are refused with the scoring file; a histogram
  // still needs a width.
  const double points = rules.pointsPerQuestion > 0 ? rules.pointsPerQuestion : 1.0;
  QList<ScoreHistogram> histograms;
  for (qsizetype s = 0; s < rules.sections.size(); ++s) {
    QList<double> scores;
    scores.reserve(results.candidates.size());
    for (const CandidateResult& candidate : results.candidates) scores.append(candidate.sections.value(s).score);
    histograms.append(
        histogramOf(rules.sections[s].name, scores, mostScored(key, rules.sections[s].questions), points));
  }
  QList<int> all;
  for (int q = 0; q < rules.questionFields.size(); ++q) all.append(q);
  QList<double> totals;
  totals.reserve(results.candidates.size());
  for (const CandidateResult& candidate : results.candidates) totals.append(candidate.total.score);
  histograms.append(histogramOf(QStringLiteral("total"), totals, mostScored(key, all), points));
  return histograms;
}

}  // namespace scoring
