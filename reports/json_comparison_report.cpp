/*
 * Writes the comparison of two factor solutions as one JSON object, whether plain, rotated, or
 * with factor correlations. The three kinds share their leading members: settings, factor names,
 * the indices of all pairs, the matched pairs and the unmatched factors. The rotated kinds then
 * add their own members before the object is closed. Members go to the output in the order of the
 * calls, so moving a call changes the order in the report. Pairs are written one at a time, while
 * smaller parts are first built as Json values.
 */
#include <optional>
#include <string>
#include <vector>

#include "reports/comparison_reports.h"
#include "reports/bootstrap_json.h"
#include "reports/json_values.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/salience.h"

namespace tandelo::reports {

namespace {

using solutions::Comparison;

// Turns positions into names; starting from an array makes an empty list come out as [] and not as
// null.
Json Names(const std::vector<std::size_t>& factors, const std::vector<std::string>& names) {
  Json list = Json::array();
  for (std::size_t f : factors) list.push_back(names[f]);
  return list;
}

// The goodness of fit may be absent. Its four members are then null but still present, so readers
// find the same keys in each pair. Indices with a text carry it beside the number, for showing as
// it stands.
void AddIndices(Json& object, const PairIndices& indices) {
  const auto& fit = indices.fit;
  object["rc"] = Number(indices.rc);
  object["rc_text"] = CongruenceText(indices.rc);
  object["chi_square"] = fit ? Number(fit->chiSquare) : Json(nullptr);
  object["chi_text"] = fit ? Json(ChiSquareText(fit->chiSquare)) : Json(nullptr);
  object["p_text"] = fit ? Json(fit->pText) : Json(nullptr);
  object["p_exact"] = fit ? Number(fit->pExact) : Json(nullptr);
  object["s"] = Number(indices.s);
  object["s_text"] = SalienceText(indices.s);
}

Json Settings(const Comparison& comparison) {
  const solutions::CompareSettings& settings = comparison.Settings();
  Json object;
  object["a"] = comparison.A().source;
  object["b"] = comparison.B().source;
  object["variables"] = comparison.A().variableCount;
  object["variables_matched_by"] =
      comparison.VariablesMatchedBy() == solutions::VariableMatch::ByName ? "name" : "position";
  object["read_a"] = Reading(comparison.A());
  object["read_b"] = Reading(comparison.B());
  // The variables found on one side only, added up: 2 only in A and 3 only in B give 5.
  object["variables_left_out"] = comparison.VariablesOnlyInA().size() + comparison.VariablesOnlyInB().size();
  object["only_in_a"] = comparison.VariablesOnlyInA();
  object["only_in_b"] = comparison.VariablesOnlyInB();
  object["subjects1"] = settings.sizes.subjects1;
  object["subjects2"] = settings.sizes.subjects2;
  object["chi_square_computed"] = comparison.ChiSquareComputed();
  object["salience"] = Number(settings.cutoff);
  object["permutations"] = settings.permutations;
  object["seed"] = settings.seed;
  return object;
}

// pair.a is a position among A's factors and pair.b among B's, so each is looked up in its own
// list.
Json MatchedObject(const Comparison& comparison, const solutions::MatchedPair& pair) {
  Json object;
  object["a"] = comparison.A().factorNames[pair.a];
  object["b"] = comparison.B().factorNames[pair.b];
  object["reflected"] = pair.ShownReflected();
  AddIndices(object, pair.indices);
  object["verdict"] = solutions::VerdictText(pair.verdict);
  // Without chance values these two keys are left out altogether, unlike the fit's members, which
  // turn null.
  if (pair.chance) {
    object["chance_rc"] = Number(pair.chance->rc);
    object["chance_s"] = Number(pair.chance->s);
  }
  return object;
}

// Every member but the closing brace, for a comparison with or without a rotation; each
// matched pair's p of the chance test after rotation when there was one.
void WriteComparisonMembers(const Comparison& comparison, ObjectWriter& report,
                            const solutions::PermutationTest* permuted = nullptr) {
  const auto& namesA = comparison.A().factorNames;
  const auto& namesB = comparison.B().factorNames;
  // Kept in a named object because items() only refers to it and the loop needs it alive. Writing
  // its members singly puts them at the top level of the report, not inside a "settings" object.
  const Json settings = Settings(comparison);
  for (const auto& [key, value] : settings.items()) report.Member(key, value);
  report.Member("factors_a", namesA);
  report.Member("factors_b", namesB);

  report.BeginArray("pairs");
  for (std::size_t fa = 0; fa < namesA.size(); ++fa) {
    // The indices of one factor of A with all of B's are fetched together and dropped after use.
    // With 3 factors in A and 4 in B the list has 12 elements, A's factor changing slowest.
    const std::vector<PairIndices> row = comparison.PairsOf(fa);
    for (std::size_t fb = 0; fb < namesB.size(); ++fb) {
      Json pair;
      pair["a"] = namesA[fa];
      pair["b"] = namesB[fb];
      AddIndices(pair, row[fb]);
      report.Element(pair);
    }
  }
  report.EndArray();

  report.BeginArray("matched");
  for (const solutions::MatchedPair& pair : comparison.Matched().pairs) {
    Json object = MatchedObject(comparison, pair);
    // The test's p values are indexed by A's factor. The place in the matched list or B's factor
    // would pick the wrong one whenever the orders differ.
    if (permuted) object["p_permutation"] = Number(permuted->factorP[pair.a]);
    report.Element(object);
  }
  report.EndArray();
  report.Member("unmatched_a", Names(comparison.Matched().unmatchedA, namesA));
  report.Member("unmatched_b", Names(comparison.Matched().unmatchedB, namesB));
}

// A congruence and its text, or two nulls when it is undefined.
void AddCongruence(Json& object, const std::string& key, const std::optional<double>& congruence) {
  object[key] = congruence ? Number(*congruence) : Json(nullptr);
  object[key + "_text"] = congruence ? Json(CongruenceText(*congruence)) : Json(nullptr);
}

// Each rotated factor's factor of B (its name, which the rotated factor bears) and whether it
// was reflected on the way.
Json FactorOrigins(const solutions::RotatedComparison& rotated) {
  Json origins = Json::array();
  const auto& names = rotated.comparison.B().factorNames;
  // Names and origins are read by the same index, so origins needs an entry for each factor of B
  // as compared.
  for (std::size_t f = 0; f < names.size(); ++f) {
    origins.push_back({{"b", names[f]}, {"reflected", bool(rotated.origins[f].reflected)}});
  }
  return origins;
}

// The matrix is a list of rows, each with a value per column: 3 factors give 3 lists of 3. The
// caller may still change the members, as the oblique rotation does.
Json RotationObject(const solutions::RotatedComparison& rotated) {
  const std::size_t k = rotated.FactorCount();
  Json matrix = Json::array();
  for (std::size_t row = 0; row < k; ++row) {
    Json values = Json::array();
    for (std::size_t column = 0; column < k; ++column) values.push_back(Number(rotated.Rotation(row, column)));
    matrix.push_back(std::move(values));
  }
  Json object;
  object["method"] = "procrustes";
  object["matrix"] = std::move(matrix);
  object["nearest_b"] = FactorOrigins(rotated);
  AddCongruence(object, "whole_congruence", rotated.agreement.wholeCongruence);
  object["rmsr"] = Number(rotated.agreement.rootMeanSquareDifference);
  object["beyond_one"] = rotated.beyondOne.count;
  // With no loading beyond 1 there is no largest one to give, so null is written and not 0.
  object["largest_beyond_one"] = rotated.beyondOne.count > 0 ? Number(rotated.beyondOne.largest) : Json(nullptr);
  if (rotated.permutationTest) {
    object["permutations"] = rotated.permutationTest->permutations;
    object["whole_p_permutation"] = Number(rotated.permutationTest->wholeP);
  }
  return object;
}

// Labels and congruences go by the same variable index, and a variable whose congruence is
// undefined stays in the list with nulls.
void WriteVariables(const solutions::RotatedComparison& rotated, ObjectWriter& report) {
  report.BeginArray("variables");
  const std::vector<std::string> labels = rotated.VariableLabels();
  for (std::size_t v = 0; v < labels.size(); ++v) {
    Json variable;
    variable["variable"] = labels[v];
    AddCongruence(variable, "congruence", rotated.agreement.variableCongruence[v]);
    report.Element(variable);
  }
  report.EndArray();
}

// The oblique rotation's convergence and how B's factors were matched to A's before it.
void AddObliqueRotation(const solutions::TwoSolutionComparison& oblique, Json& rotation) {
  // Both the convergence and the rotated comparison are read unchecked here, so the caller must
  // have made sure of them.
  const solutions::TargetConvergence& convergence = *oblique.convergence;
  // Replaces the "procrustes" that RotationObject has set, which is why this runs after it.
  rotation["method"] = "oblique-target";
  rotation.erase("nearest_b");  // its factors began from the matching instead
  rotation["matched_before_rotation"] = FactorOrigins(*oblique.Rotated());
  rotation["converged"] = convergence.converged;
  rotation["iterations"] = convergence.iterations;
  rotation["max_iterations"] = convergence.maxIterations;
  rotation["criterion"] = Number(convergence.criterion);
  rotation["gradient_norm"] = Number(convergence.gradientNorm);
  rotation["tolerance"] = Number(convergence.tolerance);
  rotation["starts"] = convergence.starts;
  rotation["given_starts"] = convergence.givenStarts;
  rotation["seed"] = convergence.seed;
  // The three named starts are tested in turn, and any other value is written as "random". A new
  // kind of start needs its own branch here.
  rotation["best_start"] = convergence.bestStart == solutions::TargetStart::AOrder    ? "a_order"
                           : convergence.bestStart == solutions::TargetStart::BAsRead ? "b_as_read"
                           : convergence.bestStart == solutions::TargetStart::Given   ? "given"
                                                                                      : "random";
  rotation["starts_reaching_best"] = convergence.startsReachingBest;
  // Null when the convergence holds no second criterion to compare with the best.
  rotation["next_best_criterion"] =
      convergence.nextBestCriterion ? Number(*convergence.nextBestCriterion) : Json(nullptr);
  rotation["starts_not_converged"] = convergence.startsNotConverged;
}

}  // namespace

void WriteJsonReport(const solutions::TwoSolutionComparison& oblique, OutputBuffer& out) {
  WriteJsonReport(oblique, out, nullptr);
}

void WriteJsonReport(const solutions::TwoSolutionComparison& oblique, OutputBuffer& out,
                     const solutions::Bootstrap* bootstrap) {
  ObjectWriter report(out);
  // Without a permutation test the pointer is null, and the matched pairs then have no
  // p_permutation.
  WriteComparisonMembers(oblique.Compared(), report, oblique.PermutationTested());
  report.Member("matrix", oblique.settings.matrix == solutions::ComparedMatrix::Structure ? "structure" : "pattern");
  report.Member("phi_a", CorrelationRows(oblique.phiA));
  report.Member("phi_b", CorrelationRows(oblique.phiB));
  report.Member("unspecified_in_a", oblique.unspecifiedInA);
  // B's factor correlations as compared go out as rotated_phi after a rotation and as part of
  // matched_phi_b without one, so a reader must look for whichever key is there.
  if (const solutions::RotatedComparison* rotated = oblique.Rotated()) {
    Json rotation = RotationObject(*rotated);
    // Convergence exists only for some rotations; without it the object keeps the method and
    // nearest_b that RotationObject wrote.
    if (oblique.convergence) AddObliqueRotation(oblique, rotation);
    report.Member("rotation", rotation);
    report.Member("rotated_phi", CorrelationRows(oblique.phiBCompared));
    WriteVariables(*rotated, report);
  } else {
    // Starts as null, so that matched_phi_b is written even when there are no correlations.
    Json matched = nullptr;
    if (oblique.phiBCompared) {
      matched = {{"factors", oblique.phiBCompared->factorNames}, {"rows", CorrelationRows(oblique.phiBCompared)}};
    }
    report.Member("matched_phi_b", matched);
  }
  // A null bootstrap adds no key at all, which keeps the report the same as that of the shorter
  // overload.
  if (bootstrap) report.Member("bootstrap", BootstrapObject(*bootstrap));
  report.End();
}

// No test is passed on, so the matched pairs carry no p_permutation, and the report ends with the
// shared members.
void WriteJsonReport(const Comparison& comparison, OutputBuffer& out) {
  ObjectWriter report(out);
  WriteComparisonMembers(comparison, report);
  report.End();
}

void WriteJsonReport(const solutions::RotatedComparison& rotated, OutputBuffer& out) {
  ObjectWriter report(out);
  WriteComparisonMembers(rotated.comparison, report, rotated.PermutationTested());
  // Comes after the shared members, whose pairs are taken from the comparison held inside the
  // rotated result.
  report.Member("rotation", RotationObject(rotated));
  WriteVariables(rotated, report);
  report.End();
}

}  // namespace tandelo::reports
