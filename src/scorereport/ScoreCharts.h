#pragma once

#include "scoring/ScoreHistogram.h"
#include "scoring/ScoreResults.h"

#include <QList>
#include <QRectF>

class QPainter;

namespace score_report {

// The charts of the scoring report, drawn into any painter: a PDF page, a
// picture or a widget. Each fills `area` (in the painter's units, which are
// taken as points: 1/72 inch) with its title, axes and marks, in the
// painter's font, and leaves the painter as it found it.

/// A histogram of the candidates' scores: bars per bin, the count above
/// each, the score range along the bottom.
void paintScoreHistogram(QPainter& painter, const QRectF& area, const scoring::ScoreHistogram& histogram,
                         int languageIndex);

/// Difficulty (x, 0 to 1) against discrimination (y, -1 to 1) of the scored
/// questions of one booklet: a dot each, flagged questions red and named.
void paintItemMap(QPainter& painter, const QRectF& area, const QString& booklet,
                  const QList<scoring::ItemResult>& items, int languageIndex);

/// One question's choices as bars, the key's bars filled dark, then the
/// blanks and double marks; its field, key, difficulty and discrimination
/// as the title.
void paintChoiceBars(QPainter& painter, const QRectF& area, const scoring::ItemResult& item, int languageIndex);

/// Why a flagged question is flagged, in a language; empty when it is not.
QString flagReason(const scoring::ItemResult& item, int languageIndex);

}  // namespace score_report
