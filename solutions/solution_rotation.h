// A factor solution as read, rotated by a named criterion: what `tandelo-calc rotate` does.
// Rotations toward a simple structure leave the factors in no order of their own; they are
// put in psych's order (largest sum of squared loadings first, counting the factor
// correlations) and reflected so that each factor's loadings sum to a positive number.
// Rotations toward a target keep the target's order and signs.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"
#include "solutions/progress.h"
#include "solutions/rotation_engine.h"

namespace tandelo::solutions {

enum class NamedCriterion { Oblimin, Quartimin, Geomin, Varimax, Quartimax, Promax, Target, PartialTarget };

struct SolutionRotationRequest {
  NamedCriterion criterion = NamedCriterion::Oblimin;
  // Geomin and the targets rotate obliquely unless this is set; varimax and quartimax are
  // always orthogonal, oblimin, quartimin and promax always oblique.
  bool orthogonal = false;
  double gamma = 0.0;   // oblimin
  double delta = 0.01;  // geomin
  double power = 4.0;   // promax
  // Target and PartialTarget: over the solution's variables in its order, with its number of
  // factors; a partially specified target leaves loadings unspecified (NaN).
  std::optional<LoadingMatrix> target;
  RotationSettings settings;
  // Transformations of the engine's (RotateFromStarts) to start from before the random ones,
  // e.g. another sample's rotation of similar loadings; empty: the solution as read. Promax
  // starts its varimax step from the solution as read either way.
  std::vector<std::vector<double>> givenStarts;
};

struct SolutionRotation {
  // The rotated pattern in the solution's variable order; its factors named F1, F2, … in
  // their new order, or by the target's names.
  LoadingMatrix rotated;
  std::optional<FactorCorrelations> phi;  // after an oblique rotation
  // R, factors × factors column by column, with rotated = the pattern as read · R (the
  // pattern as read with its own factor correlations, when it had some).
  std::vector<double> rotation;
  Rotation figures;  // the engine's: criterion, iterations, the starts
  // How the engine's factors were put in order: order[k] is the engine's factor that became
  // factor k, reflected[k] whether its signs were changed. The identity for a target.
  std::vector<std::size_t> order;
  std::vector<bool> reflected;
  bool sorted = false;  // factors put in psych's order (not for a target)
};

// Whether the criterion rotates obliquely with `orthogonal` as asked.
RotationFamily FamilyOf(NamedCriterion criterion, bool orthogonal);
// Whether `orthogonal` may be asked of the criterion (geomin and the targets).
bool HasBothFamilies(NamedCriterion criterion);
// The criterion the request names as the engine minimises it: promax's is its varimax
// step's; a target's loadings are the request's target's (none when it has no target).
RotationCriterion CriterionOf(const SolutionRotationRequest& request);

// Rotates `solution` (its orthogonal equivalent first when it has factor correlations) as
// the request says. Throws SolutionError for malformed inputs as RotateFromStarts does, and
// InputError, in words for the user, when a target is missing, does not fit the solution,
// leaves loadings unspecified for Target or specifies none, holds only zeros, or orthogonal is asked of
// a criterion without an orthogonal form.
SolutionRotation RotateSolution(const LoadingMatrix& solution, const std::optional<FactorCorrelations>& phi,
                                const SolutionRotationRequest& request, const ProgressCallback& progress = {});

}  // namespace tandelo::solutions
