// The rc of every pair of factors as a table (A's factors down, B's across), each cell
// coloured by its rc and the matched pairs marked.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "ui/compare/comparison_run.h"

namespace tandelo::ui {

class RcMatrixModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // True in the cells of the matched pairs (or, after rotation, the pairs by position).
  static constexpr int kMatchedRole = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;

  void SetOutcome(std::shared_ptr<const ComparisonOutcome> outcome);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  // The matched pair of the cell, or null.
  const solutions::MatchedPair* matchOf(std::size_t fa, std::size_t fb) const;

  std::shared_ptr<const ComparisonOutcome> outcome_;
  std::vector<const solutions::MatchedPair*> pairOfA_;  // each of A's factors' pair, or null
};

}  // namespace tandelo::ui
