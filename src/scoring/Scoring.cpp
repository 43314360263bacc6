/*
 * Scores answer sheets. Each sheet is matched to the key of its booklet type through a hash from
 * booklet name to key index. Each question's response is then counted as right, wrong, blank or
 * doubled, into the candidate's total and into every section that holds the question. Net and
 * score are derived from those counts with the rules' penalty and points. Each sheet's counts,
 * responses and per-question right flags are passed to one ItemAnalysis, which is finished with
 * the layout and the results after the last sheet. The first sheet with no key for its booklet, or
 * with the wrong number of responses, stops the whole scoring with no results.
 */
#include "scoring/Scoring.h"

#include "scoring/ItemAnalysis.h"

#include <QHash>

#include <vector>

namespace scoring {

namespace {

// Only right and wrong answers enter the net; blanks and doubles take nothing off. Example: 30
// right, 8 wrong, penalty 0.25 and 2 points a question give net 30 - 0.25 * 8 = 28 and score 56.
void finishCounts(Counts& counts, const Rules& rules) {
  counts.net = counts.right - rules.wrongPenalty * counts.wrong;
  counts.score = counts.net * rules.pointsPerQuestion;
}

// Which sections each question belongs to (a question may be in several).
std::vector<std::vector<int>> sectionsOfQuestions(const Rules& rules) {
  // One list per question position, indexed like Rules::questionFields. Section questions are
  // stored as positions, so they index this vector directly. Example: sections A = [0, 1] and B =
  // [1] give question 1 the list [0, 1].
  std::vector<std::vector<int>> sections(static_cast<std::size_t>(rules.questionFields.size()));
  for (qsizetype s = 0; s < rules.sections.size(); ++s)
    for (const int q : rules.sections[s].questions) sections[static_cast<std::size_t>(q)].push_back(static_cast<int>(s));
  return sections;
}

}  // namespace

std::optional<Results> score(const QList<AnswerSheet>& sheets, const AnswerKey& key, const Rules& rules,
                             const LayoutTable& layout, QString* error) {
  // Maps a booklet name to its index in key.booklets; QHash::insert replaces the value, so for a
  // repeated name the later booklet wins.
  QHash<QString, int> bookletIndex;
  for (qsizetype b = 0; b < key.booklets.size(); ++b) bookletIndex.insert(key.booklets[b].booklet, static_cast<int>(b));
  const std::vector<std::vector<int>> sectionsOf = sectionsOfQuestions(rules);
  const qsizetype questionCount = rules.questionFields.size();

  Results results;
  for (const Section& section : rules.sections) results.sectionNames.append(section.name);
  results.candidates.reserve(sheets.size());
  ItemAnalysis analysis(key, rules);
  // Per-question right flags, reused for every sheet. Each question's flag is reset at the top of
  // its loop, so nothing from the previous sheet reaches the analysis.
  std::vector<std::uint8_t> right(static_cast<std::size_t>(questionCount));

  for (const AnswerSheet& sheet : sheets) {
    const auto found = bookletIndex.constFind(sheet.booklet);
    if (found == bookletIndex.cend()) {
      if (error) {
        // A blank booklet value is shown as "(blank)", and the booklet field is named only when
        // the rules have one (index above 0).
        const QString booklet = sheet.booklet.isEmpty() ? QStringLiteral("(blank)") : sheet.booklet;
        *error = QStringLiteral("record %1: the key file has no key for booklet type %2%3")
                     .arg(sheet.record)
                     .arg(booklet, rules.bookletField > 0 ? QStringLiteral(" (field %1)").arg(fieldName(layout, rules.bookletField))
                                                          : QString());
      }
      return std::nullopt;
    }
    // Checked before the loop below indexes responses by question position.
    if (sheet.responses.size() != questionCount) {
      if (error) *error = QStringLiteral("record %1: %2 responses for %3 questions").arg(sheet.record).arg(sheet.responses.size()).arg(questionCount);
      return std::nullopt;
    }
    const BookletKey& bookletKey = key.booklets[*found];
    CandidateResult candidate;
    candidate.record = sheet.record;
    candidate.id = sheet.id;
    candidate.booklet = sheet.booklet;
    candidate.sections.resize(rules.sections.size());
    for (qsizetype q = 0; q < questionCount; ++q) {
      right[static_cast<std::size_t>(q)] = 0;
      const QString& accepted = bookletKey.accepted[q];
      // An empty accepted string cancels the question: it is counted nowhere, not even as blank,
      // and its right flag stays 0.
      if (accepted.isEmpty()) continue;
      const QChar response = sheet.responses[q];
      // A pointer to the Counts member to increment, so the total and each of the question's
      // sections get the same outcome. Any response that is neither blank, doubled nor among the
      // accepted choices counts as wrong. Example: accepted "AB" counts a response of B as right.
      int Counts::*outcome = &Counts::wrong;
      if (response == kBlankResponse) outcome = &Counts::blank;
      else if (response == kDoubleResponse) outcome = &Counts::doubled;
      else if (accepted.contains(response)) outcome = &Counts::right;
      if (outcome == &Counts::right) right[static_cast<std::size_t>(q)] = 1;
      ++(candidate.total.*outcome);
      for (const int s : sectionsOf[static_cast<std::size_t>(q)]) ++(candidate.sections[s].*outcome);
    }
    finishCounts(candidate.total, rules);
    for (Counts& counts : candidate.sections) finishCounts(counts, rules);
    // Passes the key index rather than the booklet name, along with the right-flag vector, whose
    // contents the next sheet overwrites.
    analysis.add(*found, sheet.responses, right, candidate.sections, candidate.total.right);
    results.candidates.append(std::move(candidate));
  }
  analysis.finish(layout, results);
  return results;
}

}  // namespace scoring
