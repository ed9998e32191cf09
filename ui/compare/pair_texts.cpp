#include "ui/compare/pair_texts.h"

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/number_chars.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

PairTexts TextsOf(const PairIndices& indices) {
  PairTexts texts;
  texts.rc = Utf8(CongruenceText(indices.rc));
  texts.s = Utf8(SalienceText(indices.s));
  if (indices.fit) {
    texts.chiSquare = Utf8(ChiSquareText(indices.fit->chiSquare));
    texts.p = Utf8(indices.fit->pText);
    texts.exactP = ThreeDigits(indices.fit->pExact);
  }
  return texts;
}

QString ThreeDigits(double value) { return Utf8(SignificantText(value, 3)); }

QString CellText(double rc) { return Utf8(PictureText(rc, "+.00")); }

QString PairSummary(const QString& factorA, const QString& factorB, const PairIndices& indices) {
  const PairTexts texts = TextsOf(indices);
  QString summary = QStringLiteral("A %1 with B %2\nrc %3").arg(factorA, factorB, texts.rc);
  if (indices.fit) {
    summary += QStringLiteral("\nchi-square %1, p \u2264 %2, exact p %3")
                   .arg(texts.chiSquare, texts.p.isEmpty() ? QStringLiteral("\u2013") : texts.p, texts.exactP);
  } else {
    summary += QStringLiteral("\nchi-square not computed (more than 4 subjects needed in each sample)");
  }
  summary += QStringLiteral("\ns %1").arg(texts.s);
  return summary;
}

}  // namespace tandelo::ui
