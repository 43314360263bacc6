#pragma once

#include "scoring/ScoreResults.h"

#include <QString>
#include <QStringList>

class QTableWidget;

// The scoring window's tables, filled from a scoring's results. Figures
// are written as the report writes them and sort as numbers; a statistic
// that does not exist shows as a dash. The sortable tables start sorted by
// their first column.

/// The booklet types in key-file order.
QStringList scoredBooklets(const scoring::Results& results);

/// The questions of one booklet: field, key, difficulty, discrimination,
/// how often each choice was marked, blanks, double marks and why a
/// flagged question is flagged (its row tinted). Column 0 holds the
/// question's index in results.items under kItemIndexRole.
void fillQuestionTable(QTableWidget& table, const scoring::Results& results, const QString& booklet,
                       int languageIndex);
inline constexpr int kItemIndexRole = 0x0100 + 7;  // Qt::UserRole + 7

/// One row per booklet and section: candidates, mean, sd and KR-20.
void fillFigureTable(QTableWidget& table, const scoring::Results& results, int languageIndex);
