#pragma once

#include "scoring/AnswerKey.h"
#include "scoring/ScoreResults.h"
#include "scoring/ScoringRules.h"

#include "layout/LayoutTable.h"

#include <QStringView>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace scoring {

/// A wrong choice marked more often than the key's choices together: the
/// sign of a question that may be mis-keyed.
struct WrongChoiceAboveKey {
  QChar choice;
  int count = 0;
  /// How often the key's choices were marked: the candidates right.
  int keyCount = 0;
};

/// The most marked wrong choice of a scored question when it beats the key;
/// nothing otherwise, and for a cancelled question.
std::optional<WrongChoiceAboveKey> wrongChoiceAboveKey(const ItemResult& item);

/// Gathers the sums the item and test statistics need, one candidate at a
/// time, so that a hundred thousand sheets are never held twice; integer
/// sums keep "does not vary" exact.
class ItemAnalysis {
 public:
  ItemAnalysis(const AnswerKey& key, const Rules& rules);

  /// One candidate of the key's booklet `bookletIndex`: the responses, 1
  /// per question answered right (0 otherwise), and the number right per
  /// section and in total.
  void add(int bookletIndex, QStringView responses, const std::vector<std::uint8_t>& right,
           const QList<Counts>& sections, int totalRight);

  /// The items and tests, per booklet in key order.
  void finish(const LayoutTable& layout, Results& results) const;

 private:
  struct Question {
    std::int64_t right = 0;
    std::int64_t rightTimesTotal = 0;
    int blank = 0;
    int doubled = 0;
    std::array<int, 256> latin1 = {};
    std::map<char16_t, int> others;
  };
  struct Booklet {
    std::int64_t count = 0;
    std::vector<Question> questions;
    // Per section, then the total: sums of the number right and of its square.
    std::vector<std::int64_t> sum;
    std::vector<std::int64_t> sumOfSquares;
  };

  void finishItems(const LayoutTable& layout, const BookletKey& key, const Booklet& booklet, Results& results) const;
  void finishTests(const BookletKey& key, const Booklet& booklet, Results& results) const;

  const AnswerKey& m_key;
  const Rules& m_rules;
  std::vector<Booklet> m_booklets;
};

}  // namespace scoring
