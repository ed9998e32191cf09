// Many groups' factor solutions of the same variables, each rotated toward one target (one of
// the groups, or the consensus of them all) and compared with it factor by factor: the three
// indices and the verdict, the congruence of the whole solution and of each variable, the
// loadings far from the target's, and the chance test after rotation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input_rules.h"
#include "engine/pair_indices.h"
#include "engine/parse_number.h"
#include "solutions/comparison.h"
#include "solutions/generalized_procrustes.h"
#include "solutions/loading_matrix.h"
#include "solutions/progress.h"
#include "solutions/rotated_comparison.h"
#include "solutions/solution_agreement.h"
#include "solutions/variable_alignment.h"
#include "solutions/verdict.h"

namespace tandelo::solutions {

struct GroupInput {
  std::string label;        // names the group in every report; all different
  LoadingMatrix solution;   // its source names it in messages
  std::int64_t subjects = 0;  // 0 when not given: no chi-square for the group
};

// What names the consensus of all groups as a target; no group may take it as its label.
inline constexpr std::string_view kConsensusLabel = "consensus";

// The flag threshold when none is given, as a field shows it.
inline constexpr std::string_view kDefaultFlagThresholdText = ".10";

struct GroupSettings {
  // The label of the group every group is rotated toward; empty: the consensus.
  std::string target;
  double cutoff = ParseNumber(kDefaultSalienceText);  // salience cut-off, 0 to .9999
  // A cell is flagged when |rotated - target| reaches this.
  double flagThreshold = ParseNumber(kDefaultFlagThresholdText);
  std::uint64_t permutations = 0; // row orders per group for the chance test; 0: none
  std::uint64_t seed = kDefaultSeed;
  unsigned threads = 0;           // 0: every core; the figures are the same for any number
  VariableOverlap overlap = VariableOverlap::kCommonVariables;
  ConsensusSettings consensus;
};

struct GroupFactor {
  PairIndices indices;  // the target's factor k against the group's rotated factor k
  Verdict verdict = Verdict::NotSimilar;
  std::optional<double> pPermutation;  // with permutations only
};

// A loading of a rotated group at least the threshold away from the target's.
struct FlaggedCell {
  std::size_t variable = 0;
  std::size_t factor = 0;
  double rotated = 0.0;
  double target = 0.0;
};

struct GroupResult {
  std::string label;
  std::string source;
  std::int64_t subjects = 0;
  bool isTarget = false;  // the group the others are rotated toward
  std::size_t variableCount = 0;
  std::size_t factorCount = 0;
  // T, column by column: rotated = the group's loadings (rows in the comparison's order) · T.
  std::vector<double> rotation;
  std::vector<double> rotated;  // factor by factor, the comparison's variables
  SolutionAgreement agreement;  // against the target: each factor, each variable, the whole, RMSR
  LoadingsBeyondOne beyondOne;
  std::vector<GroupFactor> factors;  // in the target's factor order
  std::optional<double> wholePPermutation;  // with permutations, when the whole congruence is defined
  std::vector<FlaggedCell> flags;    // by variable, then factor
  std::vector<std::string> leftOut;  // its variables not named by every group

  double Rotation(std::size_t row, std::size_t column) const { return rotation[column * factorCount + row]; }
  double Rotated(std::size_t variable, std::size_t factor) const { return rotated[factor * variableCount + variable]; }
};

struct GroupComparison {
  GroupSettings settings;
  VariableMatch match = VariableMatch::ByPosition;
  // The target's loadings with the names of the comparison's variables (empty when matched by
  // position) and of the factors (the target group's, or the first group's for the consensus).
  LoadingMatrix target;
  std::optional<std::size_t> targetGroup;  // the group that is the target; empty: the consensus
  std::optional<Consensus> consensus;      // its iterations and fit (rotations too)
  // The target's subjects for the chi-square: the group's, or for the consensus the total of
  // all groups when every group gives its number (else 0).
  std::int64_t targetSubjects = 0;
  std::vector<GroupResult> groups;  // in the order given

  std::string TargetLabel() const;  // the group's label, or "consensus"
  bool ChiSquareComputed(const GroupResult& group) const {
    return ChiSquareComputable({targetSubjects, group.subjects});
  }
  std::size_t VariableCount() const { return target.variableCount; }
  std::size_t FactorCount() const { return target.FactorCount(); }
  // What names each variable in a report: its name, else its number from 1.
  std::vector<std::string> VariableLabels() const;
  std::size_t LeftOutCount() const;
  // One line naming the variables left out and the files that name them; empty when none was.
  std::string DescribeLeftOut() const;
};

// Aligns the groups' variables (AlignGroups, in the target group's order, else the first's),
// finds the target, rotates every group toward it and compares, then runs the chance test.
// Groups and blocks of row orders run on settings.threads threads. `progress` hears
// Stage::Consensus, Stage::Groups and, with permutations, Stage::RotatedOrders; it throws
// Cancelled when `progress` returns false. Throws InputError, in words for the user, for fewer
// than 2 groups, a label given twice or empty, a target label no group has, unequal factor
// counts (each group's named), fewer variables than factors, a group of all zeros, and the
// faults of AlignGroups; SolutionError for a cut-off outside 0 to .9999 or a negative flag
// threshold.
GroupComparison CompareGroups(std::vector<GroupInput> groups, const GroupSettings& settings,
                              const ProgressCallback& progress = {});

}  // namespace tandelo::solutions
