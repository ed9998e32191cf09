/*
 * Turns a bootstrap into one JSON object: settings and the total of failures first, then an object
 * per group with its counts and its intervals for factors, whole solution, variables and loadings.
 * Objects are built from the inside out, and the larger parts are moved into their parent once
 * complete.
 */
#include <cmath>
#include <string>

#include "presentation/bootstrap_texts.h"
#include "reports/bootstrap_json.h"

namespace tandelo::reports {

namespace {

using solutions::FactorInterval;
using solutions::GroupBootstrap;

// The verdict type has no value for "undefined", so the rc it was judged from is checked: a NaN rc
// gives null instead of a verdict.
Json VerdictOrNull(double rc, solutions::Verdict verdict) {
  return std::isnan(rc) ? Json(nullptr) : Json(solutions::VerdictText(verdict));
}

Json IntervalObject(const FactorInterval& factor) {
  Json object;
  object["rc"] = Number(factor.rc.point);
  object["rc_low"] = Number(factor.rc.low);
  object["rc_high"] = Number(factor.rc.high);
  object["verdict"] = VerdictOrNull(factor.rc.point, factor.verdict);
  // Judged against the lower bound, not the point, so one of the two verdicts can be null without
  // the other.
  object["verdict_low"] = VerdictOrNull(factor.rc.low, factor.verdictLow);
  return object;
}

// The level is passed in because it belongs to the bootstrap's settings, not to the group.
Json GroupIntervals(const GroupBootstrap& group, double level) {
  Json object;
  object["group"] = group.label;
  object["target"] = group.targetLabel;
  object["cases"] = group.cases;
  object["replicates"] = group.replicates.size();
  object["used"] = group.Succeeded();
  object["failed"] = group.Failed();
  Json failed;
  // Goes through the kinds by number, so a kind that did not occur is still listed with 0. The
  // enum's values must run from 0 without gaps, in the order of group.failed.
  for (std::size_t kind = 0; kind < solutions::kReplicateFaultCount; ++kind) {
    failed[std::string(presentation::FaultKey(static_cast<solutions::ReplicateFault>(kind)))] = group.failed[kind];
  }
  object["failed_by"] = std::move(failed);
  object["level"] = Number(level);
  Json factors = Json::array();
  for (std::size_t f = 0; f < group.factors.size(); ++f) {
    Json factor{{"factor", group.factorNames[f]}};
    // Merges the interval's members into the object that already holds the factor's name, so they
    // are not nested.
    factor.update(IntervalObject(group.factors[f]));
    factors.push_back(std::move(factor));
  }
  object["factors"] = std::move(factors);
  object["whole"] = IntervalObject(group.whole);
  Json variables = Json::array();
  for (std::size_t v = 0; v < group.variables.size(); ++v) {
    const solutions::Interval& rc = group.variables[v];
    variables.push_back({{"variable", group.variableNames[v]}, {"congruence", Number(rc.point)},
                         {"low", Number(rc.low)}, {"high", Number(rc.high)}});
  }
  object["variables"] = std::move(variables);
  Json loadings = Json::array();
  for (const solutions::LoadingInterval& loading : group.loadings) {
    // A loading's interval stores positions, which are looked up in the group's lists of names.
    // Its point, low and high describe the difference from the target, not the loading.
    loadings.push_back({{"variable", group.variableNames[loading.variable]},
                        {"factor", group.factorNames[loading.factor]},
                        {"target", Number(loading.target)},
                        {"difference", Number(loading.difference.point)},
                        {"low", Number(loading.difference.low)},
                        {"high", Number(loading.difference.high)},
                        {"flagged", loading.flagged}});
  }
  object["loadings"] = std::move(loadings);
  return object;
}

}  // namespace

Json BootstrapObject(const solutions::Bootstrap& bootstrap) {
  const solutions::BootstrapSettings& settings = bootstrap.settings;
  Json object;
  object["replicates"] = settings.replicates;
  object["level"] = Number(settings.level);
  object["quantile"] = presentation::QuantileRuleSentence(settings.level);
  object["parametric"] = bootstrap.parametric;
  object["seed"] = settings.seed;
  object["starts"] = presentation::ReplicateStartsSentence(bootstrap.rotations);
  object["flag_threshold"] = Number(settings.flagThreshold);
  object["failed"] = bootstrap.Failed();
  Json groups = Json::array();
  // Groups keep the bootstrap's order.
  for (const GroupBootstrap& group : bootstrap.groups) groups.push_back(GroupIntervals(group, settings.level));
  object["groups"] = std::move(groups);
  return object;
}

}  // namespace tandelo::reports
