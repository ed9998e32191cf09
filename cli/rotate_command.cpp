#include "cli/rotate_command.h"

#include <iostream>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "cli/column_file.h"
#include "cli/descriptor_sink.h"
#include "cli/matrix_file.h"
#include "cli/progress_line.h"
#include "cli/report_output.h"
#include "cli/request_options.h"
#include "cli/solution_options.h"
#include "cli/usage_error.h"
#include "engine/number_text.h"
#include "reports/output_buffer.h"
#include "reports/rotation_report.h"
#include "requests/rotate_request.h"
#include "solutions/error.h"
#include "solutions/input_error.h"
#include "solutions/solution_rotation.h"
#include "solutions/target_matrix.h"
#include "solutions/variable_alignment.h"

namespace tandelo::cli {

namespace {

constexpr const char* kRotateDescription =
    "Rotates one factor solution by a named criterion (oblimin, quartimin, geomin, varimax, "
    "quartimax, promax, or toward a full or partially specified target) with the gradient "
    "projection algorithm, from several starts, and keeps the lowest criterion reached; the "
    "report says how many starts reached it, so that a local optimum shows.";

constexpr const char* kRotateFooter =
    "Input:\n"
    "  FILE holds the solution's loadings, one row per variable and one column per factor, in\n"
    "  any layout tandelo-calc compare reads (see tandelo-calc compare --help; --layout names\n"
    "  it for FILE and the target). An oblique solution brings its factor correlations with\n"
    "  --phi, read as compare reads --phi1, or from FILE itself where it is a printout that\n"
    "  holds them (psych's fa, R's factanal; standard error says so): the solution is then\n"
    "  first taken as its orthogonal equivalent (the pattern times the lower Cholesky factor\n"
    "  of Phi).\n"
    "Criteria (--criterion):\n"
    "  oblimin         oblique, with --gamma (default 0) (Jennrich & Sampson, 1966)\n"
    "  quartimin       oblimin with gamma 0\n"
    "  geomin          with --delta (default .01) (Yates, 1987); oblique, or with --orthogonal\n"
    "                  orthogonal\n"
    "  varimax         orthogonal (Kaiser, 1958)\n"
    "  quartimax       orthogonal (reviewed with the others by Browne, 2001)\n"
    "  promax          varimax with Kaiser normalisation, then the oblique least-squares\n"
    "                  rotation toward the varimax loadings raised to --power (default 4), their\n"
    "                  signs kept (Hendrickson & White, 1964); the criterion and the starts are\n"
    "                  the varimax step's\n"
    "  target          least squares toward every loading of --target FILE (Browne, 1972, 2001)\n"
    "  partial-target  least squares toward the loadings --target FILE specifies: a cell NA\n"
    "                  leaves that loading unspecified (Browne, 1972)\n"
    "  The target is read as compare reads B and needs the solution's number of factors; its\n"
    "  variables are matched to the solution's by name when both name them (the same names, in\n"
    "  any order), otherwise by position. geomin and the targets are oblique unless\n"
    "  --orthogonal is given; the other criteria have one form only, and --orthogonal is\n"
    "  refused for them. --normalize scales each variable's loadings to unit length before\n"
    "  rotating (Kaiser normalisation), and back after.\n"
    "Starts:\n"
    "  Each start is followed by the gradient projection algorithm of Bernaards and Jennrich\n"
    "  (2005), step for step as R's GPArotation takes it, until the norm of the projected\n"
    "  gradient falls below --rotation-tolerance (default 1e-10) or --max-iterations steps\n"
    "  (default 10000) are taken. The solution as read is the first start, then --starts random\n"
    "  orthogonal turns of it (default 30, at most 100000) drawn from --seed; the lowest\n"
    "  criterion is kept (the first start within 1e-9 of it), and starts within 1e-9 of it\n"
    "  count as reaching it. Rotation criteria have local optima: when few starts reach the\n"
    "  lowest, try more. The starts run on --threads threads (0: every core), with the same\n"
    "  figures for any number.\n"
    "Order of the factors:\n"
    "  After a rotation toward simple structure the factors are put in order of their sums of\n"
    "  squared loadings (counting the factor correlations), largest first, and reflected so\n"
    "  that each factor's loadings sum to a positive number, and named F1, F2, ...; a rotation\n"
    "  toward a target keeps the target's order, names and signs.\n"
    "Output (--format):\n"
    "  text  the solution, the criterion and its lowest value, how the starts ended, the order\n"
    "        of the factors, the rotated loadings, their correlations (Phi) after an oblique\n"
    "        rotation, and the rotation matrix R (rotated loadings = the loadings as read\n"
    "        times R), each figure to three decimals\n"
    "  csv   one table: table,row, then a column per rotated factor; a \"loading\" row per\n"
    "        variable, a \"phi\" row per factor after an oblique rotation, a \"rotation\" row per\n"
    "        factor as read; each number as the shortest text that reads back exactly\n"
    "  json  one object: solution, read, solution_phi, target, unspecified_in_target, method,\n"
    "        family, gamma, delta, power, normalize, criterion_name, criterion, iterations,\n"
    "        converged, gradient_norm, starts, given_starts, best_start, starts_reaching_best,\n"
    "        next_best_criterion, starts_not_converged, tolerance, max_iterations, seed,\n"
    "        sorted, order (the rotation's own factor that became each factor, from 1),\n"
    "        reflected, variables, factors, loadings, phi and rotation (lists of rows); null\n"
    "        where there is no value\n"
    "  Numbers never depend on the locale. Messages go to standard error; a best start that\n"
    "  did not converge is also said there.\n"
    "Exit status:\n"
    "  0  rotated (converged or not)\n"
    "  2  usage or input error: a bad option, an unreadable file, a fault in a file (reported\n"
    "     as FILE:LINE:COLUMN: ...), a target missing or of another shape, NA cells in a target\n"
    "     for --criterion target, a Phi that does not fit the solution's factors; nothing is\n"
    "     computed and nothing written to standard output\n"
    "  3  standard output could not be written (a full disk: one line on standard error; a\n"
    "     closed pipe, as with | head: quietly)\n"
    "Examples:\n"
    "  tandelo-calc rotate unrotated.csv --criterion geomin --starts 100\n"
    "  tandelo-calc rotate fit.csv --phi fit-phi.csv --criterion partial-target --target hypothesis.csv";

// The request by the rules the windows read their fields by, each setting named by its option.
requests::RotateRequest RotateRequestFromOptions(const requests::RequestTexts& texts) {
  auto read = requests::ReadRotateRequest(texts, requests::Naming::Flag);
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) throw UsageError(fault->message);
  return std::get<requests::RotateRequest>(std::move(read));
}

// The target over the solution's variables in its order; every loading specified for a
// full target.
solutions::LoadingMatrix ReadTarget(const requests::RotateRequest& request, const solutions::LoadingMatrix& solution) {
  solutions::LoadingMatrix target = ReadTargetMatrix(request.target, request.layout);
  TellReading(target);
  const std::size_t unspecified = solutions::UnspecifiedCount(target);
  if (request.rotation.criterion == solutions::NamedCriterion::Target && unspecified > 0) {
    throw solutions::InputError(target.source, std::to_string(unspecified) +
                                                   " loadings are NA (unspecified); --criterion target needs every "
                                                   "loading, --criterion partial-target leaves NA ones out");
  }
  return solutions::AlignVariables(solution, std::move(target), solutions::VariableOverlap::kSameVariablesOnly).b;
}

}  // namespace

RotateCommand::RotateCommand(CLI::App& app) {
  command_ = app.add_subcommand("rotate", kRotateDescription);
  command_->footer(kRotateFooter);
  command_->add_option("FILE", path_, "Loadings of the solution; - for standard input")->required()->type_name("FILE");
  AddRequestOptions(*command_, requests::RotateOptions(), texts_);
  command_->add_option("--phi", phiPath_, "Factor correlations of the solution (oblique); - for standard input")
      ->type_name("FILE");
}

int RotateCommand::Run() const {
  std::vector<std::string> inputs = {path_};
  for (const std::string& path : {texts_.at("target"), phiPath_}) {
    if (!path.empty()) inputs.push_back(path);
  }
  CheckStandardInputUsedOnce(inputs);
  requests::RotateRequest request = RotateRequestFromOptions(texts_);
  std::optional<solutions::LoadingMatrix> solution;
  std::optional<solutions::FactorCorrelations> phi;
  std::optional<solutions::SolutionRotation> rotation;
  try {
    SolutionFile file = ReadSolutionFile(path_, request.layout, false);
    solution = std::move(file.loadings);
    TellReading(*solution);
    // A printout's own factor correlations, unless --phi gives others.
    std::optional<solutions::FactorCorrelations> given =
        phiPath_.empty() ? TakePrintedPhi(std::move(file.phi), "--phi") : ReadFactorCorrelations(phiPath_);
    if (given) phi = solutions::InFactorOrder(*std::move(given), solution->factorNames, solution->source);
    if (requests::TakesTarget(request.rotation.criterion)) request.rotation.target = ReadTarget(request, *solution);
    ProgressLine progress;  // wiped before anything else is written
    rotation.emplace(solutions::RotateSolution(*solution, phi, request.rotation, progress.Callback()));
  } catch (const solutions::Error& error) {
    // Not prefixed by the program's name, so that editors can jump to FILE:LINE:COLUMN.
    std::cerr << error.what() << '\n';
    return kUsageError;
  }

  const solutions::Rotation& figures = rotation->figures;
  if (!figures.converged) {
    const std::size_t most = request.rotation.settings.maxIterations;
    std::cerr << "the best start did not converge within " << most << (most == 1 ? " iteration" : " iterations")
              << " (gradient norm " << SignificantText(figures.gradientNorm, 3) << ", above "
              << ShortestText(request.rotation.settings.tolerance) << "); the figures are those of its last step\n";
  }
  const std::string criterionKey(requests::KeyOf(requests::Criteria(), request.rotation.criterion));
  WriteReportAs(request.format, reports::RotationReport{.solution = *solution,
                               .phi = phi,
                               .request = request.rotation,
                               .criterionKey = criterionKey,
                               .rotation = *rotation});
  return kRanToEnd;
}

}  // namespace tandelo::cli
