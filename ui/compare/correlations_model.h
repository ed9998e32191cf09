// A matrix of factor correlations as a table: the factors down and across, each correlation
// to three decimals, every digit in its tooltip.
#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "solutions/factor_correlations.h"

namespace tandelo::ui {

class CorrelationsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The correlations shown; none empties the table.
  void SetCorrelations(std::optional<solutions::FactorCorrelations> correlations);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::optional<solutions::FactorCorrelations> correlations_;
};

}  // namespace tandelo::ui
