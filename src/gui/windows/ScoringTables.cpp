/*
 * Fills the scoring window's question and figure tables from scoring results, one new item per
 * cell. startTable empties a table and sizes it before any item goes in. finishTable turns sorting
 * back on only afterwards, so rows do not move while they are being filled. Number cells carry
 * their value under a private sort role, and NumberItem compares those values instead of the text.
 */
#include "windows/ScoringTables.h"

#include "scorereport/ReportNumbers.h"
#include "scorereport/ScoreCharts.h"
#include "scorereport/ScoreTexts.h"
#include "windows/ScoringWindowTexts.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QTableWidget>

#include <optional>

using score_report::ScoreText;
using score_report::scoreText;

namespace {

// A question that may be mis-keyed.
const QColor kFlagged(255, 222, 200);

// Kept one above kItemIndexRole (UserRole + 7), so a cell's sort key and its item index never
// share a role.
constexpr int kSortRole = Qt::UserRole + 8;

// A cell that sorts by the number behind its text, so 9 comes before 33.75
// and a missing figure before every number.
class NumberItem : public QTableWidgetItem {
 public:
  NumberItem(const QString& text, double sortKey) : QTableWidgetItem(text) {
    setData(kSortRole, sortKey);
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant theirs = other.data(kSortRole);
    // Compared with a plain text cell, which has no sort key, Qt's own comparison of the displayed
    // text is used.
    if (!theirs.isValid()) return QTableWidgetItem::operator<(other);
    return data(kSortRole).toDouble() < theirs.toDouble();
  }
};

QTableWidgetItem* textItem(const QString& text) { return new QTableWidgetItem(text); }

// Figures as the report writes them: the language's decimal sign, at most
// two decimals.
QTableWidgetItem* numberItem(double value, int languageIndex) {
  return new NumberItem(score_report::reportNumber(value, languageIndex), value);
}

QTableWidgetItem* numberItem(const std::optional<double>& value, int languageIndex) {
  // The dash sorts as -1e300, below any real figure, so missing statistics gather at the top of an
  // ascending sort.
  if (!value) return new NumberItem(QStringLiteral("—"), -1e300);
  return numberItem(*value, languageIndex);
}

QTableWidgetItem* countItem(int count) { return new NumberItem(QString::number(count), count); }

void startTable(QTableWidget& table, const QStringList& headers, qsizetype rows) {
  // Sorting is switched off first: with it on, each setItem could move the row being filled under
  // the loop's row index.
  table.setSortingEnabled(false);
  table.clearContents();
  table.setColumnCount(static_cast<int>(headers.size()));
  table.setHorizontalHeaderLabels(headers);
  table.setRowCount(static_cast<int>(rows));
}

void finishTable(QTableWidget& table, bool sortable) {
  table.setSortingEnabled(sortable);
  if (sortable) table.sortByColumn(0, Qt::AscendingOrder);
  // After sorting, so the headers' widths hold the sort arrow.
  table.resizeColumnsToContents();
}

// A header on two lines where it explains itself in brackets, so the
// column need not be as wide as the whole text.
QString headerText(QString text) { return text.replace(QStringLiteral(" ("), QStringLiteral("\n(")); }

// Only the literal section name "total" is translated; any other section is shown under its own
// name.
QString sectionName(const QString& section, int languageIndex) {
  return section == u"total" ? scoreText(ScoreText::Total, languageIndex) : section;
}

}  // namespace

// Order of first appearance in results.tests, each booklet once; for tests in booklets A, A, B, A
// the list is A, B.
QStringList scoredBooklets(const scoring::Results& results) {
  QStringList booklets;
  for (const scoring::TestResult& test : results.tests)
    if (!booklets.contains(test.booklet)) booklets.append(test.booklet);
  return booklets;
}

void fillQuestionTable(QTableWidget& table, const scoring::Results& results, const QString& booklet,
                       int languageIndex) {
  const auto text = [languageIndex](ScoreText which) { return scoreText(which, languageIndex); };
  // Every choice any of the booklet's questions was marked with, in the
  // order the questions list them.
  QList<int> rows;
  // Column letters collected without repeats: if one question lists choices A, B and the next
  // lists C, A, the columns are A, B, C.
  QString choices;
  for (int index = 0; index < results.items.size(); ++index) {
    const scoring::ItemResult& item = results.items[index];
    if (item.booklet != booklet) continue;
    rows.append(index);
    for (const auto& choice : item.choices)
      if (!choices.contains(choice.first)) choices.append(choice.first);
  }
  QStringList headers = {text(ScoreText::Question), text(ScoreText::Key), headerText(text(ScoreText::Difficulty)),
                         headerText(text(ScoreText::Discrimination))};
  for (QChar choice : choices) headers.append(QString(choice));
  // With three choices the count columns are 4 to 6, afterChoices is 7, and blanks, doubles and
  // the flag reason sit in 7, 8 and 9.
  const int afterChoices = static_cast<int>(headers.size());
  headers << text(ScoreText::Blank) << text(ScoreText::Doubled)
          << scoringWindowText(ScoringWindowText::FlagColumn, languageIndex);
  // Rows hold only this booklet's questions, so rows maps each table row back to its index in
  // results.items.
  startTable(table, headers, rows.size());
  for (int row = 0; row < rows.size(); ++row) {
    const scoring::ItemResult& item = results.items[rows[row]];
    auto* field = textItem(item.field);
    // Stored before sorting, this index lets the window find the question after the rows have been
    // reordered.
    field->setData(kItemIndexRole, rows[row]);
    field->setData(kSortRole, item.question);
    table.setItem(row, 0, field);
    // An empty key is shown as cancelled rather than as a blank cell.
    table.setItem(row, 1, textItem(item.key.isEmpty() ? text(ScoreText::Cancelled) : item.key));
    table.setItem(row, 2, numberItem(item.difficulty, languageIndex));
    table.setItem(row, 3, numberItem(item.discrimination, languageIndex));
    for (int choice = 0; choice < choices.size(); ++choice) {
      int count = 0;
      for (const auto& marked : item.choices)
        if (marked.first == choices[choice]) count = marked.second;
      table.setItem(row, 4 + choice, countItem(count));
    }
    table.setItem(row, afterChoices, countItem(item.blank));
    table.setItem(row, afterChoices + 1, countItem(item.doubled));
    const QString reason = score_report::flagReason(item, languageIndex);
    table.setItem(row, afterChoices + 2, textItem(reason));
    // Every column has an item by now, so the whole row can be tinted and every cell gets the
    // reason as its tooltip.
    if (item.flagged) {
      for (int column = 0; column < table.columnCount(); ++column) {
        table.item(row, column)->setBackground(kFlagged);
        table.item(row, column)->setToolTip(reason);
      }
    }
  }
  // Questions start sorted by column 0; figures (below) keep results.tests order.
  finishTable(table, true);
}

void fillFigureTable(QTableWidget& table, const scoring::Results& results, int languageIndex) {
  const auto text = [languageIndex](ScoreText which) { return scoreText(which, languageIndex); };
  startTable(table,
             {text(ScoreText::Booklet), text(ScoreText::Section), text(ScoreText::Candidates), text(ScoreText::Mean),
              text(ScoreText::StandardDeviation), headerText(text(ScoreText::Reliability))},
             results.tests.size());
  for (int row = 0; row < results.tests.size(); ++row) {
    const scoring::TestResult& test = results.tests[row];
    table.setItem(row, 0, textItem(test.booklet));
    table.setItem(row, 1, textItem(sectionName(test.section, languageIndex)));
    table.setItem(row, 2, countItem(test.count));
    table.setItem(row, 3, numberItem(test.mean, languageIndex));
    table.setItem(row, 4, numberItem(test.sd, languageIndex));
    table.setItem(row, 5, numberItem(test.kr20, languageIndex));
  }
  // Unsortable, so each booklet's sections stay together in the order the results list them.
  finishTable(table, false);
}
