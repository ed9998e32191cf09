/*
 * Writes the rotation of one solution as a flat JSON object, streamed in a fixed order. First
 * comes what was read, then the criterion with its parameters, the search over its starts, and
 * last the rotated loadings, factor correlations and rotation matrix. The keys are the same for
 * each rotation, and what does not apply, such as a missing target, is null. Starts and factors
 * are counted from 0 in memory but from 1 in the output.
 */
#include <string>
#include <vector>

#include "reports/json_values.h"
#include "reports/rotation_report.h"
#include "solutions/target_matrix.h"

namespace tandelo::reports {

namespace {

using solutions::NamedCriterion;

// A parameter of the criterion, or null when the criterion has none of that name.
Json Parameter(bool used, double value) { return used ? Number(value) : Json(nullptr); }

}  // namespace

void WriteJsonReport(const RotationReport& report, OutputBuffer& out) {
  const solutions::SolutionRotationRequest& request = report.request;
  const solutions::SolutionRotation& rotation = report.rotation;
  const solutions::Rotation& figures = rotation.figures;
  const solutions::LoadingMatrix& rotated = rotation.rotated;
  const std::size_t factors = rotated.FactorCount();
  const NamedCriterion criterion = request.criterion;

  ObjectWriter object(out);
  object.Member("solution", report.solution.source);
  object.Member("read", Reading(report.solution));
  object.Member("solution_phi", report.phi ? Json(report.phi->source) : Json(nullptr));
  object.Member("target", request.target ? Json(request.target->source) : Json(nullptr));
  object.Member("unspecified_in_target",
                request.target ? Json(solutions::UnspecifiedCount(*request.target)) : Json(nullptr));
  object.Member("method", std::string(report.criterionKey));
  object.Member("family", report.Oblique() ? "oblique" : "orthogonal");
  // Quartimin is oblimin with gamma at 0, so it reports 0 and ignores request.gamma. With 0.5
  // requested, oblimin gives 0.5, quartimin 0 and any other criterion null.
  object.Member("gamma", Parameter(criterion == NamedCriterion::Oblimin || criterion == NamedCriterion::Quartimin,
                                   criterion == NamedCriterion::Oblimin ? request.gamma : 0.0));
  object.Member("delta", Parameter(criterion == NamedCriterion::Geomin, request.delta));
  object.Member("power", Parameter(criterion == NamedCriterion::Promax, request.power));
  object.Member("normalize", report.Normalized());
  object.Member("criterion_name", std::string(report.CriterionName()));
  object.Member("criterion", Number(figures.criterion));
  object.Member("iterations", figures.iterations);
  object.Member("converged", figures.converged);
  object.Member("gradient_norm", Number(figures.gradientNorm));
  object.Member("starts", figures.starts.size());
  object.Member("given_starts", report.GivenStarts());
  // Shifted to count from 1: bestStart 0 is written as 1, and the highest possible value equals
  // the starts member.
  object.Member("best_start", figures.bestStart + 1);
  object.Member("starts_reaching_best", figures.StartsReachingBest());
  object.Member("next_best_criterion", Number(figures.NextBestCriterion()));
  object.Member("starts_not_converged", figures.StartsNotConverged());
  object.Member("tolerance", Number(request.settings.tolerance));
  object.Member("max_iterations", request.settings.maxIterations);
  object.Member("seed", request.settings.seed);
  object.Member("sorted", rotation.sorted);
  // The factors' order, also shifted to count from 1: {2, 0, 1} is written as [3, 1, 2].
  Json order = Json::array();
  for (std::size_t k = 0; k < rotation.order.size(); ++k) order.push_back(rotation.order[k] + 1);
  object.Member("order", order);
  Json reflected = Json::array();
  // The cast gives JSON's true or false whatever type the vector stores.
  for (std::size_t k = 0; k < rotation.reflected.size(); ++k) reflected.push_back(bool(rotation.reflected[k]));
  object.Member("reflected", reflected);
  object.Member("variables", report.VariableLabels());
  object.Member("factors", rotated.factorNames);
  object.Member("loadings", ByRows(rotated.loadings, rotated.variableCount, factors));
  // Decided by the family and not by what rotation.phi holds, so an orthogonal rotation gives null
  // in any case.
  object.Member("phi", report.Oblique() ? CorrelationRows(rotation.phi) : Json(nullptr));
  // Rows are the factors of the solution as it was read, columns those after rotation. ByRows
  // needs the row count to find a cell, so the two must not be swapped.
  object.Member("rotation", ByRows(rotation.rotation, report.solution.FactorCount(), factors));
  object.End();
}

}  // namespace tandelo::reports
