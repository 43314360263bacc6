/*
 * Gives a recorded run's sheets to the simulated reader one at a time, in recorded order, and
 * tells which place was given last.
 */
#include "journal/JournalSheetSource.h"

std::optional<DeckSheet> JournalSheetSource::next() {
  if (m_next >= m_sheets.size()) {
    // Moving past size marks a call after the last sheet, which current() treats as used up.
    m_next = m_sheets.size() + 1;
    return std::nullopt;
  }
  return m_sheets[m_next++].sheet;
}

std::optional<int> JournalSheetSource::remaining() const {
  return static_cast<int>(m_sheets.size() - given());
}

std::optional<qsizetype> JournalSheetSource::current() const {
  if (m_next == 0 || usedUp()) return std::nullopt;
  return m_next - 1;
}
