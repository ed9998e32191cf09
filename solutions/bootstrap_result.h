// What a bootstrap of the congruence of factor solutions found (Chan, Ho, Leung, Chan & Yung,
// 1999): for each group whose cases were drawn again, its replicates' figures against the
// target and the percentile intervals of each factor's rc, the whole congruence, each
// variable's congruence and each loading's difference from the target's, with the verdicts of
// the full sample's rc and of the interval's lower bound. The factoring library computes it;
// the reports and every front end show it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/parse_number.h"
#include "solutions/comparison.h"
#include "solutions/group_comparison.h"
#include "solutions/percentile_interval.h"
#include "solutions/solution_rotation.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/verdict.h"

namespace tandelo::solutions {

// The level of the intervals when none is given, as a field shows it.
inline constexpr std::string_view kDefaultLevelText = ".95";
// Most replicates asked: ample for percentile intervals, and a bounded wait and memory.
inline constexpr std::uint64_t kMostReplicates = 100'000;

struct BootstrapSettings {
  std::size_t replicates = 0;  // per group; 0: no bootstrap
  double level = ParseNumber(kDefaultLevelText);  // above 0 and below 1
  std::uint64_t seed = kDefaultSeed;
  unsigned threads = 0;  // 0: every core; the figures are the same for any number
  // A loading is flagged when its difference's interval lies wholly beyond this from 0.
  double flagThreshold = ParseNumber(kDefaultFlagThresholdText);
};

// Why a replicate was left out; each failed replicate is counted once, by its first fault in
// this order.
enum class ReplicateFault {
  SingularMatrix,  // its correlations not positive definite, or a variable constant in it
  HeywoodCase,     // a uniqueness at its bound, or a communality beyond 1
  NotConverged,    // the extraction, the factors' rotation or the rotation toward the target
  NoSolution,      // the extraction or a rotation found none
};
inline constexpr std::size_t kReplicateFaultCount = 4;

// One replicate's figures against the target; NaN where undefined; empty when it failed.
struct ReplicateFigures {
  std::optional<ReplicateFault> fault;
  std::vector<double> rc;           // each of the target's factors against rotated factor k
  double whole = 0.0;               // the congruence of the whole solutions
  std::vector<double> variables;    // each variable's congruence
  std::vector<double> differences;  // rotated − target, factor by factor
};

struct FactorInterval {
  Interval rc;
  Verdict verdict = Verdict::NotSimilar;     // of the full sample's rc
  Verdict verdictLow = Verdict::NotSimilar;  // of the interval's lower bound
};

struct LoadingInterval {
  std::size_t variable = 0;
  std::size_t factor = 0;
  double target = 0.0;  // the target's loading
  Interval difference;  // rotated − target
  // The interval lies wholly beyond the flag threshold from 0: above it, or below its negative.
  bool flagged = false;
};

struct GroupBootstrap {
  std::string label;        // the group drawn again
  std::string targetLabel;  // what its replicates are rotated toward
  std::size_t cases = 0;    // drawn in each replicate
  std::vector<std::string> factorNames;    // the target's
  std::vector<std::string> variableNames;  // the comparison's
  std::array<std::size_t, kReplicateFaultCount> failed{};  // by ReplicateFault
  std::vector<FactorInterval> factors;
  FactorInterval whole;  // of the whole congruence
  std::vector<Interval> variables;
  std::vector<LoadingInterval> loadings;  // variable by variable, each factor in turn
  std::vector<ReplicateFigures> replicates;  // in the order numbered

  std::size_t Failed() const;
  std::size_t Succeeded() const { return replicates.size() - Failed(); }
  std::size_t FlaggedCount() const;
};

// Where the replicates' iterations started, for the reports.
struct ReplicateRotations {
  // The extraction from the full sample's uniquenesses (minres and maximum likelihood; false:
  // from psych's start, as principal axes always).
  bool extractionFromFullSample = false;
  // The factors' rotation, none when they were left as extracted; whether it started from
  // the full sample's rotation (false: from the extracted factors, as promax's varimax step).
  std::optional<NamedCriterion> factorRotation;
  bool fromFullSample = false;
  // After an oblique rotation toward the target, it started from the full sample's.
  RotationMethod towardTarget = RotationMethod::Procrustes;
};

struct Bootstrap {
  BootstrapSettings settings;
  bool parametric = false;  // drawn from correlation matrices, not cases
  ReplicateRotations rotations;
  std::vector<GroupBootstrap> groups;

  std::size_t Failed() const;
};

}  // namespace tandelo::solutions
