#pragma once

#include <array>
#include <cstdint>
#include <optional>

/// The darkness values read at one field's mark positions over a run's
/// sheets, one bin per darkness value a mark buffer can hold, beside the
/// threshold the run used for the field.
///
/// The reader's scale is 0 (paper) to 15 (black); a buffer byte can hold up
/// to 255, and the figures below are judged on the scale in use: the
/// reader's 16 levels while every value found and the threshold fit in it,
/// all 256 otherwise, one reader level then being 16 values.
struct DarknessHistogram {
  static constexpr int kBins = 256;

  /// How many values had each darkness.
  std::array<std::int64_t, kBins> counts{};
  /// A position is marked where its darkness is above this (it may lie
  /// beyond 255: nothing is marked then).
  int threshold = 0;

  void add(std::uint8_t darkness) { ++counts[darkness]; }

  std::int64_t total() const;
  /// The highest darkness found, -1 when there is none.
  int highest() const;
  /// 16, or 256 when a value or the threshold lies beyond 15.
  int levels() const;

  /// The values one reader level from the threshold's either side: those
  /// a change of one level would move across it (with the reader's scale,
  /// darkness `threshold` and `threshold + 1`).
  std::int64_t nearThreshold() const;

  /// A threshold that splits the values into two groups well apart, or
  /// nothing. The values split where they leave the widest band of
  /// darkness found on no position between the lightest and the darkest
  /// value; "well apart" is a band at least a fifth of the scale wide
  /// (3 of the reader's 16 levels), so that neither group drifting by a
  /// level or two would reach the other. The threshold is the band's
  /// middle (a mark is above it); of bands as wide, the one nearer the
  /// threshold used. No value is ignored as an outlier: a stray value
  /// splits a band, and values in every level leave none.
  std::optional<int> suggestedThreshold() const;
};
