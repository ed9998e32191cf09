// The criteria a rotation minimises: how far a pattern is from simple structure, or from a
// target. Each is the function of the rotated loadings that GPArotation minimises under the
// same name, so that the same start reaches the same loadings.
#pragma once

#include <string_view>
#include <vector>

namespace tandelo::solutions {

enum class CriterionKind {
  Target,     // sum of squared differences from a target over its specified loadings (Browne)
  Oblimin,    // Jennrich's oblimin with gamma; quartimin at gamma 0
  Geomin,     // Yates's geomin with delta
  Varimax,    // Kaiser's varimax: minus the summed variances of the squared loadings, / 4
  Quartimax,  // minus the sum of fourth powers of the loadings, / 4
};

struct RotationCriterion {
  CriterionKind kind = CriterionKind::Oblimin;
  double gamma = 0.0;   // oblimin
  double delta = 0.01;  // geomin
  // Target: variables × factors, factor by factor as the loadings; a NaN leaves that loading
  // unspecified (a partially specified target), its difference counting for nothing.
  std::vector<double> target;
};

// The criterion's name as GPArotation reports it ("Oblimin Quartimin", "Geomin", "Target",
// "Partially specified target", "varimax", "quartimax").
std::string_view CriterionName(const RotationCriterion& criterion);

}  // namespace tandelo::solutions
