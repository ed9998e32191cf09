/*
 * Serves the full grid of congruences to a table view, with A's factors as rows and B's as
 * columns. SetOutcome keeps the outcome and builds pairOfA_, an index from each A factor to its
 * pair. data reads rc from the comparison and uses that index, through matchOf, to tell whether
 * the cell is a matched one, which decides the bold font and kMatchedRole.
 */
#include "ui/compare/rc_matrix_model.h"

#include <QColor>
#include <QFont>

#include "presentation/comparison_texts.h"
#include "presentation/rc_picture.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/cell_colours.h"

namespace tandelo::ui {

void RcMatrixModel::SetOutcome(std::shared_ptr<const ComparisonOutcome> outcome) {
  beginResetModel();
  outcome_ = std::move(outcome);
  pairOfA_.clear();
  if (outcome_) {
    pairOfA_.assign(outcome_->Compared().A().FactorCount(), nullptr);
    // These are raw pointers into the pairs of outcome_, valid only as long as that outcome is
    // held, so both members must change together. A's factors without a pair keep their nullptr.
    for (const solutions::MatchedPair& pair : outcome_->Compared().Matched().pairs) pairOfA_[pair.a] = &pair;
  }
  endResetModel();
}

int RcMatrixModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !outcome_ ? 0 : static_cast<int>(outcome_->Compared().A().FactorCount());
}

int RcMatrixModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !outcome_ ? 0 : static_cast<int>(outcome_->Compared().B().FactorCount());
}

// One lookup by row, then a check of the column: if A's factor 2 is paired with B's factor 0, (2,
// 0) returns the pair and (2, 1) returns null.
const solutions::MatchedPair* RcMatrixModel::matchOf(std::size_t fa, std::size_t fb) const {
  const solutions::MatchedPair* pair = pairOfA_[fa];
  return pair && pair->b == fb ? pair : nullptr;
}

QVariant RcMatrixModel::data(const QModelIndex& index, int role) const {
  if (!outcome_ || !index.isValid()) return {};
  const solutions::Comparison& comparison = outcome_->Compared();
  const auto fa = static_cast<std::size_t>(index.row());
  const auto fb = static_cast<std::size_t>(index.column());
  const double rc = comparison.Congruence(fa, fb);
  const solutions::MatchedPair* match = matchOf(fa, fb);
  switch (role) {
    case Qt::DisplayRole:
      return Utf8(presentation::RcCellText(rc));
    case Qt::BackgroundRole:
      return BackgroundOf(presentation::CellColourOf(rc));
    case Qt::ForegroundRole:
      // Background and text colour derive from the same cell colour, so both must be given the
      // same rc to suit each other.
      return TextColourOf(presentation::CellColourOf(rc));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignCenter);
    case Qt::FontRole:
      if (match) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      // An invalid variant leaves the font to the view; RcCellDelegate then keeps the painter's
      // own.
      return {};
    case kMatchedRole:
      return match != nullptr;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
      return Utf8(presentation::PairTooltip(presentation::Shown(outcome_->made), fa, fb));
    default:
      return {};
  }
}

QVariant RcMatrixModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!outcome_ || section < 0 || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  const auto at = static_cast<std::size_t>(section);
  const solutions::Comparison& comparison = outcome_->Compared();
  if (orientation == Qt::Horizontal) {
    // Only negative sections are filtered out above; one past the last factor makes at() throw.
    const QString name = Utf8(comparison.B().factorNames.at(at));
    return role == Qt::DisplayRole ? name : QStringLiteral("Factor %1 of B").arg(name);
  }
  const QString name = Utf8(comparison.A().factorNames.at(at));
  return role == Qt::DisplayRole ? name : QStringLiteral("Factor %1 of A").arg(name);
}

}  // namespace tandelo::ui
