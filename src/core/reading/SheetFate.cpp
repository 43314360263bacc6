/*
 * Maps each sheet fate to the RunCounters member it is tallied in, returned as a member pointer
 * that callers apply to a run's own counters.
 */
#include "reading/SheetFate.h"

#include "reading/RunViews.h"

std::int32_t RunCounters::*tallyOf(SheetFate fate) {
  switch (fate) {
    case SheetFate::Saved:
      return &RunCounters::RunSavedCount;
    case SheetFate::Rejected:
      return &RunCounters::RunRejectedCount;
    // Both drop fates share the dropped tally.
    case SheetFate::Dropped:
    case SheetFate::DroppedNextAtOnce:
      return &RunCounters::RunDroppedCount;
    case SheetFate::SkippedAtFault:
      return &RunCounters::RunSkippedCount;
    case SheetFate::Unwritten:
      return &RunCounters::RunUnwrittenCount;
  }
  return &RunCounters::RunDroppedCount;
}
