#pragma once

#include "journal/RecordedRun.h"
#include "sim/SheetSource.h"

#include <QList>

#include <algorithm>
#include <optional>

/// The sheets of a recorded run, given again in the order they were fed, so
/// that a simulated reader reports for each what the reader reported then.
/// It knows which recorded sheet it gave last, so that what the run says or
/// asks about the sheet in hand can be set beside the record.
class JournalSheetSource : public SheetSource {
 public:
  /// `sheets` must outlive the source.
  explicit JournalSheetSource(const QList<RecordedSheet>& sheets) : m_sheets(sheets) {}

  std::optional<DeckSheet> next() override;
  std::optional<int> remaining() const override;

  /// The place in the list of the sheet given last; nothing before the
  /// first feed and once the sheets are used up.
  std::optional<qsizetype> current() const;
  /// True until the run's first feed: what is asked then is the run's start.
  bool beforeFirstFeed() const { return m_next == 0; }
  /// True once a feed found no sheet left.
  bool usedUp() const { return m_next > m_sheets.size(); }
  /// How many sheets were given.
  qsizetype given() const { return std::min(m_next, m_sheets.size()); }

 private:
  const QList<RecordedSheet>& m_sheets;
  /// The next sheet's place; one past the end once a feed found none.
  qsizetype m_next = 0;
};
