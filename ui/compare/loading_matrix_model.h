// A loading matrix as a read-only table: its variables down, its factors across, each
// loading rounded to three decimals, its full value in its tooltip.
#pragma once

#include <QAbstractTableModel>
#include <memory>

#include "solutions/loading_matrix.h"

namespace tandelo::ui {

class LoadingMatrixModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows `matrix`, or nothing when it is null.
  void SetMatrix(std::shared_ptr<const solutions::LoadingMatrix> matrix);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The longest text the column shows, to make it wide enough.
  QString WidestText(int column) const;

 private:
  std::shared_ptr<const solutions::LoadingMatrix> matrix_;
};

}  // namespace tandelo::ui
