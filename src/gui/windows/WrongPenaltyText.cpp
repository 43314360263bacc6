/*
 * Reads the typed wrong-answer penalty: empty means none given, a decimal may use a comma, a
 * fraction such as 1/3 is divided out, and negative or unreadable text is rejected.
 */
#include "windows/WrongPenaltyText.h"

#include <cmath>

namespace {

std::optional<double> number(QString text) {
  // The comma becomes a point, so "0,25" reads as 0.25.
  text = text.trimmed().replace(u',', u'.');
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

WrongPenaltyText readWrongPenalty(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {true, std::nullopt};
  std::optional<double> value;
  const qsizetype slash = trimmed.indexOf(u'/');
  if (slash < 0) {
    value = number(trimmed);
  } else {
    const std::optional<double> over = number(trimmed.left(slash));
    const std::optional<double> under = number(trimmed.mid(slash + 1));
    // A zero or negative denominator leaves no value, so "1/0" is rejected; "1/3" gives about
    // 0.333.
    if (over && under && *under > 0) value = *over / *under;
  }
  if (!value || *value < 0) return {false, std::nullopt};
  return {true, *value};
}
