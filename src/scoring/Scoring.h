#pragma once

#include "scoring/AnswerKey.h"
#include "scoring/AnswerSheet.h"
#include "scoring/ScoreResults.h"
#include "scoring/ScoringRules.h"

#include "layout/LayoutTable.h"

#include <QList>
#include <QString>

#include <optional>

namespace scoring {

/// Scores every sheet against the key of its booklet type and analyses the
/// items and tests per booklet type. `layout` gives the fields' names and
/// choices. Nothing, with the reason in `error` naming the record, when a
/// sheet's booklet type has no key.
std::optional<Results> score(const QList<AnswerSheet>& sheets, const AnswerKey& key, const Rules& rules,
                             const LayoutTable& layout, QString* error);

}  // namespace scoring
