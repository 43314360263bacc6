#pragma once

#include "scoring/ScoreResults.h"

#include <QAbstractTableModel>

/// The candidates of a scoring as a table: record, identity, booklet, then
/// right, wrong, blank, double, net and score over the total and each
/// section. The texts are made as the view asks for them, so a reading of
/// a hundred thousand sheets costs no more than its results; kSortRole
/// gives the numbers behind them, for sorting as numbers.
class CandidateTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kSortRole = Qt::UserRole + 8;

  explicit CandidateTableModel(QObject* parent = nullptr);

  /// Shows `results` (kept: the lists are shared, not copied); nothing
  /// clears the table.
  void showResults(const scoring::Results& results, int languageIndex);
  void clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  scoring::Results m_results;
  int m_language = 0;
};
