#include "ui/compare/variable_congruence_model.h"

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "ui/compare/qt_text.h"

namespace tandelo::ui {
namespace {

const QString kUndefined = QStringLiteral("undefined");

QString CongruenceOrUndefined(const std::optional<double>& rc) {
  return rc ? Utf8(CongruenceText(*rc)) : kUndefined;
}

}  // namespace

QString WholeCongruenceText(const RotationAgreement& agreement) {
  return CongruenceOrUndefined(agreement.wholeCongruence);
}

QString RootMeanSquareText(const RotationAgreement& agreement) {
  return Utf8(PictureText(agreement.rootMeanSquareDifference, "0.0000"));
}

void VariableCongruenceModel::SetOutcome(std::shared_ptr<const ComparisonOutcome> outcome) {
  beginResetModel();
  outcome_ = outcome && outcome->rotation ? std::move(outcome) : nullptr;
  endResetModel();
}

int VariableCongruenceModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !outcome_ ? 0 : static_cast<int>(outcome_->rotation->variableCongruence.size());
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
  if (index.column() == 1) return CongruenceOrUndefined(outcome_->rotation->variableCongruence.at(variable));
  const solutions::LoadingMatrix& a = outcome_->comparison.A();
  return a.HasVariableNames() ? Utf8(a.variableNames[variable]) : QString::number(index.row() + 1);
}

QVariant VariableCongruenceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0 ? QStringLiteral("Variable") : QStringLiteral("rc");
}

}  // namespace tandelo::ui
