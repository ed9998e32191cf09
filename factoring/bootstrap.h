// The bootstrap of the congruence of factor solutions (Chan, Ho, Leung, Chan & Yung, 1999):
// each group's cases drawn again with replacement (or, for a correlation matrix, multivariate
// normal samples of its size), each replicate factored as the full sample was, rotated toward
// the target as the comparison rotates, and compared with it; what it finds is a
// solutions::Bootstrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/data_selection.h"
#include "data/data_table.h"
#include "factoring/correlations.h"
#include "factoring/data_analyses.h"
#include "factoring/group_factoring.h"
#include "solutions/bootstrap_result.h"
#include "solutions/comparison.h"
#include "solutions/group_comparison.h"
#include "solutions/progress.h"
#include "solutions/two_solution_comparison.h"

namespace tandelo::factoring {

// What one group's replicates are drawn from, with its solution from all of it.
struct BootstrapSource {
  GroupSolution full;
  // The data and the group's cases drawn from (rows of the table): its complete cases when
  // missing values are left out listwise, else all of them. Without a table the replicates
  // are samples of full.correlations.cases cases from the multivariate normal distribution
  // with the correlations full.correlations (a parametric bootstrap).
  const data::DataTable* table = nullptr;
  std::vector<std::size_t> variables;  // columns of the table, in the solution's order
  std::vector<std::size_t> pool;
  std::string where;  // names the group in messages: "bfi.csv, group '1'"
};

// The source of a group of the table's cases, factored as `full`.
BootstrapSource CasesSource(const data::DataTable& table, std::span<const std::size_t> variables,
                            const data::CaseGroup& group, GroupSolution full, MissingRule missing);
// The sources of the planned groups of the table, in order, factored as `full` says.
std::vector<BootstrapSource> CasesSources(const data::DataTable& table, const AnalysisPlan& plan,
                                          std::vector<GroupSolution> full, MissingRule missing);
// The source of a correlation matrix, factored as `full`: a parametric bootstrap.
BootstrapSource MatrixSource(GroupSolution full);

// The rows of the table replicate `replicate` (from 0) of the group in place `group` draws,
// in the order drawn: its random stream is made from the seed, the group's place and the
// replicate's number alone. Empty for a parametric source.
std::vector<std::size_t> ResampledRows(const BootstrapSource& source, std::uint64_t seed, std::size_t group,
                                       std::size_t replicate);

// Two groups compared as CompareTwoSolutions compares them: A's replicates rotated toward
// B's full-sample solution, and B's toward A's, each exactly as `method` rotates B toward A
// (orthogonal Procrustes, or the oblique rotation toward the target from B in A's factor order
// and as read, without random starts), then compared factor k with factor k. The figures of
// the full samples are those of the comparison itself. groups[0] is A's, groups[1] B's.
// Throws InputError for a method without a rotation, a level outside 0 to 1 or no replicate,
// as CompareTwoSolutions for the full samples, and Cancelled when progress says stop
// (Stage::Replicates: replicates done of all the groups').
solutions::Bootstrap BootstrapComparison(std::span<const BootstrapSource, 2> sources, const FactorAnalysisSettings& analysis,
                              const solutions::ComparisonMethod& method, const solutions::CompareSettings& compare,
                              const solutions::BootstrapSettings& settings, const solutions::ProgressCallback& progress = {});

// Every group's replicates rotated toward the comparison's target (the consensus or a group,
// from its full sample) by the orthogonal Procrustes rotation, as CompareGroups rotates them.
// sources[g] is comparison.groups[g]'s. Throws as BootstrapComparison.
solutions::Bootstrap BootstrapGroups(std::span<const BootstrapSource> sources, const solutions::GroupComparison& comparison,
                          const FactorAnalysisSettings& analysis, const solutions::BootstrapSettings& settings,
                          const solutions::ProgressCallback& progress = {});

}  // namespace tandelo::factoring
