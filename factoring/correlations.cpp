#include "factoring/correlations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "solutions/input_error.h"
#include "solutions/solution_checks.h"

namespace tandelo::factoring {

namespace {

using solutions::CountOf;
using solutions::InputError;
using solutions::Quoted;

constexpr std::size_t kLeastPairCases = 3;

bool Missing(double x) { return std::isnan(x); }

struct Variables {
  std::vector<const std::vector<double>*> values;
  std::vector<std::string> names;
};

Variables Checked(const data::DataTable& table, std::span<const std::size_t> variables,
                  std::span<const std::size_t> cases, const std::string& where) {
  if (variables.size() < 2) throw InputError(where, "correlations need at least 2 variables");
  Variables checked;
  for (const std::size_t v : variables) {
    if (v >= table.columns.size()) throw InputError(where, "there is no column " + std::to_string(v + 1));
    const data::DataColumn& column = table.columns[v];
    if (!column.numeric) throw InputError(where, "variable " + Quoted(column.name) + " is a text column, not numbers");
    for (const std::size_t c : cases) {
      if (c >= column.values.size()) {
        throw InputError(where, "variable " + Quoted(column.name) + " has no case " + std::to_string(c + 1));
      }
      if (std::isinf(column.values[c])) {
        throw InputError(where, "variable " + Quoted(column.name) + " is infinite in case " + std::to_string(c + 1));
      }
    }
    checked.values.push_back(&column.values);
    checked.names.push_back(column.name);
  }
  return checked;
}

// Whether the values of `rows` are all the same.
bool Constant(const std::vector<double>& values, const std::vector<std::size_t>& rows) {
  return std::all_of(rows.begin(), rows.end(), [&](std::size_t row) { return values[row] == values[rows.front()]; });
}

double Mean(const std::vector<double>& values, const std::vector<std::size_t>& rows) {
  double sum = 0.0;
  for (const std::size_t row : rows) sum += values[row];
  return sum / static_cast<double>(rows.size());
}

// Pearson's correlation of x and y over `rows` (two passes: the means, then the centred
// sums), kept within [-1, 1] as R keeps it.
double Pearson(const std::vector<double>& x, const std::vector<double>& y, const std::vector<std::size_t>& rows) {
  const double meanX = Mean(x, rows);
  const double meanY = Mean(y, rows);
  double xx = 0.0;
  double yy = 0.0;
  double xy = 0.0;
  for (const std::size_t row : rows) {
    const double dx = x[row] - meanX;
    const double dy = y[row] - meanY;
    xx += dx * dx;
    yy += dy * dy;
    xy += dx * dy;
  }
  return std::clamp(xy / (std::sqrt(xx) * std::sqrt(yy)), -1.0, 1.0);
}

// The cases in which none of `variables` is missing.
std::vector<std::size_t> PresentIn(std::span<const std::vector<double>* const> variables,
                                   std::span<const std::size_t> cases) {
  std::vector<std::size_t> present;
  for (const std::size_t c : cases) {
    if (std::none_of(variables.begin(), variables.end(), [c](const std::vector<double>* v) { return Missing((*v)[c]); })) {
      present.push_back(c);
    }
  }
  return present;
}

CorrelationMatrix Listwise(const Variables& variables, std::span<const std::size_t> cases, const std::string& where) {
  const std::size_t p = variables.values.size();
  const std::vector<std::size_t> complete = PresentIn(variables.values, cases);
  if (complete.size() < p) {
    throw InputError(where, "only " + CountOf(complete.size(), "complete case") + " for " + CountOf(p, "variable") +
                                ": listwise deletion needs at least as many complete cases as variables");
  }
  for (std::size_t v = 0; v < p; ++v) {
    if (Constant(*variables.values[v], complete)) {
      throw InputError(where, "variable " + Quoted(variables.names[v]) + " is constant over the " +
                                  CountOf(complete.size(), "complete case"));
    }
  }
  // Every pair shares the same cases: each case's centred values once, then every pair's
  // cross products summed case by case. Each sum adds its terms in the order of the cases,
  // as Pearson does for one pair, so the figures are the same; the pairs' sums are
  // independent of each other, which the processor overlaps.
  const std::size_t n = complete.size();
  std::vector<double> centred(n * p);  // case by case
  for (std::size_t v = 0; v < p; ++v) {
    const std::vector<double>& values = *variables.values[v];
    const double mean = Mean(values, complete);
    for (std::size_t c = 0; c < n; ++c) centred[c * p + v] = values[complete[c]] - mean;
  }
  std::vector<double> cross(p * p, 0.0);  // the lower triangle with the diagonal
  for (std::size_t c = 0; c < n; ++c) {
    const double* row = &centred[c * p];
    for (std::size_t i = 0; i < p; ++i) {
      double* sums = &cross[i * p];
      for (std::size_t j = 0; j <= i; ++j) sums[j] += row[i] * row[j];
    }
  }
  CorrelationMatrix r;
  r.size = p;
  r.values.assign(p * p, 1.0);
  for (std::size_t i = 0; i < p; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      r.values[i * p + j] = r.values[j * p + i] =
          std::clamp(cross[i * p + j] / (std::sqrt(cross[i * p + i]) * std::sqrt(cross[j * p + j])), -1.0, 1.0);
    }
  }
  r.cases = r.fewestPairCases = r.mostPairCases = complete.size();
  return r;
}

CorrelationMatrix Pairwise(const Variables& variables, std::span<const std::size_t> cases, const std::string& where) {
  const std::size_t p = variables.values.size();
  for (std::size_t v = 0; v < p; ++v) {
    const std::vector<std::size_t> present = PresentIn(std::array{variables.values[v]}, cases);
    if (present.size() >= kLeastPairCases && Constant(*variables.values[v], present)) {
      throw InputError(where, "variable " + Quoted(variables.names[v]) + " is constant over its " +
                                  CountOf(present.size(), "case"));
    }
  }
  CorrelationMatrix r;
  r.size = p;
  r.values.assign(p * p, 1.0);
  r.cases = cases.size();
  r.fewestPairCases = std::numeric_limits<std::size_t>::max();
  r.pairCases.assign(p * p, 0.0);
  for (std::size_t v = 0; v < p; ++v) {
    r.pairCases[v * p + v] = static_cast<double>(PresentIn(std::array{variables.values[v]}, cases).size());
  }
  for (std::size_t i = 0; i < p; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const std::vector<std::size_t> common = PresentIn(std::array{variables.values[i], variables.values[j]}, cases);
      if (common.size() < kLeastPairCases) {
        throw InputError(where, "variables " + Quoted(variables.names[j]) + " and " + Quoted(variables.names[i]) +
                                    " have only " + CountOf(common.size(), "case") +
                                    " in common; pairwise correlations need at least " + std::to_string(kLeastPairCases));
      }
      for (const std::size_t v : {j, i}) {
        if (Constant(*variables.values[v], common)) {
          throw InputError(where, "variable " + Quoted(variables.names[v]) + " is constant over the " +
                                      CountOf(common.size(), "case") + " it shares with " +
                                      Quoted(variables.names[v == i ? j : i]));
        }
      }
      r.values[i * p + j] = r.values[j * p + i] = Pearson(*variables.values[i], *variables.values[j], common);
      r.pairCases[i * p + j] = r.pairCases[j * p + i] = static_cast<double>(common.size());
      r.fewestPairCases = std::min(r.fewestPairCases, common.size());
      r.mostPairCases = std::max(r.mostPairCases, common.size());
    }
  }
  return r;
}

}  // namespace

CorrelationMatrix Correlate(const data::DataTable& table, std::span<const std::size_t> variables,
                            std::span<const std::size_t> cases, MissingRule missing, const std::string& where) {
  const Variables checked = Checked(table, variables, cases, where);
  CorrelationMatrix r = missing == MissingRule::Listwise ? Listwise(checked, cases, where) : Pairwise(checked, cases, where);
  r.where = where;
  return r;
}

}  // namespace tandelo::factoring
