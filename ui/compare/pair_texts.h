// The texts the window shows for a pair of factors: the same pictures as the main window's
// result fields, and short forms for the cells of the rc matrix.
#pragma once

#include <QString>

#include "engine/pair_indices.h"

namespace tandelo::ui {

struct PairTexts {
  QString rc;         // "+ .9985"
  QString chiSquare;  // "7.335"; empty when not computed
  QString p;          // the table's p level, ".01"; empty when not computed or above .90
  QString exactP;     // three significant digits, "0.00676"; empty when not computed
  QString s;          // "1.000", or "undefined"
};

PairTexts TextsOf(const PairIndices& indices);

// Three significant digits, never the locale: "0.00676", "6.76e-05"; empty when not finite.
QString ThreeDigits(double value);

// rc to two decimals with its sign, for a matrix cell: "+.93", "-.12".
QString CellText(double rc);

// Every index of the pair on a few lines, for a tooltip or a screen reader.
QString PairSummary(const QString& factorA, const QString& factorB, const PairIndices& indices);

}  // namespace tandelo::ui
