/*
 * Summarises the darkness counts gathered for one field against the threshold its run used.
 * levels() picks the scale, 16 or 256 values, that nearThreshold() and suggestedThreshold()
 * measure their widths on. That makes one reader level one bin on the small scale and sixteen bins
 * on the large one.
 */
#include "journal/DarknessHistogram.h"

#include <cstdlib>

std::int64_t DarknessHistogram::total() const {
  std::int64_t sum = 0;
  for (const std::int64_t count : counts) sum += count;
  return sum;
}

int DarknessHistogram::highest() const {
  for (int value = kBins - 1; value >= 0; --value)
    if (counts[value] > 0) return value;
  return -1;
}

int DarknessHistogram::levels() const {
  constexpr int kReaderLevels = 16;
  // Highest 12 with threshold 8 gives 16; a threshold of 300, or any count above 15, gives 256.
  return highest() < kReaderLevels && threshold < kReaderLevels ? kReaderLevels : kBins;
}

std::int64_t DarknessHistogram::nearThreshold() const {
  // On the 16-level scale level is 1, so threshold 8 sums bins 8 and 9; on 256 it is 16, so bins
  // 250 to 255 of threshold 249 are all kept.
  const int level = levels() / 16;
  std::int64_t near = 0;
  // Marked is above the threshold: the unmarked side ends at it.
  for (int value = threshold - level + 1; value <= threshold + level; ++value)
    if (value >= 0 && value < kBins) near += counts[value];
  return near;
}

std::optional<int> DarknessHistogram::suggestedThreshold() const {
  const int darkest = highest();
  if (darkest < 0) return std::nullopt;
  int lightest = 0;
  while (counts[lightest] == 0) ++lightest;

  // The widest run of empty bins strictly between the lightest and the
  // darkest value: [bestFrom, bestFrom + bestWidth).
  int bestFrom = -1;
  int bestWidth = 0;
  int bestDistance = 0;
  // The inner scan of an empty run always stops by darkest, whose count is above zero, so it never
  // leaves the array.
  for (int value = lightest + 1; value < darkest;) {
    if (counts[value] > 0) {
      ++value;
      continue;
    }
    const int from = value;
    while (counts[value] == 0) ++value;
    const int width = value - from;
    // The lower middle for even widths: a band from 5 of width 4 has middle 6.
    const int middle = from + (width - 1) / 2;
    const int distance = std::abs(middle - threshold);
    // Of equally wide bands the earlier one stays unless a later one is strictly nearer the
    // threshold.
    if (width > bestWidth || (width == bestWidth && distance < bestDistance)) {
      bestFrom = from;
      bestWidth = width;
      bestDistance = distance;
    }
  }
  const int minimumWidth = levels() / 5;  // 3 of 16 levels, 51 of 256
  if (bestFrom < 0 || bestWidth < minimumWidth) return std::nullopt;
  // Counts in 0..2 and 12..15 leave band 3..11, width 9; 9 >= 3 on 16 levels, so 7 is returned.
  return bestFrom + (bestWidth - 1) / 2;
}
