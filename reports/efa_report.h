// The factor analysis of each group of a data set, written for people (aligned text) or for
// scripts (CSV, JSON): what tandelo-calc efa prints, and the parallel analysis of
// tandelo-calc parallel.
#pragma once

#include <string>
#include <vector>

#include "factoring/group_factoring.h"
#include "factoring/parallel_analysis.h"
#include "reports/output_buffer.h"

namespace tandelo::reports {

struct EfaReport {
  std::string source;       // the data file
  std::string groupBy;      // the grouping column; empty: all cases as one group
  std::string methodKey;    // "minres"
  std::string rotationKey;  // "oblimin", "none"
  const factoring::FactorAnalysisSettings& settings;
  bool fromCorrelations = false;  // the data was a correlation matrix with its cases given
  const std::vector<factoring::GroupSolution>& groups;
};

// Per group: its cases and how missing values were left out, the pattern with communalities
// and uniquenesses, the sums of squares and proportions, Phi, the fit and the rotation's
// starts; Heywood cases and smoothing said where they happen.
void WriteTextReport(const EfaReport& report, OutputBuffer& out);
// One table: group,table,row, then a column per factor (and h2, u2 for loadings): "loading"
// rows per variable, "phi" rows per factor, "ss_loadings" and "proportion" rows; then the fit
// as "fit" rows (row: the figure's name, its value in the first factor's column).
void WriteCsvReport(const EfaReport& report, OutputBuffer& out);
// One object: data, group_by, method, rotation, missing, then groups[] with label, n,
// variables, factors, loadings (rows), phi, communalities, uniquenesses, ss_loadings,
// proportions, fit{chi_square, df, p, rmsea, rmsea_low, rmsea_high, tli, bic, rmsr},
// rotation{criterion, starts, starts_reaching_best, converged}, heywood, ultra_heywood,
// smoothed.
void WriteJsonReport(const EfaReport& report, OutputBuffer& out);

struct ParallelReport {
  std::string source;
  std::string groupBy;
  std::string methodKey;
  const factoring::ParallelSettings& settings;
  std::vector<std::string> labels;  // per group
  const std::vector<factoring::ParallelAnalysis>& analyses;
};

void WriteTextReport(const ParallelReport& report, OutputBuffer& out);
// group,factor,observed,simulated
void WriteCsvReport(const ParallelReport& report, OutputBuffer& out);
// {data, group_by, method, simulations, seed, groups[]{label, n, observed, simulated, suggested_factors}}
void WriteJsonReport(const ParallelReport& report, OutputBuffer& out);

}  // namespace tandelo::reports
