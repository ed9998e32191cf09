#include "ui/compare/loading_matrix_model.h"

#include "engine/number_text.h"
#include "ui/compare/qt_text.h"

namespace tandelo::ui {

void LoadingMatrixModel::SetMatrix(std::shared_ptr<const solutions::LoadingMatrix> matrix) {
  beginResetModel();
  matrix_ = std::move(matrix);
  endResetModel();
}

int LoadingMatrixModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !matrix_ ? 0 : static_cast<int>(matrix_->variableCount);
}

int LoadingMatrixModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !matrix_ ? 0 : static_cast<int>(matrix_->FactorCount());
}

QVariant LoadingMatrixModel::data(const QModelIndex& index, int role) const {
  if (!matrix_ || !index.isValid()) return {};
  const auto variable = static_cast<std::size_t>(index.row());
  const auto factor = static_cast<std::size_t>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return Utf8(GeneralText(matrix_->Loading(variable, factor)));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant LoadingMatrixModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!matrix_ || role != Qt::DisplayRole || section < 0) return {};
  const auto at = static_cast<std::size_t>(section);
  if (orientation == Qt::Horizontal) return Utf8(matrix_->factorNames.at(at));
  if (matrix_->HasVariableNames()) return Utf8(matrix_->variableNames.at(at));
  return section + 1;
}

}  // namespace tandelo::ui
