#include "ui/compare/loading_matrix_model.h"

#include <cmath>

#include "engine/number_text.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

namespace {

// Three decimals show a loading as programs print it; the tooltip has every digit read.
QString ShownLoading(double loading) { return Utf8(PictureText(loading, "0.000")); }

}  // namespace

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
    // A target's unspecified loading (NaN) shows as it was given.
    case Qt::DisplayRole:
      if (std::isnan(matrix_->Loading(variable, factor))) return QStringLiteral("NA");
      return ShownLoading(matrix_->Loading(variable, factor));
    case Qt::ToolTipRole:
      if (std::isnan(matrix_->Loading(variable, factor))) return QStringLiteral("unspecified");
      return Utf8(GeneralText(matrix_->Loading(variable, factor)));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QString LoadingMatrixModel::WidestText(int column) const {
  if (!matrix_ || column < 0 || static_cast<std::size_t>(column) >= matrix_->FactorCount()) return {};
  // The widest text has the most integer digits and a sign when any loading is negative.
  double largest = 0.0;
  bool negative = false;
  for (double loading : matrix_->Factor(static_cast<std::size_t>(column))) {
    largest = std::max(largest, std::fabs(loading));
    negative = negative || loading < 0.0;
  }
  return (negative ? QStringLiteral("-") : QString()) + ShownLoading(largest);
}

QVariant LoadingMatrixModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // A name too long for its header is cut there; its tooltip gives it whole.
  if (!matrix_ || (role != Qt::DisplayRole && role != Qt::ToolTipRole) || section < 0) return {};
  const auto at = static_cast<std::size_t>(section);
  if (orientation == Qt::Horizontal) return Utf8(matrix_->factorNames.at(at));
  if (matrix_->HasVariableNames()) return Utf8(matrix_->variableNames.at(at));
  return section + 1;
}

}  // namespace tandelo::ui
