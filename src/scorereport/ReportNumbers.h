#pragma once

#include <QString>

namespace score_report {

/// A figure as the report writes it: the language's decimal sign (a comma
/// in Turkish), at most `decimals` decimals, trailing zeros dropped.
QString reportNumber(double value, int languageIndex, int decimals = 2);

}  // namespace score_report
