/*
 * Gathers the display strings of one pair from the engine's and the presentation layer's own
 * formatters.
 */
#include "ui/compare/pair_texts.h"

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/salience.h"
#include "presentation/shown_numbers.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

PairTexts TextsOf(const PairIndices& indices) {
  PairTexts texts;
  texts.rc = Utf8(CongruenceText(indices.rc));
  texts.s = Utf8(SalienceText(indices.s));
  // Without a fit the three chi-square texts stay empty, which shows as blank cells.
  if (indices.fit) {
    texts.chiSquare = Utf8(ChiSquareText(indices.fit->chiSquare));
    texts.p = Utf8(indices.fit->pText);
    texts.exactP = Utf8(presentation::ThreeDigits(indices.fit->pExact));
  }
  return texts;
}

}  // namespace tandelo::ui
