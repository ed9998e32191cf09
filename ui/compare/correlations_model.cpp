#include "ui/compare/correlations_model.h"

#include "engine/number_text.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

void CorrelationsModel::SetCorrelations(std::optional<solutions::FactorCorrelations> correlations) {
  beginResetModel();
  correlations_ = std::move(correlations);
  endResetModel();
}

int CorrelationsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !correlations_ ? 0 : static_cast<int>(correlations_->FactorCount());
}

int CorrelationsModel::columnCount(const QModelIndex& parent) const { return rowCount(parent); }

QVariant CorrelationsModel::data(const QModelIndex& index, int role) const {
  if (!correlations_ || !index.isValid()) return {};
  const double value = correlations_->At(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()));
  switch (role) {
    case Qt::DisplayRole:
      return Utf8(PictureText(value, "0.000"));
    case Qt::ToolTipRole:
      return Utf8(GeneralText(value));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant CorrelationsModel::headerData(int section, Qt::Orientation, int role) const {
  if (!correlations_ || role != Qt::DisplayRole || section < 0) return {};
  return Utf8(correlations_->factorNames.at(static_cast<std::size_t>(section)));
}

}  // namespace tandelo::ui
