#pragma once

#include "scoring/AnswerSheet.h"
#include "scoring/ScoringRules.h"

#include "layout/LayoutTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace scoring {

/// Reads the records of a data file a reading of `layout` wrote: code page
/// 1254, or UTF-8 for a UTF-8 layout; one record a line, the written
/// fields' values one after the other (fixed widths, or between
/// `rules.separator` when it is set). Returns the answer sheets in record
/// order, or nothing with the reason in `error`, naming `fileLabel` and the
/// record, when a record does not fit the layout. Empty lines are skipped.
std::optional<QList<AnswerSheet>> readAnswerSheets(const QByteArray& bytes, const LayoutTable& layout,
                                                   const Rules& rules, const QString& fileLabel, QString* error);

}  // namespace scoring
