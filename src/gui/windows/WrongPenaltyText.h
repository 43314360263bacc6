#pragma once

#include <QString>

#include <optional>

/// The wrong-answer penalty as the operator types it: empty for the scoring
/// file's own, else a number of at least 0 with a point or a comma
/// ("0.25", "0,25") or a fraction ("1/3").
struct WrongPenaltyText {
  bool valid = false;
  /// Nothing: the scoring file's penalty (0 without one).
  std::optional<double> penalty;
};

WrongPenaltyText readWrongPenalty(const QString& text);
