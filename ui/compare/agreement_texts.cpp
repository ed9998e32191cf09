#include "ui/compare/agreement_texts.h"

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "ui/shared/qt_text.h"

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

QString ConvergenceText(const solutions::TargetConvergence& convergence) {
  const QString gradient = Utf8(SignificantText(convergence.gradientNorm, 3));
  const QString tolerance = Utf8(ShortestText(convergence.tolerance));
  if (convergence.converged) {
    return QStringLiteral("The oblique rotation converged after %1 iterations (criterion %2; gradient norm %3, below "
                          "%4).")
        .arg(convergence.iterations)
        .arg(Utf8(SignificantText(convergence.criterion, 6)), gradient, tolerance);
  }
  return QStringLiteral("The oblique rotation did not converge within %1 iterations (gradient norm %2, above %3): "
                        "rotated B is that of its last step, not the closest to A.")
      .arg(convergence.maxIterations)
      .arg(gradient, tolerance);
}

}  // namespace tandelo::ui
