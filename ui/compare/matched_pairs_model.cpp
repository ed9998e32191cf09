/*
 * Turns a finished comparison into table rows, one per matched pair, for a Qt view. SetOutcome
 * stores the outcome and builds columns_, the list of columns on show; cells, headings and
 * ColumnOf all go through that list, so a column's position is never assumed from its enum value.
 * Cell texts are made on demand from the shared outcome, and nothing is cached per cell. Without
 * an outcome the table has no rows and no columns.
 */
#include "ui/compare/matched_pairs_model.h"

#include <algorithm>

#include "presentation/shown_numbers.h"
#include "ui/compare/pair_texts.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

using Column = MatchedPairsModel::Column;

// There is no default case, so a compiler that checks switches over enums can point out a new
// column without a heading.
QString Heading(Column column) {
  switch (column) {
    case Column::A: return QStringLiteral("A");
    case Column::B: return QStringLiteral("B");
    case Column::Reflected: return QStringLiteral("Reflected");
    case Column::Rc: return QStringLiteral("rc");
    case Column::ChiSquare: return QStringLiteral("Chi-square");
    case Column::P: return QStringLiteral("p \u2264");
    case Column::ExactP: return QStringLiteral("Exact p");
    case Column::S: return QStringLiteral("s");
    case Column::Verdict: return QStringLiteral("Verdict");
    case Column::ChanceRc: return QStringLiteral("Chance rc");
    case Column::ChanceS: return QStringLiteral("Chance s");
  }
  return {};
}

QString HeadingTip(Column column) {
  switch (column) {
    case Column::Reflected:
      return QStringLiteral("B's loadings taken times -1 because the pair's rc was negative or, after a rotation, on "
                            "their way into the rotated factor");
    case Column::Rc: return QStringLiteral("Coefficient of congruence");
    case Column::ChiSquare: return QStringLiteral("Goodness of fit chi-square of the Fisher z differences");
    case Column::P: return QStringLiteral("p level the chi-square reaches in the table of critical values");
    case Column::ExactP: return QStringLiteral("Upper tail of a chi-square with one degree of freedom");
    case Column::S: return QStringLiteral("Salient variable similarity index");
    case Column::Verdict:
      return QStringLiteral("After Lorenzo-Seva and ten Berge (2006): .85 to .94 fair similarity, .95 or more equal");
    case Column::ChanceRc:
    case Column::ChanceS:
      return QStringLiteral("Share of random orders of B's loadings that reached the observed value");
    // A and B end here: their headings have no tooltip.
    default: return {};
  }
}

}  // namespace

void MatchedPairsModel::SetOutcome(std::shared_ptr<const ComparisonOutcome> outcome) {
  // Outcome and columns change together between begin and end of the reset, so a view never pairs
  // new rows with old columns. Indexes and selections from before the reset are no longer valid.
  beginResetModel();
  outcome_ = std::move(outcome);
  columns_ = {Column::A, Column::B, Column::Reflected};
  columns_.insert(columns_.end(), {Column::Rc, Column::ChiSquare, Column::P, Column::ExactP, Column::S, Column::Verdict});
  // The chance columns appear only when permutations were asked for: nine columns without them,
  // eleven with them, ChanceRc then at position 9 and ChanceS at 10.
  if (outcome_ && outcome_->Compared().Settings().permutations > 0)
    columns_.insert(columns_.end(), {Column::ChanceRc, Column::ChanceS});
  endResetModel();
}

// Needs an outcome to be set. A row out of range throws std::out_of_range, and so does a negative
// one, which becomes a huge unsigned number. The reference points into the outcome, so don't keep
// it past the next SetOutcome.
const solutions::MatchedPair& MatchedPairsModel::PairAt(int row) const {
  return outcome_->Compared().Matched().pairs.at(static_cast<std::size_t>(row));
}

int MatchedPairsModel::ColumnOf(Column column) const {
  const auto at = std::find(columns_.begin(), columns_.end(), column);
  // Without permutations ColumnOf(ChanceRc) is -1, so callers must test the result before using it
  // as a section.
  return at == columns_.end() ? -1 : static_cast<int>(at - columns_.begin());
}

int MatchedPairsModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a flat table have no children, hence 0.
  return parent.isValid() || !outcome_ ? 0 : static_cast<int>(outcome_->Compared().Matched().pairs.size());
}

int MatchedPairsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !outcome_ ? 0 : static_cast<int>(columns_.size());
}

QString MatchedPairsModel::text(const solutions::MatchedPair& pair, Column column) const {
  const solutions::Comparison& comparison = outcome_->Compared();
  const PairTexts texts = TextsOf(pair.indices);
  switch (column) {
    // pair.a counts A's factors and pair.b counts B's; the two may differ within one pair, so they
    // must not be swapped.
    case Column::A: return Utf8(comparison.A().factorNames[pair.a]);
    case Column::B: return Utf8(comparison.B().factorNames[pair.b]);
    case Column::Reflected: return pair.ShownReflected() ? QStringLiteral("yes") : QStringLiteral("no");
    case Column::Rc: return texts.rc;
    case Column::ChiSquare: return texts.chiSquare;
    case Column::P: return texts.p;
    case Column::ExactP: return texts.exactP;
    case Column::S: return texts.s;
    case Column::Verdict: return Utf8(solutions::VerdictText(pair.verdict));
    // A pair without chance results gives an empty cell rather than a zero, which would read as a
    // share.
    case Column::ChanceRc: return pair.chance ? Utf8(presentation::ThreeDigits(pair.chance->rc)) : QString();
    case Column::ChanceS: return pair.chance ? Utf8(presentation::ThreeDigits(pair.chance->s)) : QString();
  }
  return {};
}

QVariant MatchedPairsModel::data(const QModelIndex& index, int role) const {
  if (!outcome_ || !index.isValid()) return {};
  // The view's column number is a position in columns_, not an enum value, and has to be
  // translated first.
  const Column column = columns_.at(static_cast<std::size_t>(index.column()));
  const solutions::MatchedPair& pair = PairAt(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return text(pair, column);
    case Qt::TextAlignmentRole: {
      // Names and verdicts read from the left; figures, and the yes or no of Reflected, stand at
      // the right.
      const bool words = column == Column::A || column == Column::B || column == Column::Verdict;
      return QVariant::fromValue((words ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    case Qt::ToolTipRole: {
      // A name is whole here where its column cuts it.
      const QString hint = QStringLiteral("Double-click or press Return to show this pair in the main window");
      return column == Column::A || column == Column::B ? text(pair, column) + QLatin1Char('\n') + hint : hint;
    }
    default:
      return {};
  }
}

QVariant MatchedPairsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headers get nothing, not even the row numbers that Qt's base class would supply.
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
  const Column column = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return Heading(column);
  if (role == Qt::ToolTipRole) return HeadingTip(column);
  return {};
}

}  // namespace tandelo::ui
