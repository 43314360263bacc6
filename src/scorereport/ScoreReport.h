#pragma once

#include "scoring/ScoringJob.h"

#include <QDateTime>
#include <QString>

namespace score_report {

/// What the report's first page names besides the results.
struct ReportHeading {
  QString dataFile;
  QString keyFile;
  QString layoutFile;
  QDateTime made;
};

/// Writes the scoring report as a PDF at `path`: the figures per booklet
/// and section, a score histogram per section and the total, per booklet
/// the difficulty-discrimination chart with the flagged questions named and
/// listed, and every question's choices. Written whole or not at all;
/// returns the reason it could not be, or an empty string.
QString writeScoreReport(const scoring::ScoredFiles& scored, const ReportHeading& heading, int languageIndex,
                         const QString& path);

}  // namespace score_report
