#include "ui/compare/agreement_texts.h"

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "ui/compare/qt_text.h"

namespace tandelo::ui {

QString CongruenceOrUndefined(const std::optional<double>& rc) {
  return rc ? Utf8(CongruenceText(*rc)) : QStringLiteral("undefined");
}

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

}  // namespace tandelo::ui
