#pragma once

#include "scoring/AnswerKey.h"
#include "scoring/ScoreResults.h"
#include "scoring/ScoringRules.h"

#include <QList>
#include <QString>

namespace scoring {

/// How the candidates' scores over one section (or the total) spread: equal
/// bins from `low` up to the highest score the section can give.
struct ScoreHistogram {
  /// The section's name, or "total".
  QString section;
  double low = 0;
  double binWidth = 1;
  /// The highest score possible: the most questions any booklet scores in
  /// the section, times the points per question.
  double high = 0;
  /// counts[i] is the number of candidates with low + i * binWidth <= score
  /// < low + (i + 1) * binWidth; the last bin also holds `high`.
  QList<int> counts;
};

/// One histogram per section of the rules, then the total, over every
/// candidate of every booklet. Scores from 0 (or the lowest net a penalty
/// makes) to the highest possible, in bins of a whole number of questions'
/// points each: at most 20 bins, and one more where a negative low end is
/// rounded down to a bin's edge.
QList<ScoreHistogram> scoreHistograms(const Results& results, const Rules& rules, const AnswerKey& key);

}  // namespace scoring
