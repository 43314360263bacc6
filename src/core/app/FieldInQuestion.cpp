/*
 * Selects a field's positions by unit and sorts them darkest first; the unit count is one more
 * than the highest unit index.
 */
#include "app/FieldInQuestion.h"

#include <algorithm>

QList<FieldInQuestion::Position> FieldInQuestion::darkestFirst(int unit) const {
  QList<Position> result;
  for (const Position& position : positions)
    if (position.unit == unit) result.append(position);
  // A stable sort keeps positions of equal darkness in their reading order.
  std::stable_sort(result.begin(), result.end(),
                   [](const Position& a, const Position& b) { return a.darkness > b.darkness; });
  return result;
}

int FieldInQuestion::unitCount() const {
  int count = 0;
  // For example, units 0 and 3 give 4, and no positions give 0.
  for (const Position& position : positions) count = std::max(count, position.unit + 1);
  return count;
}
