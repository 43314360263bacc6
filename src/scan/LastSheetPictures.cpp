#include "scan/LastSheetPictures.h"

#include <QMutexLocker>

// One mutex guards the last sheet and its count; put stores the sheet with the count raised by
// one, so the first sheet is number 1.
void LastSheetPictures::put(Page front, std::optional<Page> back) {
  QMutexLocker lock(&m_mutex);
  m_sheet = Sheet{std::move(front), std::move(back), ++m_count};
}

std::optional<LastSheetPictures::Sheet> LastSheetPictures::latest() const {
  QMutexLocker lock(&m_mutex);
  return m_sheet;
}

std::uint64_t LastSheetPictures::latestNumber() const {
  QMutexLocker lock(&m_mutex);
  return m_count;
}
