/*
 * Lists the variables of a rotated comparison in two columns, the label and its congruence.
 * SetOutcome decides once whether there is anything to show; after that, a null `outcome_` is what
 * makes the counts zero and the data empty.
 */
#include "ui/compare/variable_congruence_model.h"

#include "ui/compare/agreement_texts.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

void VariableCongruenceModel::SetOutcome(std::shared_ptr<const ComparisonOutcome> outcome) {
  beginResetModel();
  // `outcome` may be moved from here, so the labels on the next line are read through `outcome_`.
  outcome_ = outcome && outcome->Rotated() ? std::move(outcome) : nullptr;
  labels_ = outcome_ ? outcome_->Rotated()->VariableLabels() : std::vector<std::string>{};
  endResetModel();
}

int VariableCongruenceModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !outcome_ ? 0 : static_cast<int>(labels_.size());
}

int VariableCongruenceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !outcome_ ? 0 : 2;
}

QVariant VariableCongruenceModel::data(const QModelIndex& index, int role) const {
  if (!outcome_ || !index.isValid()) return {};
  const auto variable = static_cast<std::size_t>(index.row());
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  // Row n of the labels and entry n of variableCongruence belong to the same variable; at() throws
  // if the lengths ever differ.
  if (index.column() == 1) return CongruenceOrUndefined(outcome_->Rotated()->agreement.variableCongruence.at(variable));
  return Utf8(labels_.at(variable));
}

QVariant VariableCongruenceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0 ? QStringLiteral("Variable") : QStringLiteral("rc");
}

}  // namespace tandelo::ui
