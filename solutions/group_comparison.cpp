#include "solutions/group_comparison.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>

#include "engine/input_rules.h"
#include "solutions/group_alignment.h"
#include "solutions/input_error.h"
#include "solutions/parallel_work.h"
#include "solutions/procrustes_rotation.h"
#include "solutions/rotation_permutation_test.h"
#include "solutions/solution_checks.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {

namespace {

void CheckSettings(const GroupSettings& settings) {
  if (!IsCutoffInRange(settings.cutoff)) {
    throw SolutionError(SolutionFault::kCutoffOutOfRange, "the salience cut-off lies outside 0 to .9999");
  }
  if (!(settings.flagThreshold >= 0.0)) {
    throw SolutionError(SolutionFault::kMalformed, "the flag threshold is negative or not a number");
  }
}

// The target group's place in the list; empty for the consensus.
std::optional<std::size_t> CheckLabels(const std::vector<GroupInput>& groups, const std::string& target) {
  if (groups.size() < 2) {
    throw InputError("", "a comparison of groups needs at least 2 groups, not " + std::to_string(groups.size()));
  }
  std::unordered_set<std::string> seen;
  for (const GroupInput& group : groups) {
    if (group.label.empty()) throw InputError(group.solution.source, "the group has no label");
    if (!seen.insert(group.label).second) {
      throw InputError("", "two groups are labelled '" + group.label + "'; every group needs a label of its own");
    }
  }
  if (target.empty()) return std::nullopt;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].label == target) return g;
  }
  std::string labels;
  for (const GroupInput& group : groups) labels += (labels.empty() ? "'" : ", '") + group.label + "'";
  throw InputError("", "no group is labelled '" + target + "'; the groups are " + labels);
}

void CheckShapes(const std::vector<GroupInput>& groups) {
  const std::size_t factors = groups.front().solution.FactorCount();
  const bool same = std::all_of(groups.begin(), groups.end(),
                                [&](const GroupInput& group) { return group.solution.FactorCount() == factors; });
  if (!same) {
    std::string counts;
    for (const GroupInput& group : groups) {
      counts += (counts.empty() ? "" : ", ") + group.label + " " + std::to_string(group.solution.FactorCount());
    }
    throw InputError(SolutionFault::kUnequalFactorCounts, "", "the groups hold different numbers of factors: " + counts +
                             "; every group needs the same number to be rotated toward one target");
  }
}

// Every group can be rotated toward the first (FindRotationFault), and so toward any target.
void CheckRotatable(const AlignedGroups& aligned) {
  const LoadingMatrix& first = aligned.solutions.front();
  for (const LoadingMatrix& solution : aligned.solutions) {
    const std::optional<RotationFault> fault = FindRotationFault(ViewOf(first), ViewOf(solution));
    if (!fault) continue;
    if (fault->kind == SolutionFault::kAllZero) {
      throw InputError(fault->kind, (fault->side == Side::Target ? first : solution).source,
                       "every loading of the variables compared is 0, so there is nothing to rotate");
    }
    // CheckShapes and the alignment leave the shapes the same: only too few variables is left.
    throw InputError(fault->kind, "",
                     "the groups share " + CountOf(first.variableCount, "variable") + " and hold " +
                         CountOf(first.FactorCount(), "factor") +
                         "; a Procrustes rotation needs at least as many variables as factors");
  }
}

std::int64_t ConsensusSubjects(const std::vector<GroupInput>& groups) {
  std::int64_t total = 0;
  for (const GroupInput& group : groups) {
    if (group.subjects <= 0) return 0;
    total += group.subjects;
  }
  return total;
}

// One group rotated toward the target and compared with it.
GroupResult CompareOne(const GroupComparison& comparison, const PreparedColumns& target, const GroupInput& input,
                       const LoadingMatrix& solution) {
  const GroupSettings& settings = comparison.settings;
  GroupResult result;
  result.label = input.label;
  result.source = solution.source;
  result.subjects = input.subjects;
  result.variableCount = solution.variableCount;
  result.factorCount = solution.FactorCount();
  ProcrustesRotation rotation = RotateToward(ViewOf(comparison.target), ViewOf(solution));
  result.agreement = AgreementOf(ViewOf(comparison.target), rotation.RotatedView());
  result.rotation = std::move(rotation.rotation);
  result.rotated = std::move(rotation.rotated);
  result.beyondOne = CountBeyondOne(result.rotated);

  const PreparedColumns rotated(result.rotated, result.variableCount, settings.cutoff);
  const SampleSizes sizes{comparison.targetSubjects, input.subjects};
  for (std::size_t f = 0; f < result.factorCount; ++f) {
    GroupFactor& factor = result.factors.emplace_back();
    factor.indices = IndicesOf(target, f, rotated, f, sizes);
    factor.verdict = VerdictOf(factor.indices.rc);
  }
  for (std::size_t v = 0; v < result.variableCount; ++v) {
    for (std::size_t f = 0; f < result.factorCount; ++f) {
      const double loading = result.Rotated(v, f);
      const double targetLoading = comparison.target.Loading(v, f);
      if (std::fabs(loading - targetLoading) >= settings.flagThreshold) {
        result.flags.push_back({v, f, loading, targetLoading});
      }
    }
  }
  return result;
}

// Pieces of work done told as steps of a stage: `pieces` pieces make `total` steps.
std::function<bool(std::size_t)> PiecesReport(const ProgressCallback& progress, Stage stage, std::uint64_t pieces,
                                              std::uint64_t total) {
  return [&progress, stage, pieces, total](std::size_t done) {
    return !progress || progress({stage, pieces == 0 ? total : done * total / pieces, total});
  };
}

void RunPermutationTests(GroupComparison& comparison, const ProgressCallback& progress) {
  const GroupSettings& settings = comparison.settings;
  std::vector<RotationPermutations> prepared;
  for (const GroupResult& group : comparison.groups) {
    std::vector<double> observed;
    for (const GroupFactor& factor : group.factors) observed.push_back(factor.indices.rc);
    prepared.emplace_back(ViewOf(comparison.target), LoadingsView{group.rotated, group.variableCount, group.factorCount},
                          observed, group.agreement.wholeCongruence.value_or(std::nan("")));
  }
  const std::size_t blocks = BlockCount(settings.permutations);
  const std::size_t pieces = comparison.groups.size() * blocks;
  std::vector<OrderCounts> counts(pieces);
  const auto work = [&](std::size_t piece) {
    const std::size_t group = piece / blocks;
    counts[piece] = prepared[group].RunBlock(settings.permutations, settings.seed, group, piece % blocks);
  };
  RunPieces(pieces, settings.threads, work,
            PiecesReport(progress, Stage::RotatedOrders, pieces, comparison.groups.size() * settings.permutations));

  for (std::size_t g = 0; g < comparison.groups.size(); ++g) {
    OrderCounts total;
    for (std::size_t b = 0; b < blocks; ++b) total.Add(counts[g * blocks + b]);
    const PermutationTest test = SharesOf(total, prepared[g].WholeDefined());
    GroupResult& group = comparison.groups[g];
    for (std::size_t f = 0; f < group.factors.size(); ++f) group.factors[f].pPermutation = test.factorP[f];
    if (prepared[g].WholeDefined()) group.wholePPermutation = test.wholeP;
  }
}

}  // namespace

std::string GroupComparison::TargetLabel() const { return targetGroup ? groups[*targetGroup].label : std::string(kConsensusLabel); }

std::vector<std::string> GroupComparison::VariableLabels() const {
  if (target.HasVariableNames()) return target.variableNames;
  std::vector<std::string> numbers;
  for (std::size_t v = 1; v <= target.variableCount; ++v) numbers.push_back(std::to_string(v));
  return numbers;
}

std::size_t GroupComparison::LeftOutCount() const {
  std::size_t count = 0;
  for (const GroupResult& group : groups) count += group.leftOut.size();
  return count;
}

std::string GroupComparison::DescribeLeftOut() const {
  std::vector<std::string> sources;
  std::vector<std::vector<std::string>> leftOut;
  for (const GroupResult& group : groups) {
    sources.push_back(group.source);
    leftOut.push_back(group.leftOut);
  }
  return DescribeGroupsLeftOut(sources, leftOut);
}

GroupComparison CompareGroups(std::vector<GroupInput> groups, const GroupSettings& settings,
                              const ProgressCallback& progress) {
  CheckSettings(settings);  // before the SolutionErrors of the work itself are told as InputErrors
  GroupComparison comparison;
  comparison.settings = settings;
  comparison.targetGroup = CheckLabels(groups, settings.target);
  CheckShapes(groups);
  const std::size_t orderFrom = comparison.targetGroup.value_or(0);
  std::vector<LoadingMatrix> solutions;
  for (GroupInput& group : groups) solutions.push_back(std::move(group.solution));
  AlignedGroups aligned = AlignGroups(std::move(solutions), orderFrom, settings.overlap);
  CheckRotatable(aligned);
  comparison.match = aligned.match;

  try {
    if (comparison.targetGroup) {
      comparison.target = aligned.solutions[*comparison.targetGroup];
      comparison.targetSubjects = groups[*comparison.targetGroup].subjects;
    } else {
      std::vector<LoadingsView> views;
      for (const LoadingMatrix& solution : aligned.solutions) views.push_back(ViewOf(solution));
      comparison.consensus = GeneralizedProcrustes(views, settings.consensus, progress);
      const LoadingMatrix& first = aligned.solutions.front();
      comparison.target.source = kConsensusLabel;
      comparison.target.factorNames = first.factorNames;
      comparison.target.variableNames = first.variableNames;
      comparison.target.variableCount = first.variableCount;
      comparison.target.loadings = comparison.consensus->loadings;
      comparison.targetSubjects = ConsensusSubjects(groups);
    }

    const PreparedColumns target(comparison.target.loadings, comparison.target.variableCount, settings.cutoff);
    comparison.groups.resize(groups.size());
    RunPieces(
        groups.size(), settings.threads,
        [&](std::size_t g) { comparison.groups[g] = CompareOne(comparison, target, groups[g], aligned.solutions[g]); },
        PiecesReport(progress, Stage::Groups, groups.size(), groups.size()));
    for (std::size_t g = 0; g < groups.size(); ++g) {
      comparison.groups[g].isTarget = comparison.targetGroup == g;
      comparison.groups[g].leftOut = std::move(aligned.leftOut[g]);
    }
    if (settings.permutations > 0) RunPermutationTests(comparison, progress);
  } catch (const SolutionError& error) {
    // Only loadings far outside -1 to 1 get here; files that read well never do.
    throw InputError(error.fault(), "", error.Problem());
  }
  return comparison;
}

}  // namespace tandelo::solutions
