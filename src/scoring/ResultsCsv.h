#pragma once

#include "scoring/ScoreResults.h"

#include <QByteArray>

namespace scoring {

/// The candidates' results as CSV for spreadsheets: UTF-8 with a byte-order
/// mark, a header row, commas between values, CR LF line ends, a point for
/// decimals; one row per candidate in record order: record, id, booklet,
/// right, wrong, blank, double, net, score, then the same six values per
/// section headed "SECTION right" and so on.
QByteArray resultsCsv(const Results& results);

}  // namespace scoring
