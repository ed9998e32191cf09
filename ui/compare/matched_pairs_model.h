// The matched pairs of a comparison (after rotation: the pairs by position), one row each,
// with every index and the verdict.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "ui/compare/comparison_run.h"

namespace tandelo::ui {

class MatchedPairsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum class Column { A, B, Reflected, Rc, ChiSquare, P, ExactP, S, Verdict, ChanceRc, ChanceS };

  using QAbstractTableModel::QAbstractTableModel;

  void SetOutcome(std::shared_ptr<const ComparisonOutcome> outcome);
  // The pair of a row; the row must exist.
  const solutions::MatchedPair& PairAt(int row) const;
  // Where a column stands now, or -1 when it is not shown.
  int ColumnOf(Column column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QString text(const solutions::MatchedPair& pair, Column column) const;

  std::shared_ptr<const ComparisonOutcome> outcome_;
  std::vector<Column> columns_;
};

}  // namespace tandelo::ui
