/*
 * Writes a factor analysis as one JSON object: the choices made for the whole report first, then a
 * list with one object per group. GroupObject builds a group completely before it is streamed, so
 * only one group at a time is held as JSON. Loadings, correlations and fit figures pass through
 * Number, directly or in a helper, so one that is not finite becomes null and does not spoil the
 * output.
 */
#include <string>
#include <vector>

#include "reports/efa_report.h"
#include "reports/json_values.h"

namespace tandelo::reports {

namespace {

using factoring::GroupSolution;

// Keeps each value at its place, so the list can still be read by position: {0.5, NaN} gives [0.5,
// null].
Json Numbers(const std::vector<double>& values) {
  Json list = Json::array();
  for (const double value : values) list.push_back(Number(value));
  return list;
}

// The indices count within this group's own variables, so they must not be looked up in another
// group's list. No indices give [], not null.
Json NamesOf(const GroupSolution& group, const std::vector<std::size_t>& which) {
  Json names = Json::array();
  for (const std::size_t v : which) names.push_back(group.variables[v]);
  return names;
}

// The report is needed beside the group because the rotation's key is kept there, once for all
// groups.
Json GroupObject(const EfaReport& report, const GroupSolution& group) {
  const solutions::LoadingMatrix& pattern = group.pattern;
  const factoring::ModelFit& fit = group.fit;
  const factoring::CorrelationMatrix& r = group.correlations;
  Json object;
  object["label"] = group.label;
  object["n"] = r.cases;
  object["fewest_pair_cases"] = r.fewestPairCases;
  object["most_pair_cases"] = r.mostPairCases;
  object["smoothed"] = r.smoothed;
  object["variables"] = group.variables;
  object["factors"] = pattern.factorNames;
  object["loadings"] = ByRows(pattern.loadings, pattern.variableCount, pattern.FactorCount());
  object["phi"] = CorrelationRows(group.phi);
  object["communalities"] = Numbers(group.communalities);
  object["uniquenesses"] = Numbers(group.uniquenesses);
  object["ss_loadings"] = Numbers(group.ssLoadings);
  object["proportions"] = Numbers(group.proportions);
  // A braced list whose entries are all pairs beginning with a string becomes an object in this
  // library, not a list of lists.
  object["fit"] = {{"chi_square", Number(fit.chiSquare)}, {"df", Number(fit.degreesOfFreedom)},
                   {"p", Number(fit.p)},                  {"rmsea", Number(fit.rmsea)},
                   {"rmsea_low", Number(fit.rmseaLow)},   {"rmsea_high", Number(fit.rmseaHigh)},
                   {"tli", Number(fit.tli)},              {"bic", Number(fit.bic)},
                   {"rmsr", Number(fit.rmsr)}};
  // A group without a rotation result still has the member, but with the criterion's key alone. A
  // reader has to check for the other keys before using them.
  if (group.rotation) {
    const solutions::Rotation& rotation = *group.rotation;
    object["rotation"] = {{"criterion", report.rotationKey},
                          {"criterion_value", Number(rotation.criterion)},
                          {"starts", rotation.starts.size()},
                          {"starts_reaching_best", rotation.StartsReachingBest()},
                          {"converged", rotation.converged}};
  } else {
    object["rotation"] = {{"criterion", report.rotationKey}};
  }
  const factoring::Extraction& extraction = group.extraction;
  object["extraction"] = {{"iterations", extraction.iterations}, {"converged", extraction.converged}};
  object["heywood"] = NamesOf(group, extraction.heywood);
  object["ultra_heywood"] = NamesOf(group, extraction.ultraHeywood);
  return object;
}

}  // namespace

void WriteJsonReport(const EfaReport& report, OutputBuffer& out) {
  ObjectWriter object(out);
  object.Member("data", report.source);
  object.Member("group_by", report.groupBy.empty() ? Json(nullptr) : Json(report.groupBy));
  object.Member("method", report.methodKey);
  object.Member("rotation", report.rotationKey);
  // A report made from correlations gives null here, whatever settings.missing holds.
  object.Member("missing", report.fromCorrelations ? Json(nullptr)
                           : Json(report.settings.missing == factoring::MissingRule::Listwise ? "listwise" : "pairwise"));
  object.Member("from_correlations", report.fromCorrelations);
  object.BeginArray("groups");
  for (const GroupSolution& group : report.groups) object.Element(GroupObject(report, group));
  object.EndArray();
  object.End();
}

}  // namespace tandelo::reports
