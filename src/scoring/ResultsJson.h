#pragma once

#include "scoring/ScoreResults.h"

#include <QJsonObject>

namespace scoring {

/// The results as one JSON object: `candidates`, `items` and `tests`, under
/// the names docs/scoring.md gives; a statistic that does not exist is null.
QJsonObject resultsJson(const Results& results);

}  // namespace scoring
