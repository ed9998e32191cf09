/*
 * Writes a comparison of groups as one JSON object straight into an output buffer. The settings,
 * variable names and target are each built as a value and dumped whole, while the groups are built
 * and dumped one at a time, so that a single group's tree is held at once. The braces, commas and
 * outer keys between these pieces are written by hand, so their order and separators have to be
 * kept right in the code itself. Bootstrap results come last, and only when they are given.
 */
#include <optional>
#include <string>
#include <vector>

#include "reports/group_reports.h"
#include "reports/bootstrap_json.h"
#include "reports/json_values.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/salience.h"

namespace tandelo::reports {

namespace {

using solutions::GroupComparison;
using solutions::GroupResult;

Json Settings(const GroupComparison& comparison) {
  const solutions::GroupSettings& settings = comparison.settings;
  Json object;
  object["groups"] = comparison.groups.size();
  object["variables_matched_by"] = comparison.match == solutions::VariableMatch::ByName ? "name" : "position";
  object["salience"] = Number(settings.cutoff);
  object["flag_threshold"] = Number(settings.flagThreshold);
  object["permutations"] = settings.permutations;
  object["seed"] = settings.seed;
  object["variables_left_out"] = comparison.LeftOutCount();
  return object;
}

Json Target(const GroupComparison& comparison) {
  Json object;
  object["label"] = comparison.TargetLabel();
  object["source"] = comparison.target.source;
  object["subjects"] = comparison.targetSubjects;
  object["factors"] = comparison.target.factorNames;
  object["matrix"] = ByRows(comparison.target.loadings, comparison.VariableCount(), comparison.FactorCount());
  const std::optional<solutions::Consensus>& consensus = comparison.consensus;
  // Without a consensus the four members stay, as null, so a reader finds the same keys either
  // way. Both branches are spelt as Json because the conditional needs one common type.
  object["iterations"] = consensus ? Json(consensus->iterations) : Json(nullptr);
  object["fit"] = consensus ? Number(consensus->fit) : Json(nullptr);
  object["residual"] = consensus ? Number(consensus->residual) : Json(nullptr);
  object["converged"] = consensus ? Json(consensus->converged) : Json(nullptr);
  return object;
}

Json Group(const GroupComparison& comparison, const GroupResult& group, const std::vector<std::string>& variables) {
  Json object;
  object["label"] = group.label;
  object["source"] = group.source;
  // A count that is not above 0 comes out as null, unlike the target's own count, which is written
  // as it is.
  object["subjects"] = group.subjects > 0 ? Json(group.subjects) : Json(nullptr);
  object["is_target"] = group.isTarget;
  object["whole_congruence"] = Number(group.agreement.wholeCongruence);
  object["rmsr"] = Number(group.agreement.rootMeanSquareDifference);
  object["whole_p_permutation"] = Number(group.wholePPermutation);
  object["beyond_one"] = group.beyondOne.count;
  // Json::array() makes a list without elements come out as []; a default Json would be null.
  Json factors = Json::array();
  // Factors are paired with the target's by index, so the group may have no more factors than the
  // target has names; nothing checks this.
  for (std::size_t f = 0; f < group.factors.size(); ++f) {
    const solutions::GroupFactor& factor = group.factors[f];
    const auto& fit = factor.indices.fit;
    Json item;
    item["factor"] = comparison.target.factorNames[f];
    item["rc"] = Number(factor.indices.rc);
    item["rc_text"] = CongruenceText(factor.indices.rc);
    // The chi-square and both of its p values come from one optional fit, so they are null
    // together; rc, s and the verdict do not depend on it.
    item["chi_square"] = fit ? Number(fit->chiSquare) : Json(nullptr);
    item["p_text"] = fit ? Json(fit->pText) : Json(nullptr);
    item["p_exact"] = fit ? Number(fit->pExact) : Json(nullptr);
    item["s"] = Number(factor.indices.s);
    item["verdict"] = solutions::VerdictText(factor.verdict);
    item["p_permutation"] = Number(factor.pPermutation);
    factors.push_back(std::move(item));
  }
  object["factors"] = std::move(factors);
  Json congruence = Json::array();
  // The congruences run parallel to the variable labels and must be at least as many.
  for (std::size_t v = 0; v < variables.size(); ++v) {
    congruence.push_back({{"variable", variables[v]}, {"congruence", Number(group.agreement.variableCongruence[v])}});
  }
  object["variable_congruence"] = std::move(congruence);
  // The rotation is square: for 2 factors, stored values a, b, c, d give the rows [a, c] and [b,
  // d].
  object["rotation"] = ByRows(group.rotation, group.factorCount, group.factorCount);
  Json flags = Json::array();
  for (const solutions::FlaggedCell& cell : group.flags) {
    flags.push_back({{"variable", variables[cell.variable]},
                     {"factor", comparison.target.factorNames[cell.factor]},
                     {"rotated", Number(cell.rotated)},
                     {"target", Number(cell.target)}});
  }
  object["flags"] = std::move(flags);
  object["left_out"] = group.leftOut;
  return object;
}

}  // namespace

void WriteJsonReport(const GroupComparison& comparison, OutputBuffer& out) { WriteJsonReport(comparison, out, nullptr); }

void WriteJsonReport(const GroupComparison& comparison, OutputBuffer& out, const solutions::Bootstrap* bootstrap) {
  // The labels are made once and shared by all groups, whose congruences and flags look them up by
  // position.
  const std::vector<std::string> variables = comparison.VariableLabels();
  out << "{\"settings\":" << Dump(Settings(comparison)) << ",\n\"variables\":" << Dump(Json(variables))
      << ",\n\"target\":" << Dump(Target(comparison)) << ",\n\"groups\":[";
  for (std::size_t g = 0; g < comparison.groups.size(); ++g) {
    // The separator goes before each group, so none trails the last; with no groups the array
    // closes at once as [].
    out << (g == 0 ? "\n" : ",\n") << Dump(Group(comparison, comparison.groups[g], variables));
  }
  out << ']';
  if (bootstrap) out << ",\n\"bootstrap\":" << Dump(BootstrapObject(*bootstrap));
  out << "}\n";
}

}  // namespace tandelo::reports
