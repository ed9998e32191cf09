#include "ui/compare/procrustes_step.h"

// ============================================================================================
// SWITCH: set to 1 once the solutions library offers Procrustes rotation
// (solutions/procrustes_rotation.h and solutions/solution_agreement.h). Nothing else in the
// window needs to change: the rotation choice and the sections after rotation light up.
// ============================================================================================
#define TANDELO_LIBRARY_ROTATES 0

#if TANDELO_LIBRARY_ROTATES
#include "solutions/procrustes_rotation.h"
#include "solutions/solution_agreement.h"
#endif

namespace tandelo::ui {

#if TANDELO_LIBRARY_ROTATES

namespace {

solutions::LoadingsView ViewOf(const solutions::LoadingMatrix& matrix) {
  return {matrix.loadings, matrix.variableCount, matrix.FactorCount()};
}

}  // namespace

RotationStep LibraryRotation() {
  return [](solutions::AlignedSolutions& aligned) {
    solutions::ProcrustesRotation rotation = solutions::RotateToward(ViewOf(aligned.a), ViewOf(aligned.b));
    aligned.b.loadings = std::move(rotation.rotated);
    const solutions::SolutionAgreement agreement = solutions::AgreementOf(ViewOf(aligned.a), ViewOf(aligned.b));
    return RotationAgreement{agreement.wholeCongruence, agreement.variableCongruence,
                             agreement.rootMeanSquareDifference};
  };
}

#else

RotationStep LibraryRotation() { return {}; }

#endif

}  // namespace tandelo::ui
