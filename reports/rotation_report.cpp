/*
 * Works out, on each call, what a report tells about a rotation from the request, the solution and
 * the figures it refers to.
 */
#include "reports/rotation_report.h"

#include "solutions/rotation_criterion.h"

namespace tandelo::reports {

using solutions::NamedCriterion;

std::string_view RotationReport::CriterionName() const {
  return solutions::CriterionName(solutions::CriterionOf(request));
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
  // With 12 starts held and 10 random ones asked for, 2 were given. If fewer are held than were
  // asked for, the answer is 0 rather than a wrapped difference.
  return starts > random ? starts - random : 0;
}

bool RotationReport::Normalized() const {
  return request.settings.normalize || request.criterion == NamedCriterion::Promax;
}

}  // namespace tandelo::reports
