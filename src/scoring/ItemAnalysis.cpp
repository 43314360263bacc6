/*
 * Collects per-booklet sums in add, one candidate at a time, and turns them into item and test
 * statistics in finish. For each question it counts right answers, blanks, double marks and each
 * character marked, and sums the total number right over those who got it right. For each section
 * and the total it sums the number right and its square. Variances and covariances are kept as
 * integers scaled by N squared, so a zero variance is detected exactly before any division.
 */
#include "scoring/ItemAnalysis.h"

#include "scoring/AnswerSheet.h"

#include <cmath>

namespace scoring {

namespace {

// N^2 times the population variance of a sum over N values, exact.
std::int64_t scaledVariance(std::int64_t count, std::int64_t sum, std::int64_t sumOfSquares) {
  // Example: values 1, 0, 1 give 3*2 - 2*2 = 2, which is 9 times the variance 2/9.
  return count * sumOfSquares - sum * sum;
}

}  // namespace

// Every accepted choice adds to keyCount. Among wrong choices the first with the highest count in
// item.choices order wins, because ties do not replace it. Example: key A, choices A:10, B:12,
// C:12 returns B with 12 against 10.
std::optional<WrongChoiceAboveKey> wrongChoiceAboveKey(const ItemResult& item) {
  if (item.key.isEmpty()) return std::nullopt;
  WrongChoiceAboveKey strongest;
  bool anyWrong = false;
  for (const auto& [choice, count] : item.choices) {
    if (item.key.contains(choice)) {
      strongest.keyCount += count;
    } else if (!anyWrong || count > strongest.count) {
      strongest.choice = choice;
      strongest.count = count;
      anyWrong = true;
    }
  }
  // An equal count does not flag; the wrong choice must be strictly more often marked.
  if (!anyWrong || strongest.count <= strongest.keyCount) return std::nullopt;
  return strongest;
}

ItemAnalysis::ItemAnalysis(const AnswerKey& key, const Rules& rules) : m_key(key), m_rules(rules) {
  const std::size_t questionCount = static_cast<std::size_t>(rules.questionFields.size());
  // The extra slot, last, holds the total number right.
  const std::size_t testCount = static_cast<std::size_t>(rules.sections.size()) + 1;
  m_booklets.resize(static_cast<std::size_t>(key.booklets.size()));
  for (Booklet& booklet : m_booklets) {
    booklet.questions.resize(questionCount);
    booklet.sum.assign(testCount, 0);
    booklet.sumOfSquares.assign(testCount, 0);
  }
}

// bookletIndex must index the key's booklets. responses and right must have an entry for every
// question of the rules.
void ItemAnalysis::add(int bookletIndex, QStringView responses, const std::vector<std::uint8_t>& right,
                       const QList<Counts>& sections, int totalRight) {
  Booklet& booklet = m_booklets[static_cast<std::size_t>(bookletIndex)];
  ++booklet.count;
  for (std::size_t q = 0; q < booklet.questions.size(); ++q) {
    Question& question = booklet.questions[q];
    const char16_t response = responses[static_cast<qsizetype>(q)].unicode();
    // rightTimesTotal is the sum of x times T, which the rest-score correlation needs.
    if (right[q]) {
      ++question.right;
      question.rightTimesTotal += totalRight;
    }
    if (response == kBlankResponse) ++question.blank;
    else if (response == kDoubleResponse) ++question.doubled;
    else if (response < 256) ++question.latin1[response];
    else ++question.others[response];
  }
  for (std::size_t s = 0; s < booklet.sum.size(); ++s) {
    // Slots past the given sections, including the last one, take totalRight.
    const std::int64_t value = s < static_cast<std::size_t>(sections.size()) ? sections[static_cast<qsizetype>(s)].right : totalRight;
    booklet.sum[s] += value;
    booklet.sumOfSquares[s] += value * value;
  }
}

// All items are built before any tests, so results.items and results.tests each stay grouped by
// booklet in key order.
void ItemAnalysis::finish(const LayoutTable& layout, Results& results) const {
  for (qsizetype b = 0; b < m_key.booklets.size(); ++b) {
    finishItems(layout, m_key.booklets[b], m_booklets[static_cast<std::size_t>(b)], results);
  }
  for (qsizetype b = 0; b < m_key.booklets.size(); ++b) {
    finishTests(m_key.booklets[b], m_booklets[static_cast<std::size_t>(b)], results);
  }
}

void ItemAnalysis::finishItems(const LayoutTable& layout, const BookletKey& key, const Booklet& booklet,
                               Results& results) const {
  const std::int64_t n = booklet.count;
  // The last slot of sum holds the total.
  const std::size_t total = booklet.sum.size() - 1;
  const std::int64_t sumTotal = booklet.sum[total];
  const std::int64_t sumTotalSquares = booklet.sumOfSquares[total];
  for (std::size_t q = 0; q < booklet.questions.size(); ++q) {
    const Question& question = booklet.questions[q];
    const qsizetype position = static_cast<qsizetype>(q);
    const int fieldIndex = m_rules.questionFields[position];
    ItemResult item;
    item.booklet = key.booklet;
    item.question = static_cast<int>(q);
    item.field = fieldName(layout, fieldIndex);
    item.key = key.accepted[position];
    item.blank = question.blank;
    item.doubled = question.doubled;

    // The alphabet's choices first, in its order, even when nobody chose them.
    const QString alphabet = layout.field(fieldIndex).FieldAlphabet;
    std::array<bool, 256> listed = {};
    for (const QChar choice : alphabet) {
      if (choice.unicode() < 256) {
        // A character repeated in the alphabet is listed once.
        if (listed[choice.unicode()]) continue;
        listed[choice.unicode()] = true;
        item.choices.append({choice, question.latin1[choice.unicode()]});
      } else {
        const auto found = question.others.find(choice.unicode());
        item.choices.append({choice, found == question.others.end() ? 0 : found->second});
      }
    }
    // Characters read but not in the alphabet follow in code order, first those below 256 and then
    // the map's ascending ones.
    for (int c = 0; c < 256; ++c)
      if (!listed[static_cast<std::size_t>(c)] && question.latin1[static_cast<std::size_t>(c)] > 0)
        item.choices.append({QChar(c), question.latin1[static_cast<std::size_t>(c)]});
    for (const auto& [character, count] : question.others)
      if (!alphabet.contains(QChar(character))) item.choices.append({QChar(character), count});

    const bool scored = !item.key.isEmpty();
    // Cancelled questions and booklets nobody took keep difficulty, discrimination and flagged
    // unset.
    if (scored && n > 0) {
      const double count = static_cast<double>(n);
      item.difficulty = static_cast<double>(question.right) / count;
      // The rest score R = T - x, with x the 0/1 item score and T the
      // number right; x^2 = x. Sums scaled by N^2 stay integers.
      const std::int64_t sumX = question.right;
      const std::int64_t sumRest = sumTotal - sumX;
      // The sum of R squared equals the sum of (T - x) squared, which expands to the sum of T
      // squared, minus twice the sum of xT, plus the sum of x. Example: T = 3, 1, 2 and x = 1, 0,
      // 1 give varX = 2, varRest = 2 and covariance = 1, so discrimination is 0.5.
      const std::int64_t sumRestSquares = sumTotalSquares - 2 * question.rightTimesTotal + sumX;
      const std::int64_t sumXRest = question.rightTimesTotal - sumX;
      const std::int64_t varX = scaledVariance(n, sumX, sumX);
      const std::int64_t varRest = scaledVariance(n, sumRest, sumRestSquares);
      const std::int64_t covariance = n * sumXRest - sumX * sumRest;
      // If either side has zero variance, discrimination stays unset instead of dividing by zero.
      if (varX > 0 && varRest > 0)
        item.discrimination =
            static_cast<double>(covariance) / std::sqrt(static_cast<double>(varX) * static_cast<double>(varRest));

      // wrongChoiceAboveKey reads item.choices, so the choices must be filled before this line.
      item.flagged = (item.discrimination && *item.discrimination < 0) || wrongChoiceAboveKey(item);
    }
    results.items.append(item);
  }
}

void ItemAnalysis::finishTests(const BookletKey& key, const Booklet& booklet, Results& results) const {
  const std::int64_t n = booklet.count;
  for (std::size_t s = 0; s < booklet.sum.size(); ++s) {
    const bool isTotal = s + 1 == booklet.sum.size();
    TestResult test;
    test.booklet = key.booklet;
    test.section = isTotal ? QStringLiteral("total") : m_rules.sections[static_cast<qsizetype>(s)].name;
    test.count = static_cast<int>(n);
    if (n > 0) {
      const double count = static_cast<double>(n);
      const std::int64_t scaled = scaledVariance(n, booklet.sum[s], booklet.sumOfSquares[s]);
      // Dividing by N squared undoes the scaling, which gives the population variance.
      const double variance = static_cast<double>(scaled) / (count * count);
      test.mean = static_cast<double>(booklet.sum[s]) / count;
      test.sd = std::sqrt(variance);

      QList<int> questions;
      if (isTotal) {
        for (int q = 0; q < m_rules.questionFields.size(); ++q) questions.append(q);
      } else {
        questions = m_rules.sections[static_cast<qsizetype>(s)].questions;
      }
      int scoredCount = 0;
      double sumPQ = 0;
      for (const int q : questions) {
        // Cancelled questions count neither in k nor in the sum of pq.
        if (key.accepted[q].isEmpty()) continue;
        ++scoredCount;
        const double p = static_cast<double>(booklet.questions[static_cast<std::size_t>(q)].right) / count;
        sumPQ += p * (1 - p);
      }
      // Example: two scored questions with p = 0.5 each, and totals 2 and 0, give variance 1 and
      // KR-20 = 2 * (1 - 0.5) = 1.
      if (scoredCount >= 2 && scaled > 0) {
        const double k = scoredCount;
        test.kr20 = k / (k - 1) * (1 - sumPQ / variance);
      }
    }
    results.tests.append(test);
  }
}

}  // namespace scoring
