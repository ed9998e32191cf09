// The texts the window's table of pairs shows for a pair of factors: the same pictures as the
// main window's result fields.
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

}  // namespace tandelo::ui
