/*
 * Sets up two subcommands, one that factors each group of a data file and one that runs a parallel
 * analysis on each group. Both follow the same path: the constructor ties the options to members,
 * parsing fills those members, and Run turns the texts into a request, loads the table, computes
 * and writes a report. Run therefore has to come after the command line is parsed. Errors of the
 * solutions::Error family become a message on standard error and a status, while other exceptions
 * pass to the caller.
 */
#include "cli/efa_command.h"

#include <iostream>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "cli/data_file.h"
#include "cli/descriptor_sink.h"
#include "cli/progress_line.h"
#include "cli/report_output.h"
#include "cli/request_options.h"
#include "cli/solution_files.h"
#include "cli/usage_error.h"
#include "factoring/data_analyses.h"
#include "reports/efa_report.h"
#include "reports/output_buffer.h"
#include "requests/efa_request.h"
#include "solutions/error.h"

namespace tandelo::cli {

namespace {

constexpr const char* kEfaDescription =
    "Factors the raw data of each group on its own, exactly as R's psych package (fa) does: "
    "Pearson correlations, minres, maximum likelihood or principal axis extraction, and the "
    "factors rotated by the gradient projection algorithm from several starts, in psych's "
    "order and signs, with psych's fit figures.";

// Stops right after the json entry because the constructor appends the help of the table formats
// there. The closing newline matters: the next piece starts on its own line with the same
// indentation as the entries above.
constexpr const char* kEfaFooter =
    "Data:\n"
    "  DATA is delimited text with a header row of column names (comma, semicolon or tab\n"
    "  separated; a decimal comma with semicolons or tabs; an empty cell, NA or . is missing),\n"
    "  or an SPSS (.sav, .zsav), Stata (.dta) or SAS (.sas7bdat, .xpt) file, whose system- and\n"
    "  user-missing values are missing. --variables names the columns to factor (A1-O5 takes\n"
    "  every column from A1 to O5; names and ranges separated by commas); by default every\n"
    "  numeric column but the grouping one. --group-by COLUMN factors each of its values' cases\n"
    "  on its own (value labels name the groups); --groups picks some, by label or value.\n"
    "  With --n N the data is a correlation matrix of N cases instead (a lower triangle is\n"
    "  enough), as psych's fa takes r with n.obs.\n"
    "Method:\n"
    "  Missing values are left out listwise (cases with any missing value), or pairwise (each\n"
    "  correlation from the cases that have both values; the fit figures then take every case\n"
    "  of the group, as psych does). A correlation matrix that is not positive definite is\n"
    "  smoothed as psych's cor.smooth does, and the report says so. --method: minres (minimum\n"
    "  residual, Harman & Jones, 1966; the default), ml (maximum likelihood, Joreskog, 1967) or\n"
    "  pa (principal axes iterated from squared multiple correlations). --rotate: oblimin\n"
    "  (default; Jennrich & Sampson, 1966), quartimin, geomin (Yates, 1987), promax\n"
    "  (Hendrickson & White, 1964), varimax (Kaiser, 1958; rows normalised, as R's varimax),\n"
    "  quartimax or none; each from the extracted factors and --starts random starts, as\n"
    "  tandelo-calc rotate does. The factors are named MR1, ML1 or PA1 ... in psych's order.\n"
    "Output (--format):\n"
    "  text  per group: its cases, the loadings with communalities (h2) and uniquenesses (u2),\n"
    "        sums of squared loadings and proportions of variance, the factor correlations,\n"
    "        the fit (chi-square, df, p, RMSEA with its 90% interval, TLI, BIC, RMSR) and the\n"
    "        rotation's starts; Heywood cases named\n"
    "  csv   one table: group,table,row, a column per factor, h2, u2\n"
    "  json  one object: data, group_by, method, rotation, missing, groups[] with label, n,\n"
    "        variables, factors, loadings (rows), phi, communalities, uniquenesses,\n"
    "        ss_loadings, proportions, fit{...}, rotation{...}, heywood, ultra_heywood\n";

// What table (3) holds, for the help of the table formats.
constexpr const char* kEfaFooterTable =
    "        one table per group: the variables down, the loadings (those of --salience, .30,\n"
    "        or more in size in bold), h2 and u2, the sums of squared loadings, the proportions\n"
    "        of variance and the factor correlations; the fit in the note\n";

// Takes up the help again after the table formats. The exit statuses listed here are a promise to
// scripts, so they have to change together with what Run returns or throws.
constexpr const char* kEfaFooterEnd =
    "  --solutions-out DIR also writes each group's loadings (LABEL.csv) and factor\n"
    "  correlations (LABEL-phi.csv) for tandelo-calc compare and groups.\n"
    "Exit status:\n"
    "  0  factored\n"
    "  2  usage or data error: a bad option, an unreadable file, a column that is not numeric\n"
    "     or is constant, fewer cases than variables, a grouping column with one value, too\n"
    "     many factors for the variables; nothing is written\n"
    "  3  standard output could not be written\n"
    "Examples:\n"
    "  tandelo-calc efa bfi.csv --variables A1-O5 --group-by gender --factors 5\n"
    "  tandelo-calc efa survey.sav --group-by country --factors 3 --method ml --solutions-out fits";

// By the rule in this text, observed eigenvalues of 2.9, 1.1 and 0.2 against simulated means of
// 0.6, 0.4 and 0.3 suggest two factors.
constexpr const char* kParallelDescription =
    "Horn's parallel analysis of each group's data, as psych's fa.parallel does it for "
    "factors: the eigenvalues of the reduced correlation matrix against their means in data "
    "sets of normal random numbers of the same size; the suggested number of factors is "
    "how many observed eigenvalues lie above the simulated ones, counted from the first.";


}  // namespace

EfaCommand::EfaCommand(CLI::App& app) {
  command_ = app.add_subcommand("efa", kEfaDescription);
  // Wrapping the first piece in std::string makes each + join text; two bare character pointers
  // could not be added.
  command_->footer(std::string(kEfaFooter) + TableFormatsHelp(kEfaFooterTable) + kEfaFooterEnd);
  // CLI11 keeps a reference to path_ and writes to it during parsing, as it does for solutionsOut_
  // below. The command object must therefore stay at the same address from here until parsing has
  // ended.
  command_->add_option("DATA", path_, "The data file; - for delimited text on standard input")
      ->required()
      ->type_name("DATA");
  AddRequestOptions(*command_, requests::EfaOptions(), texts_);
  command_->add_option("--solutions-out", solutionsOut_, "Also write each group's solution as files into DIR")
      ->type_name("DIR");
}

int EfaCommand::Run() const {
  // Runs outside the try block and before the data is opened, so a bad option value leaves Run as
  // a UsageError without any time spent on reading or factoring.
  const requests::EfaRequest request = RequestOrUsageError(requests::ReadEfaRequest(texts_, requests::Naming::Flag));
  // Refers into request, which lives until Run returns, so the report below describes the same
  // settings that the factoring used.
  const factoring::FactorAnalysisSettings& settings = request.data.analysis;
  // Declared out here because the report needs the table after the try block. It is empty until
  // the read succeeds, and the handler returns, so the dereferences further down always find a
  // value.
  std::optional<data::DataTable> table;
  std::vector<factoring::GroupSolution> groups;
  try {
    table = ReadDataTable(path_);
    // Its scope ends with the try block, so the progress line is destroyed before the handler
    // prints an error and before any report is written.
    ProgressLine progress;
    // A number of cases from --n goes in as an optional; when it is set, the table is taken as a
    // correlation matrix instead of rows of cases.
    groups = factoring::FactorData(*table, requests::ChoiceOf(request.data), request.data.cases, settings,
                                   progress.Callback());
  } catch (const solutions::Error& error) {
    std::cerr << error.what() << '\n';
    return kUsageError;
  }
  // Comes before the report, so an exception here leaves standard output without a report. In the
  // other direction, a report that fails to write leaves the solution files already in place.
  if (!solutionsOut_.empty()) WriteSolutionFiles(solutionsOut_, groups);
  // The method and rotation are passed as their option keys, looked up in the same kind of choice
  // tables the requests module provides, so the report names them as a user would type them.
  WriteReportAs(request.format,
              reports::EfaReport{.source = table->source,
                                 .groupBy = request.data.groupBy,
                                 .methodKey = std::string(requests::KeyOf(requests::ExtractionMethods(), settings.method)),
                                 .rotationKey = std::string(requests::KeyOf(requests::FactorRotations(), settings.rotation)),
                                 .settings = settings,
                                 .fromCorrelations = request.data.cases.has_value(),
                                 .groups = groups},
              {.decimals = request.tableDecimals, .salience = request.tableSalience});
  return kRanToEnd;
}

ParallelCommand::ParallelCommand(CLI::App& app) {
  command_ = app.add_subcommand("parallel", kParallelDescription);
  command_->add_option("DATA", path_, "The data file, read as tandelo-calc efa reads it; - for standard input")
      ->required()
      ->type_name("DATA");
  AddRequestOptions(*command_, requests::ParallelOptions(), texts_);
}

// Follows the same order as EfaCommand::Run: options first, then the table and the analyses inside
// the try block, then the report. No solution files are written, so the report is the sole result.
int ParallelCommand::Run() const {
  const requests::ParallelRequest request =
      RequestOrUsageError(requests::ReadParallelRequest(texts_, requests::Naming::Flag));
  std::optional<data::DataTable> table;
  factoring::LabelledParallelAnalyses analyses;
  try {
    table = ReadDataTable(path_);
    ProgressLine progress;
    // From the data request's analysis settings, just the treatment of missing values is used; the
    // extraction method and the other settings come from request.parallel.
    analyses = factoring::ParallelAnalysesOfData(*table, requests::ChoiceOf(request.data), request.data.cases,
                                                 request.data.analysis.missing, request.parallel, progress.Callback());
  } catch (const solutions::Error& error) {
    std::cerr << error.what() << '\n';
    return kUsageError;
  }
  // The key is looked up from request.parallel.method, the method the analyses ran with, and not
  // from the analysis settings inside request.data.
  WriteReportAs(request.format,
              reports::ParallelReport{
                  .source = table->source,
                  .groupBy = request.data.groupBy,
                  .methodKey = std::string(requests::KeyOf(requests::ExtractionMethods(), request.parallel.method)),
                  .settings = request.parallel,
                  .labels = analyses.labels,
                  .analyses = analyses.analyses});
  return kRanToEnd;
}

}  // namespace tandelo::cli
