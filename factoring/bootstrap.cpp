/*
 * Estimates how far the agreement between factor solutions varies by sampling, by repeating
 * factoring, rotation and comparison on random replicates of each group. The two entry points, one
 * for a pair of solutions and one for groups against a common target, check the settings and build
 * one Job per group with its full-sample figures and a comparison step. RunJobs then spreads the
 * replicates over threads, where each writes only its own preallocated slot, and summarises on the
 * calling thread once they are done. A replicate that fails is recorded with a fault and left out
 * of the intervals, not allowed to end the run.
 */
#include "factoring/bootstrap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include <Eigen/Cholesky>
#include <Eigen/Core>

#include "factoring/normal_samples.h"
#include "solutions/chance_baseline.h"
#include "solutions/error.h"
#include "solutions/input_error.h"
#include "solutions/parallel_work.h"
#include "solutions/procrustes_rotation.h"
#include "solutions/rotation_permutation_test.h"
#include "solutions/solution_agreement.h"
#include "solutions/variable_alignment.h"

namespace tandelo::factoring {

namespace {

using solutions::Bootstrap;
using solutions::BootstrapSettings;
using solutions::GroupBootstrap;
using solutions::Interval;
using solutions::LoadingMatrix;
using solutions::ReplicateFault;
using solutions::ReplicateFigures;
using solutions::ReplicateRotations;

// The replicates' stream of seeds, apart from the other random streams drawn from one seed.
constexpr std::uint64_t kReplicateStream = 0x626f6f7473747270ULL;

// Stands in for an absent coefficient, so that the figure vectors keep one entry per factor or
// variable and the same index means the same figure in each successful replicate.
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

double OrUndefined(const std::optional<double>& value) { return value.value_or(kUndefined); }

// A replicate left out, and why.
struct Failure {
  // Thrown by a comparison step and caught in RunReplicate. It does not derive from
  // solutions::Error, so it needs its own handler there, which keeps the specific fault.
  ReplicateFault fault;
};

// The figures of a solution against its target: the agreement, and the compared matrices
// (the target's and the rotated solution's, factor by factor, in the target's variable order).
ReplicateFigures FiguresOf(const solutions::SolutionAgreement& agreement, std::span<const double> target,
                           std::span<const double> rotated) {
  ReplicateFigures figures;
  for (const auto& rc : agreement.factorCongruence) figures.rc.push_back(OrUndefined(rc));
  figures.whole = OrUndefined(agreement.wholeCongruence);
  for (const auto& rc : agreement.variableCongruence) figures.variables.push_back(OrUndefined(rc));
  // Differences are rotated minus target, so a positive one means the sample's loading is the
  // higher. The rotated matrix must be at least as long as the target's and in the same order.
  for (std::size_t i = 0; i < target.size(); ++i) figures.differences.push_back(rotated[i] - target[i]);
  return figures;
}

// A replicate's solution rotated toward its target and compared with it: the comparison's
// own step.
using CompareStep = std::function<ReplicateFigures(const GroupSolution& solution)>;

// One group's bootstrap: its source, the figures of its full sample and the target's matrix
// they were compared with, the step of its replicates, and the names of the figures.
struct Job {
  // Points into the caller's span of sources, which therefore has to stay alive and in place until
  // RunJobs returns.
  const BootstrapSource* source = nullptr;
  std::size_t place = 0;  // the group's place, in its random streams
  ReplicateFigures full;
  std::vector<double> target;
  // Called from several threads at once for the same job, so it must not change anything it
  // captures.
  CompareStep replicateStep;
  GroupBootstrap result;
};

// The correlations of one replicate: the group's cases drawn again, or a normal sample.
CorrelationMatrix ReplicateCorrelations(const BootstrapSource& source, std::uint64_t seed, std::size_t place,
                                        std::size_t replicate, MissingRule missing,
                                        const std::vector<double>& cholesky) {
  if (source.table) {
    // Drawn through the public function, so a caller can ask for the rows of a given replicate and
    // get those used here.
    const std::vector<std::size_t> rows = ResampledRows(source, seed, place, replicate);
    return Correlate(*source.table, source.variables, rows, missing, source.where);
  }
  const CorrelationMatrix& full = source.full.correlations;
  // The generator is made afresh for each replicate and not shared, so the result does not depend
  // on the thread or the order in which replicates run.
  solutions::PortableRandom random(solutions::BlockSeed(seed, kReplicateStream + place, replicate));
  std::vector<double> data;
  CorrelationMatrix r;
  r.size = full.size;
  // A normal sample has no missing values, so each pair of variables rests on the full number of
  // cases.
  r.cases = r.fewestPairCases = r.mostPairCases = full.cases;
  NormalSampleCorrelations(random, full.cases, full.size, cholesky, data, r.values);
  return r;
}

// The lower Cholesky factor of a parametric source's correlations, row by row; empty for
// cases.
std::vector<double> CholeskyOf(const BootstrapSource& source) {
  if (source.table) return {};
  const CorrelationMatrix& r = source.full.correlations;
  const auto p = static_cast<Eigen::Index>(r.size);
  // The map reads column by column; as a correlation matrix is symmetric, the storage order of the
  // values makes no difference.
  const Eigen::MatrixXd values = Eigen::Map<const Eigen::MatrixXd>(r.values.data(), p, p);
  const Eigen::LLT<Eigen::MatrixXd> llt(values);
  // Raised before a replicate is started, so an unusable matrix ends the whole bootstrap with one
  // message instead of a failure per replicate.
  if (llt.info() != Eigen::Success) {
    throw solutions::InputError(source.where, "the correlations are not positive definite: no normal sample has them");
  }
  // Copied into a row-major matrix because Eigen's default order would hand out columns. For two
  // variables correlated 0.6 the result is 1, 0, 0.6, 0.8, with the zero above the diagonal kept.
  const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> lower = llt.matrixL();
  return {lower.data(), lower.data() + lower.size()};
}

// Takes one replicate from drawing to figures. The checks run in a fixed order and the first that
// applies names the fault: a replicate whose matrix was smoothed and which also has a Heywood case
// counts as SingularMatrix only. Exceptions other than Failure and solutions::Error pass through
// to the caller.
ReplicateFigures RunReplicate(const Job& job, const FactorAnalysisSettings& analysis, std::uint64_t seed,
                              std::size_t replicate, const std::vector<double>& cholesky) {
  const BootstrapSource& source = *job.source;
  const auto failed = [](ReplicateFault fault) {
    ReplicateFigures figures;
    figures.fault = fault;
    return figures;
  };
  CorrelationMatrix r;
  try {
    r = ReplicateCorrelations(source, seed, job.place, replicate, analysis.missing, cholesky);
  } catch (const solutions::Error&) {
    return failed(ReplicateFault::SingularMatrix);  // a variable constant among the cases drawn
  }
  GroupSolution solution;
  try {
    solution = FactorCorrelationMatrix(std::move(r), source.full.variables, source.full.label, analysis);
  } catch (const solutions::Error&) {
    return failed(ReplicateFault::NoSolution);
  }
  // Correlations that are not positive definite were smoothed first, as for a full sample.
  if (solution.correlations.smoothed) return failed(ReplicateFault::SingularMatrix);
  if (!solution.extraction.heywood.empty() || !solution.extraction.ultraHeywood.empty()) {
    return failed(ReplicateFault::HeywoodCase);
  }
  // Both iterations have to finish: an unconverged extraction or an unconverged rotation would add
  // its own error to the sampling variation being measured. A solution without a rotation is
  // judged on its extraction alone.
  if (!solution.extraction.converged || (solution.rotation && !solution.rotation->converged)) {
    return failed(ReplicateFault::NotConverged);
  }
  try {
    return job.replicateStep(solution);
  } catch (const Failure& failure) {
    return failed(failure.fault);
  } catch (const solutions::Error&) {
    return failed(ReplicateFault::NoSolution);
  }
}

// The settings the replicates are factored with: the full sample's, the extraction from the
// full sample's uniquenesses and the rotation from its rotation alone without random starts
// (near where each replicate's optimum lies), no fit figures, on the replicate's own thread.
// Promax's varimax step starts from the extracted factors.
FactorAnalysisSettings ReplicateAnalysis(const FactorAnalysisSettings& analysis, const GroupSolution& full) {
  // Works on a copy, since the full sample's settings are shared by the groups while the starts
  // set below belong to one group.
  FactorAnalysisSettings replicate = analysis;
  replicate.withFit = false;
  replicate.uniquenessStart = full.uniquenesses;  // brought within psych's bounds by the extraction
  replicate.rotationSettings.randomStarts = 0;
  replicate.rotationSettings.threads = 1;
  // Starts given for the full sample are dropped first, so that under Promax, or without a
  // rotation, none of them reaches the replicates.
  replicate.rotationStarts.clear();
  if (full.rotation && analysis.rotation != solutions::NamedCriterion::Promax) {
    replicate.rotationStarts = {full.rotation->transformation};
  }
  return replicate;
}

// Every figure's interval from the replicates that succeeded, and the verdicts and flags.
void Summarise(GroupBootstrap& result, const ReplicateFigures& full, const std::vector<double>& targetLoadings,
               const BootstrapSettings& settings) {
  // Pointers into result.replicates, valid because that vector is not resized while the summary is
  // made.
  std::vector<const ReplicateFigures*> good;
  for (const ReplicateFigures& replicate : result.replicates) {
    if (replicate.fault) {
      // The fault's enumerator value is the index of its counter, so the counters must follow the
      // order of the enumeration.
      ++result.failed[static_cast<std::size_t>(*replicate.fault)];
    } else {
      good.push_back(&replicate);
    }
  }
  // Gathers one figure over the successful replicates and passes it on with the full sample's
  // value as the point. The list is empty if no replicate succeeded, and it can hold NaN for
  // undefined coefficients.
  const auto interval = [&](double point, const std::function<double(const ReplicateFigures&)>& figure) {
    std::vector<double> values;
    values.reserve(good.size());
    for (const ReplicateFigures* replicate : good) values.push_back(figure(*replicate));
    return solutions::PercentileInterval(point, std::move(values), settings.level);
  };
  // Two verdicts are given, one for the coefficient itself and one for the lower end of its
  // interval, which shows whether the judgement survives sampling error.
  const auto verdicts = [](const Interval& rc) {
    return solutions::FactorInterval{rc, solutions::VerdictOf(rc.point), solutions::VerdictOf(rc.low)};
  };
  for (std::size_t f = 0; f < full.rc.size(); ++f) {
    result.factors.push_back(verdicts(interval(full.rc[f], [f](const ReplicateFigures& x) { return x.rc[f]; })));
  }
  result.whole = verdicts(interval(full.whole, [](const ReplicateFigures& x) { return x.whole; }));
  for (std::size_t v = 0; v < full.variables.size(); ++v) {
    result.variables.push_back(interval(full.variables[v], [v](const ReplicateFigures& x) { return x.variables[v]; }));
  }
  const std::size_t p = full.variables.size();
  for (std::size_t v = 0; v < p; ++v) {
    for (std::size_t f = 0; f < full.rc.size(); ++f) {
      // Loadings are stored factor by factor: with 10 variables, variable 3 of factor 2 (from 0)
      // is at 2 * 10 + 3 = 23. The results are appended the other way round, variable by variable.
      const std::size_t at = f * p + v;
      solutions::LoadingInterval loading{.variable = v, .factor = f, .target = targetLoadings[at]};
      loading.difference = interval(full.differences[at], [at](const ReplicateFigures& x) { return x.differences[at]; });
      // Flagged only when the whole interval lies beyond the threshold on one side. With a
      // threshold of 0.1, an interval from 0.12 to 0.30 is flagged and one from 0.05 to 0.30 is
      // not; ends that are NaN compare false and leave it unflagged.
      loading.flagged =
          loading.difference.low > settings.flagThreshold || loading.difference.high < -settings.flagThreshold;
      result.loadings.push_back(loading);
    }
  }
}

void CheckSettings(const BootstrapSettings& settings) {
  if (settings.replicates == 0) throw solutions::InputError("the bootstrap", "it needs at least one replicate");
  // Written as a negation so that a NaN level, for which both comparisons are false, is refused
  // too. The ends 0 and 1 are themselves excluded.
  if (!(settings.level > 0.0 && settings.level < 1.0)) {
    throw solutions::InputError("the bootstrap", "the level of its intervals lies between 0 and 1");
  }
}

// Runs every job's replicates on the threads, then summarises each.
Bootstrap RunJobs(std::vector<Job>& jobs, const FactorAnalysisSettings& analysis, const BootstrapSettings& settings,
                  ReplicateRotations rotations, const solutions::ProgressCallback& progress) {
  Bootstrap bootstrap{.settings = settings, .rotations = rotations};
  std::vector<FactorAnalysisSettings> replicateAnalyses;
  std::vector<std::vector<double>> choleskies;
  for (Job& job : jobs) {
    // One source without a table is enough to mark the whole bootstrap as parametric.
    bootstrap.parametric = bootstrap.parametric || job.source->table == nullptr;
    replicateAnalyses.push_back(ReplicateAnalysis(analysis, job.source->full));
    choleskies.push_back(CholeskyOf(*job.source));
    // Sized before the threads start, so that they assign to existing elements and the vector
    // never reallocates under them.
    job.result.replicates.resize(settings.replicates);
  }
  const std::size_t count = jobs.size() * settings.replicates;
  solutions::RunPieces(
      count, settings.threads,
      [&](std::size_t piece) {
        // Pieces go round the groups in turn: with 2 groups, piece 7 is replicate 3 of group 1.
        // The quotient and remainder give each pair of group and replicate exactly one piece.
        const std::size_t g = piece % jobs.size();
        const std::size_t replicate = piece / jobs.size();
        jobs[g].result.replicates[replicate] =
            RunReplicate(jobs[g], replicateAnalyses[g], settings.seed, replicate, choleskies[g]);
      },
      [&](std::size_t done) { return !progress || progress({solutions::Stage::Replicates, done, count}); });
  for (std::size_t g = 0; g < jobs.size(); ++g) {
    Summarise(jobs[g].result, jobs[g].full, jobs[g].target, settings);
    // Moved only after Summarise has filled it; the job's result is not used again.
    bootstrap.groups.push_back(std::move(jobs[g].result));
  }
  return bootstrap;
}

ReplicateRotations RotationsOf(const FactorAnalysisSettings& analysis, solutions::RotationMethod towardTarget) {
  // A single factor has nothing to be rotated with, so a criterion in the settings is then
  // reported as no rotation.
  const bool rotated = analysis.rotation && analysis.factors > 1;
  return {.extractionFromFullSample = analysis.method != ExtractionMethod::PrincipalAxis,
          .factorRotation = rotated ? analysis.rotation : std::nullopt,
          .fromFullSample = rotated && analysis.rotation != solutions::NamedCriterion::Promax,
          .towardTarget = towardTarget};
}

// The comparison of `solution` with the target as CompareTwoSolutions makes it with `method`,
// without the chance baseline.
solutions::TwoSolutionComparison ComparedWith(const GroupSolution& target, const GroupSolution& solution,
                                              const solutions::ComparisonMethod& method,
                                              solutions::CompareSettings compare) {
  // The argument is a copy, so the caller's settings keep their permutations. Repeating the
  // permutation test for each replicate would cost much and add nothing to the figures taken here.
  compare.permutations = 0;
  return solutions::CompareTwoSolutions(solutions::AlignVariables(target.pattern, solution.pattern), target.phi,
                                        solution.phi, method, compare);
}

// The target was aligned as the first solution, so A is the target's matrix and B the rotated one.
// Needs a comparison that was made with a rotation.
ReplicateFigures FiguresOf(const solutions::TwoSolutionComparison& made) {
  const solutions::RotatedComparison& rotated = *made.Rotated();
  return FiguresOf(rotated.agreement, rotated.comparison.A().loadings, rotated.comparison.B().loadings);
}

}  // namespace

// Keeps the table's address, not a copy: the table must outlive the source.
BootstrapSource CasesSource(const data::DataTable& table, std::span<const std::size_t> variables,
                            const data::CaseGroup& group, GroupSolution full, MissingRule missing) {
  BootstrapSource source{.full = std::move(full), .table = &table};
  source.variables.assign(variables.begin(), variables.end());
  source.where = WhereOf(table, group);
  for (const std::size_t row : group.cases) {
    const bool complete = std::none_of(variables.begin(), variables.end(),
                                       [&](std::size_t column) { return std::isnan(table.columns[column].values[row]); });
    // A case with a NaN in one of the analysed variables stays in the pool only under pairwise
    // deletion; missing values in other columns do not matter.
    if (complete || missing == MissingRule::Pairwise) source.pool.push_back(row);
  }
  return source;
}

// full[g] must be the solution of plan.groups[g], as the two are matched by position alone.
std::vector<BootstrapSource> CasesSources(const data::DataTable& table, const AnalysisPlan& plan,
                                          std::vector<GroupSolution> full, MissingRule missing) {
  std::vector<BootstrapSource> sources;
  for (std::size_t g = 0; g < full.size(); ++g) {
    sources.push_back(CasesSource(table, plan.variables, plan.groups[g], std::move(full[g]), missing));
  }
  return sources;
}

BootstrapSource MatrixSource(GroupSolution full) {
  BootstrapSource source{.full = std::move(full)};
  // Read from source.full, because the argument has already been moved from.
  source.where = source.full.label.empty() ? std::string("the correlation matrix") : source.full.label;
  return source;
}

std::vector<std::size_t> ResampledRows(const BootstrapSource& source, std::uint64_t seed, std::size_t group,
                                       std::size_t replicate) {
  std::vector<std::size_t> rows;
  if (!source.table) return rows;
  solutions::PortableRandom random(solutions::BlockSeed(seed, kReplicateStream + group, replicate));
  rows.reserve(source.pool.size());
  // Draws as many rows as the pool holds, so a replicate has the group's size; a row may come up
  // several times or not at all. An empty pool gives no rows.
  for (std::size_t i = 0; i < source.pool.size(); ++i) {
    // Below the pool's size, so within a size_t even where it has 32 bits (the page's build).
    rows.push_back(source.pool[static_cast<std::size_t>(random.Below(source.pool.size()))]);
  }
  return rows;
}

solutions::Bootstrap BootstrapComparison(std::span<const BootstrapSource, 2> sources, const FactorAnalysisSettings& analysis,
                              const solutions::ComparisonMethod& method, const solutions::CompareSettings& compare,
                              const solutions::BootstrapSettings& settings, const solutions::ProgressCallback& progress) {
  CheckSettings(settings);
  // Refused before anything is computed, since the figures are read from the rotated comparison,
  // which a method without a rotation does not provide.
  if (method.rotation == solutions::RotationMethod::None) {
    throw solutions::InputError("the bootstrap",
                                "each replicate is rotated toward the target as the comparison rotates; choose a "
                                "rotation (Procrustes or oblique target)");
  }
  std::vector<Job> jobs(2);
  for (std::size_t side = 0; side < 2; ++side) {
    // Each side takes the other as its target: side 0 is compared with sources[1] and side 1 with
    // sources[0].
    const GroupSolution& target = sources[1 - side].full;
    Job& job = jobs[side];
    job.source = &sources[side];
    job.place = side;
    const solutions::TwoSolutionComparison full = ComparedWith(target, sources[side].full, method, compare);
    job.full = FiguresOf(full);
    job.target = full.Rotated()->comparison.A().loadings;
    // The replicates' rotation toward the target: from the full sample's rotation toward it
    // alone, on the replicate's thread.
    solutions::ComparisonMethod replicateMethod = method;
    replicateMethod.target.randomStarts = 0;
    replicateMethod.target.threads = 1;
    // Set only where the full comparison reports the course of its rotation; the transformation
    // reached there becomes the replicates' single start.
    if (full.convergence) replicateMethod.targetStarts = {full.convergence->transformation};
    // The target is captured by reference to the caller's source, which outlives the run, while
    // the method and settings are copied because replicateMethod ends with this pass of the loop.
    job.replicateStep = [&target, replicateMethod, compare](const GroupSolution& x) {
      const solutions::TwoSolutionComparison made = ComparedWith(target, x, replicateMethod, compare);
      // Turns an unfinished rotation toward the target into a recorded fault, so its figures stay
      // out of the intervals.
      if (made.convergence && !made.convergence->converged) throw Failure{ReplicateFault::NotConverged};
      return FiguresOf(made);
    };
    job.result.label = sources[side].full.label;
    job.result.targetLabel = target.label;
    job.result.cases = sources[side].full.correlations.cases;
    job.result.factorNames = target.pattern.factorNames;
    job.result.variableNames = target.pattern.variableNames;
  }
  return RunJobs(jobs, analysis, settings, RotationsOf(analysis, method.rotation), progress);
}

solutions::Bootstrap BootstrapGroups(std::span<const BootstrapSource> sources, const solutions::GroupComparison& comparison,
                          const FactorAnalysisSettings& analysis, const BootstrapSettings& settings,
                          const solutions::ProgressCallback& progress) {
  CheckSettings(settings);
  const LoadingMatrix& target = comparison.target;
  // One step serves the full samples and the replicates, so the point values and their intervals
  // come from the same computation. Aligning first puts the solution's variables in the target's
  // order, which the rotation and the differences rely on.
  const CompareStep step = [&target](const GroupSolution& solution) {
    const solutions::AlignedSolutions aligned = solutions::AlignVariables(target, solution.pattern);
    const solutions::ProcrustesRotation rotation = solutions::RotateToward(ViewOf(target), ViewOf(aligned.b));
    return FiguresOf(solutions::AgreementOf(ViewOf(target), rotation.RotatedView()), target.loadings,
                     rotation.rotated);
  };
  std::vector<Job> jobs(sources.size());
  for (std::size_t g = 0; g < sources.size(); ++g) {
    Job& job = jobs[g];
    job.source = &sources[g];
    // The place selects the group's random streams, so reordering the sources changes the samples
    // each group gets.
    job.place = g;
    job.full = step(sources[g].full);
    job.target = target.loadings;
    job.replicateStep = step;
    // Groups are matched to sources by position, so comparison.groups needs at least as many
    // entries as there are sources.
    job.result.label = comparison.groups[g].label;
    job.result.targetLabel = comparison.TargetLabel();
    job.result.cases = sources[g].full.correlations.cases;
    job.result.factorNames = target.factorNames;
    job.result.variableNames = comparison.VariableLabels();
  }
  return RunJobs(jobs, analysis, settings, RotationsOf(analysis, solutions::RotationMethod::Procrustes), progress);
}

}  // namespace tandelo::factoring
