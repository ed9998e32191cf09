#include "factoring/group_factoring.h"

#include <algorithm>
#include <utility>

#include "solutions/input_error.h"

namespace tandelo::factoring {

namespace {

using solutions::NamedCriterion;

// The extracted factors as a loading matrix over the group's variables.
solutions::LoadingMatrix Unrotated(const Extraction& extraction, const std::vector<std::string>& variables,
                                   const std::string& label, ExtractionMethod method) {
  solutions::LoadingMatrix matrix;
  matrix.source = label;
  matrix.variableNames = variables;
  matrix.variableCount = extraction.variableCount;
  matrix.loadings = extraction.loadings;
  for (std::size_t f = 0; f < extraction.factorCount; ++f) {
    matrix.factorNames.push_back(FactorPrefix(method) + std::to_string(f + 1));
  }
  return matrix;
}

// Without a rotation, psych still reflects each factor to a positive column sum and orders
// the factors by their sums of squares.
void ReflectAndOrder(solutions::LoadingMatrix& matrix) {
  const std::size_t p = matrix.variableCount;
  std::vector<std::vector<double>> factors;
  for (std::size_t f = 0; f < matrix.FactorCount(); ++f) {
    std::vector<double> column(matrix.Factor(f).begin(), matrix.Factor(f).end());
    double sum = 0.0;
    for (const double loading : column) sum += loading;
    if (sum < 0.0) {
      for (double& loading : column) loading = -loading;
    }
    factors.push_back(std::move(column));
  }
  const auto squares = [](const std::vector<double>& column) {
    double sum = 0.0;
    for (const double loading : column) sum += loading * loading;
    return sum;
  };
  std::stable_sort(factors.begin(), factors.end(),
                   [&](const auto& x, const auto& y) { return squares(x) > squares(y); });
  for (std::size_t f = 0; f < factors.size(); ++f) {
    std::copy(factors[f].begin(), factors[f].end(), matrix.loadings.begin() + static_cast<std::ptrdiff_t>(f * p));
  }
}

// Sums of squared loadings per factor, counting the factor correlations (diag(Phi · Lᵀ · L)).
std::vector<double> SumsOfSquares(const solutions::LoadingMatrix& pattern,
                                  const std::optional<solutions::FactorCorrelations>& phi) {
  const std::size_t k = pattern.FactorCount();
  const std::size_t p = pattern.variableCount;
  std::vector<double> sums(k, 0.0);
  for (std::size_t f = 0; f < k; ++f) {
    for (std::size_t g = 0; g < k; ++g) {
      const double correlation = phi ? phi->At(f, g) : (f == g ? 1.0 : 0.0);
      if (correlation == 0.0) continue;
      double cross = 0.0;
      for (std::size_t v = 0; v < p; ++v) cross += pattern.Loading(v, g) * pattern.Loading(v, f);
      sums[f] += correlation * cross;
    }
  }
  return sums;
}

// The model's correlations, communalities on the diagonal: the unrotated loadings' L · Lᵀ,
// which no rotation changes.
std::vector<double> Reproduced(const Extraction& extraction) {
  const std::size_t p = extraction.variableCount;
  std::vector<double> model(p * p, 0.0);
  for (std::size_t f = 0; f < extraction.factorCount; ++f) {
    const double* column = extraction.loadings.data() + f * p;
    for (std::size_t r = 0; r < p; ++r) {
      for (std::size_t c = 0; c < p; ++c) model[r * p + c] += column[r] * column[c];
    }
  }
  return model;
}

solutions::SolutionRotationRequest RotationRequestOf(NamedCriterion criterion,
                                                     const solutions::RotationSettings& settings,
                                                     const std::vector<std::vector<double>>& starts) {
  solutions::SolutionRotationRequest request{.criterion = criterion, .settings = settings, .givenStarts = starts};
  // R's varimax, which psych's fa calls, normalises the rows first (Kaiser).
  if (criterion == NamedCriterion::Varimax) request.settings.normalize = true;
  return request;
}

// The most factors `variables` variables can take with degrees of freedom of 0 or more.
std::size_t MostFactors(std::size_t variables) {
  std::size_t most = 0;
  while (most + 1 < variables && DegreesOfFreedom(variables, most + 1) >= 0.0) ++most;
  return most;
}

}  // namespace

std::string FactorPrefix(ExtractionMethod method) {
  switch (method) {
    case ExtractionMethod::MaximumLikelihood: return "ML";
    case ExtractionMethod::PrincipalAxis: return "PA";
    case ExtractionMethod::Minres: break;
  }
  return "MR";
}

std::string WhereOf(const data::DataTable& table, const data::CaseGroup& group) {
  if (group.label.empty()) return table.source;
  return table.source + ", group " + solutions::Quoted(group.label);
}

GroupSolution FactorGroup(const data::DataTable& table, std::span<const std::size_t> variables,
                          const data::CaseGroup& group, const FactorAnalysisSettings& settings,
                          const solutions::ProgressCallback& progress) {
  std::vector<std::string> names;
  for (const std::size_t column : variables) names.push_back(table.columns[column].name);
  CorrelationMatrix correlations = Correlate(table, variables, group.cases, settings.missing, WhereOf(table, group));
  return FactorCorrelationMatrix(std::move(correlations), std::move(names), group.label, settings, progress);
}

GroupSolution FactorCorrelationMatrix(CorrelationMatrix correlations, std::vector<std::string> names, std::string label,
                                 const FactorAnalysisSettings& settings,
                                 const solutions::ProgressCallback& progress) {
  GroupSolution solution;
  solution.label = std::move(label);
  solution.variables = std::move(names);
  const std::string where = !correlations.where.empty() ? correlations.where : solution.label;
  if (!PositiveDefinite(correlations)) SmoothCorrelations(correlations);
  solution.correlations = std::move(correlations);
  const CorrelationMatrix& r = solution.correlations;
  if (DegreesOfFreedom(r.size, settings.factors) < 0.0) {
    throw solutions::InputError(where.empty() ? std::string("the data") : where,
                                std::to_string(settings.factors) + " factors of " + std::to_string(r.size) +
                                    " variables leave negative degrees of freedom; take at most " +
                                    std::to_string(MostFactors(r.size)));
  }
  solution.extraction = ExtractFactors(r.values, r.size, settings.factors, settings.method, where,
                                       CommunalityStart::SquaredMultiple, settings.uniquenessStart);
  const Extraction& extraction = solution.extraction;

  solution.pattern = Unrotated(extraction, solution.variables, solution.label, settings.method);
  if (settings.rotation && settings.factors > 1) {
    const solutions::SolutionRotation rotated = solutions::RotateSolution(
        solution.pattern, std::nullopt,
        RotationRequestOf(*settings.rotation, settings.rotationSettings, settings.rotationStarts), progress);
    const std::vector<std::string> factorNames = solution.pattern.factorNames;
    solution.pattern = rotated.rotated;
    solution.pattern.source = solution.label;
    solution.pattern.factorNames = factorNames;
    if (rotated.phi) {
      solution.phi = rotated.phi;
      solution.phi->source = "Phi of " + solution.label;
      solution.phi->factorNames = factorNames;
      // Each factor correlates 1 with itself, exactly, as a Phi read from a file does.
      for (std::size_t f = 0; f < settings.factors; ++f) solution.phi->values[f * settings.factors + f] = 1.0;
    }
    solution.rotation = rotated.figures;
  } else {
    ReflectAndOrder(solution.pattern);
  }

  solution.communalities = extraction.communalities;
  solution.uniquenesses = extraction.uniquenesses;
  solution.ssLoadings = SumsOfSquares(solution.pattern, solution.phi);
  double total = 0.0;
  for (std::size_t v = 0; v < r.size; ++v) total += solution.communalities[v] + solution.uniquenesses[v];
  for (const double sum : solution.ssLoadings) solution.proportions.push_back(sum / total);
  if (settings.withFit) {
    solution.fit = FitOf(r.values, Reproduced(extraction), r.size, settings.factors, r.cases, r.pairCases);
  }
  return solution;
}

}  // namespace tandelo::factoring
