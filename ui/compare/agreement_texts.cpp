#include "ui/compare/agreement_texts.h"

#include "presentation/comparison_texts.h"
#include "presentation/rotation_texts.h"
#include "presentation/shown_numbers.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

QString CongruenceOrUndefined(const std::optional<double>& rc) {
  return Utf8(presentation::CongruenceOrUndefined(rc));
}

QString WholeCongruenceText(const solutions::RotatedComparison& rotated) {
  return CongruenceOrUndefined(rotated.agreement.wholeCongruence);
}

QString RootMeanSquareText(const solutions::RotatedComparison& rotated) {
  return Utf8(presentation::RmsrText(rotated.agreement.rootMeanSquareDifference));
}

QString BeyondOneText(const solutions::RotatedComparison& rotated) {
  return Utf8(presentation::BeyondOneLine(rotated.beyondOne));
}

QString ConvergenceText(const solutions::TargetConvergence& convergence) {
  return Utf8(presentation::ConvergenceLine(convergence) + " " + presentation::TargetStartsLine(convergence));
}

}  // namespace tandelo::ui
