#pragma once

#include <cstdint>

struct RunCounters;

/// What became of one sheet fed in a reading run. Every sheet fed has
/// exactly one fate; the run's tallies, its summary and its observers all
/// read it. A feed that only finds the hopper empty feeds no sheet.
enum class SheetFate {
  Saved,     ///< its record went to the data file
  Rejected,  ///< a window check failed; its line went to the error file
  /// Read but neither saved nor rejected: a barcode of zeros, the operator's
  /// "do not save", a wrong line count or a timing-mark error that drops
  /// it, or a run left for want of an answer while it was in hand.
  Dropped,
  /// Not saved at the range question; the next cycle starts at once,
  /// outside the sheet limit.
  DroppedNextAtOnce,
  /// Ejected unread at a reader fault; the next cycle starts at once,
  /// outside the sheet limit (or the run ends, as the operator chose).
  SkippedAtFault,
  /// Its record or error line could not be written; the run ends.
  Unwritten,
};

/// Whether the cycle of a sheet with this fate counts towards the sheet
/// limit.
constexpr bool countsTowardSheetLimit(SheetFate fate) {
  return fate != SheetFate::DroppedNextAtOnce && fate != SheetFate::SkippedAtFault;
}

/// The run's tally a sheet with this fate is counted in.
std::int32_t RunCounters::*tallyOf(SheetFate fate);
