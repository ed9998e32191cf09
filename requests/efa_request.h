// The factor analysis of raw data (tandelo-calc efa, the windows' data panes) and the
// parallel analysis that suggests how many factors to take (tandelo-calc parallel), as every
// front end asks for them.
#pragma once

#include <cstddef>
#include <span>
#include <variant>

#include "factoring/parallel_analysis.h"
#include "requests/choices.h"
#include "requests/data_analysis.h"
#include "requests/option_table.h"

namespace tandelo::requests {

struct EfaRequest {
  DataAnalysisRequest data;
  ReportFormat format = ReportFormat::Text;
  int tableDecimals = 2;       // of a table for a paper
  double tableSalience = 0.30;  // loadings of this size or more are in bold in a table
};

// factors, method, rotate, variables, groupBy, groups, missing, n, starts, rotationTolerance,
// maxIterations, seed, threads, format, decimals, cutoff.
std::span<const OptionRow<EfaRequest>> EfaOptions();
std::variant<EfaRequest, RequestFault> ReadEfaRequest(const RequestTexts& texts, Naming naming);

struct ParallelRequest {
  DataAnalysisRequest data;  // its factors and rotation are not used
  factoring::ParallelSettings parallel;
  ReportFormat format = ReportFormat::Text;
};

// Most simulated data sets of a parallel analysis.
inline constexpr std::uint64_t kMostSimulations = 100'000;

// variables, groupBy, groups, missing, n, method, simulations, seed, threads, format.
std::span<const OptionRow<ParallelRequest>> ParallelOptions();
std::variant<ParallelRequest, RequestFault> ReadParallelRequest(const RequestTexts& texts, Naming naming);

}  // namespace tandelo::requests
