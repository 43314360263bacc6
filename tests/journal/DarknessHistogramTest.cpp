/*
 * Checks DarknessHistogram's two judgements against hand-built histograms: the count of values
 * near the threshold, and the threshold it suggests, if any. Each case sets a threshold and some
 * bins, then compares nearThreshold() and suggestedThreshold() with the expected count and
 * optional level.
 */
#include "journal/DarknessHistogram.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// Builds a histogram from a threshold and (level, count) pairs. If a level is listed twice, the
// later count replaces the earlier one. Levels not listed keep whatever a default-constructed
// histogram holds.
DarknessHistogram histogramOf(int threshold, std::initializer_list<std::pair<int, int>> bins) {
  DarknessHistogram histogram;
  histogram.threshold = threshold;
  for (const auto& [value, count] : bins) histogram.counts[value] = count;
  return histogram;
}

// Worked example from the table: the "at the threshold and one above it" case has threshold 8,
// count 2 at level 8 and count 3 at level 9, so its expected near count is 2 + 3 = 5. An expected
// std::nullopt means no threshold should be suggested.
TEST(DarknessHistogram, NearAndSuggestedThresholdsAreJudgedOnTheScaleInUse) {
  const struct {
    const char* name;
    DarknessHistogram histogram;
    std::int64_t near;
    std::optional<int> suggested;
  } cases[] = {
      {"no values", histogramOf(8, {}), 0, std::nullopt},
      {"every value in one bin", histogramOf(8, {{0, 500}}), 0, std::nullopt},
      {"paper and clean marks: the middle of the empty band", histogramOf(8, {{0, 900}, {12, 40}, {15, 9}}),
       0, 6},
      {"marks in every level: they overlap",
       histogramOf(
           8, {{0, 90}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 3}, {8, 4}, {9, 5}, {10, 6}}),
       9, std::nullopt},
      {"a stray value splits the band: the piece nearer the threshold",
       histogramOf(8, {{0, 90}, {6, 1}, {12, 20}}), 0, 9},
      {"a band two levels wide is not well apart",
       histogramOf(8, {{0, 90}, {1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {9, 20}, {10, 9}}), 20,
       std::nullopt},
      {"the widest of two bands", histogramOf(8, {{0, 90}, {4, 3}, {9, 5}, {15, 20}}), 5, 12},
      {"of two bands as wide, the nearer the threshold used",
       histogramOf(10, {{0, 90}, {4, 3}, {8, 5}, {12, 20}}), 0, 10},
      {"at the threshold and one above it are near",
       histogramOf(8, {{0, 9}, {7, 1}, {8, 2}, {9, 3}, {10, 4}}), 5, 3},
      {"values beyond the reader's scale: 256 levels",
       histogramOf(128, {{0, 90}, {120, 2}, {140, 3}, {250, 20}}), 5, 60},
      {"a threshold beyond every value", histogramOf(300, {{0, 90}, {12, 4}}), 0, std::nullopt},
  };
  for (const auto& c : cases) {
    // Labels any failure below with the case name, since every case runs in this one test.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.histogram.nearThreshold(), c.near);
    EXPECT_EQ(c.histogram.suggestedThreshold(), c.suggested);
  }
}

}  // namespace
