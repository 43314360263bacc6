/*
 * Presents scoring results as a flat table model. Three fixed columns (record, identity, booklet)
 * come first, then groups of six figures: one group for the total, then one group for each
 * section. data and headerData both map a column to a group and a figure by division and
 * remainder. showResults replaces the results inside a model reset, so attached views reload
 * completely. kSortRole gives plain numbers for sorting, while DisplayRole gives text formatted
 * for the language.
 */
#include "windows/CandidateTableModel.h"

#include "scorereport/ReportNumbers.h"
#include "scorereport/ScoreTexts.h"

using score_report::ScoreText;
using score_report::scoreText;

namespace {

constexpr int kFixedColumns = 3;  // record, identity, booklet
constexpr int kCountsColumns = 6;

constexpr ScoreText kCountNames[kCountsColumns] = {ScoreText::Right, ScoreText::Wrong, ScoreText::Blank,
                                                   ScoreText::Doubled, ScoreText::Net, ScoreText::Score};

// One of a candidate's six figures; net and score may have decimals.
double figure(const scoring::Counts& counts, int which) {
  // which 0 to 5 follows the order of kCountNames; any other value gives the score.
  switch (which) {
    case 0: return counts.right;
    case 1: return counts.wrong;
    case 2: return counts.blank;
    case 3: return counts.doubled;
    case 4: return counts.net;
    default: return counts.score;
  }
}

}  // namespace

CandidateTableModel::CandidateTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CandidateTableModel::showResults(const scoring::Results& results, int languageIndex) {
  beginResetModel();
  m_results = results;
  m_language = languageIndex;
  endResetModel();
}

// Keeps the current language, so the headers stay in it after clearing.
void CandidateTableModel::clear() { showResults({}, m_language); }

int CandidateTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_results.candidates.size());
}

int CandidateTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || m_results.candidates.isEmpty()) return 0;
  // Example: two sections give 3 + 6 × (1 + 2) = 21 columns. With no candidates there are no
  // columns at all, not even the fixed ones.
  return kFixedColumns + kCountsColumns * (1 + static_cast<int>(m_results.sectionNames.size()));
}

QVariant CandidateTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_results.candidates.size()) return {};
  const scoring::CandidateResult& candidate = m_results.candidates[index.row()];
  const int column = index.column();
  if (column < kFixedColumns) {
    if (role == Qt::TextAlignmentRole && column == 0) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != kSortRole) return {};
    // The sort role gives the number, so record 10 sorts after 9, not before it as the text "10"
    // would.
    if (column == 0) return role == kSortRole ? QVariant(candidate.record) : QVariant(QString::number(candidate.record));
    return column == 1 ? candidate.id : candidate.booklet;
  }
  // Example: column 16 gives (16-3)/6 = 2 and 13%6 = 1, that is, the wrong count of the second
  // section. Group 0 is the total.
  const int group = (column - kFixedColumns) / kCountsColumns;
  const int which = (column - kFixedColumns) % kCountsColumns;
  // A candidate with fewer sections than the header lists gets empty cells for the missing groups.
  if (group > candidate.sections.size()) return {};
  const scoring::Counts& counts = group == 0 ? candidate.total : candidate.sections[group - 1];
  switch (role) {
    case Qt::DisplayRole:
      return score_report::reportNumber(figure(counts, which), m_language);
    case kSortRole:
      return figure(counts, which);
    case Qt::TextAlignmentRole:
      return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant CandidateTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 0) return scoreText(ScoreText::Record, m_language);
  if (section == 1) return scoreText(ScoreText::Identity, m_language);
  if (section == 2) return scoreText(ScoreText::Booklet, m_language);
  // Same column mapping as in data. The group name comes from sectionNames, offset by one for the
  // total.
  const int group = (section - kFixedColumns) / kCountsColumns;
  const int which = (section - kFixedColumns) % kCountsColumns;
  const QString groupName =
      group == 0 ? scoreText(ScoreText::Total, m_language) : m_results.sectionNames.value(group - 1);
  // The group over the figure: the sections' columns look alike otherwise.
  return groupName + u'\n' + scoreText(kCountNames[which], m_language);
}
