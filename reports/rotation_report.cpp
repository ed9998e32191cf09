#include "reports/rotation_report.h"

#include "solutions/rotation_criterion.h"

namespace tandelo::reports {

using solutions::CriterionKind;
using solutions::NamedCriterion;

std::string_view RotationReport::CriterionName() const {
  solutions::RotationCriterion criterion;
  switch (request.criterion) {
    case NamedCriterion::Oblimin: criterion = {.kind = CriterionKind::Oblimin, .gamma = request.gamma}; break;
    case NamedCriterion::Quartimin: criterion = {.kind = CriterionKind::Oblimin, .gamma = 0.0}; break;
    case NamedCriterion::Geomin: criterion = {.kind = CriterionKind::Geomin, .delta = request.delta}; break;
    case NamedCriterion::Varimax:
    case NamedCriterion::Promax: criterion = {.kind = CriterionKind::Varimax}; break;
    case NamedCriterion::Quartimax: criterion = {.kind = CriterionKind::Quartimax}; break;
    case NamedCriterion::Target:
    case NamedCriterion::PartialTarget:
      criterion.kind = CriterionKind::Target;
      if (request.target) criterion.target = request.target->loadings;
      break;
  }
  return solutions::CriterionName(criterion);
}

std::vector<std::string> RotationReport::VariableLabels() const {
  if (solution.HasVariableNames()) return solution.variableNames;
  std::vector<std::string> numbers;
  for (std::size_t v = 1; v <= solution.variableCount; ++v) numbers.push_back(std::to_string(v));
  return numbers;
}

std::size_t RotationReport::GivenStarts() const {
  const std::size_t starts = rotation.figures.starts.size();
  const std::size_t random = request.settings.randomStarts;
  return starts > random ? starts - random : 0;
}

bool RotationReport::Normalized() const {
  return request.settings.normalize || request.criterion == NamedCriterion::Promax;
}

}  // namespace tandelo::reports
