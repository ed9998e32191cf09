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

QString WholeCongruenceText(const solutions::RotatedComparison& rotated) {
  return CongruenceOrUndefined(rotated.agreement.wholeCongruence);
}

QString RootMeanSquareText(const solutions::RotatedComparison& rotated) {
  return Utf8(PictureText(rotated.agreement.rootMeanSquareDifference, "0.0000"));
}

QString BeyondOneText(const solutions::RotatedComparison& rotated) {
  const solutions::LoadingsBeyondOne& beyond = rotated.beyondOne;
  if (beyond.count == 0) return {};
  return QStringLiteral("%1 of rotated B's loadings %2 beyond -1 to 1 (the largest %3), by rounding on a loading "
                        "of \u00b11 or because a variable's squared loadings add up to more than 1. The indices "
                        "take them as the main window does.")
      .arg(beyond.count)
      .arg(beyond.count == 1 ? QStringLiteral("lies") : QStringLiteral("lie"))
      .arg(Utf8(GeneralText(beyond.largest)));
}

void VariableCongruenceModel::SetOutcome(std::shared_ptr<const ComparisonOutcome> outcome) {
  beginResetModel();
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
  if (index.column() == 1) return CongruenceOrUndefined(outcome_->Rotated()->agreement.variableCongruence.at(variable));
  return Utf8(labels_.at(variable));
}

QVariant VariableCongruenceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0 ? QStringLiteral("Variable") : QStringLiteral("rc");
}

}  // namespace tandelo::ui
