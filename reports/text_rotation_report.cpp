/*
 * Writes the text report on a rotated loading matrix. WriteTextReport prints sentences on the
 * solution, the criterion reached and the order of the factors, then the loadings, the factor
 * correlations where the rotation is oblique, and the rotation matrix, and closes with a note on
 * the method. The helpers share no state beyond the report they read and the buffer they append
 * to. The wording follows what the request and its result hold, such as a target, random starts,
 * or a best start that did not converge.
 */
#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "presentation/rotation_texts.h"
#include "presentation/shown_numbers.h"
#include "reports/aligned_table.h"
#include "reports/report_text.h"
#include "reports/rotation_report.h"
#include "solutions/target_matrix.h"

namespace tandelo::reports {

namespace {

using presentation::ThreeDigits;
using solutions::NamedCriterion;

constexpr int kCriterionDigits = 6;

// Where the starts began: "the solution as read and 30 random, seed 1".
std::string StartsWhence(const RotationReport& report) {
  // One given start is taken to be the solution itself; more are only counted. The seed is told
  // only where there are random starts: 3 given, 10 random and seed 7 make "3 given and 10 random,
  // seed 7".
  const std::size_t given = report.GivenStarts();
  const solutions::RotationSettings& settings = report.request.settings;
  std::string whence = given == 1 ? std::string("the solution as read") : std::to_string(given) + " given";
  if (settings.randomStarts > 0) {
    whence += " and " + std::to_string(settings.randomStarts) + " random, seed " + std::to_string(settings.seed);
  }
  return whence;
}

void WriteSolution(const RotationReport& report, OutputBuffer& out) {
  const solutions::LoadingMatrix& solution = report.solution;
  out << "Solution: " << solution.source << ", " << Counted(solution.variableCount, "variable", "variables") << ", "
      << Counted(solution.FactorCount(), "factor", "factors");
  if (report.phi) out << "; factor correlations from " << report.phi->source;
  out << '\n';
  if (solution.reading.IsWorthTelling()) out << "Read as " << solutions::DescribeReading(solution) << '\n';
  if (const auto& target = report.request.target) {
    out << "Target: " << target->source;
    const std::size_t unspecified = solutions::UnspecifiedCount(*target);
    if (unspecified > 0) {
      out << ", " << std::to_string(unspecified) << " of its " << std::to_string(target->loadings.size())
          << " loadings unspecified (NA)";
    }
    out << '\n';
  }
}

void WriteCriterion(const RotationReport& report, OutputBuffer& out) {
  const solutions::Rotation& figures = report.rotation.figures;
  const solutions::RotationSettings& settings = report.request.settings;
  out << "Rotation: " << report.criterionKey << ", "
      << (report.Oblique() ? "oblique (the factors may correlate)" : "orthogonal (the factors stay uncorrelated)");
  if (report.Normalized()) out << ", with Kaiser normalisation";
  out << "\nCriterion: " << report.CriterionName() << ", " << SignificantText(figures.criterion, kCriterionDigits)
      << " (the lowest reached)\n";

  // The braces fill the argument by position, so the order counts: starts made, where they began,
  // how many reached the best, the next best criterion, how many did not converge, and the limit
  // on iterations.
  out << presentation::StartsSentence({figures.starts.size(), StartsWhence(report), figures.StartsReachingBest(),
                                       figures.NextBestCriterion(), figures.StartsNotConverged(),
                                       settings.maxIterations})
      << '\n';

  const std::string gradient = "gradient norm " + ThreeDigits(figures.gradientNorm);
  if (figures.converged) {
    out << "The best start converged in " << Counted(figures.iterations, "iteration", "iterations") << " ("
        << gradient << ", below " << ShortestText(settings.tolerance) << ").\n";
  } else {
    out << "The best start did not converge within " << Counted(settings.maxIterations, "iteration", "iterations")
        << " (" << gradient << ", above " << ShortestText(settings.tolerance)
        << "); the figures are those of its last step.\n";
  }
}

// A sort is told before a target: with both, the factors are where the sort put them, so the
// sentence on the target's order would not hold.
void WriteOrder(const RotationReport& report, OutputBuffer& out) {
  if (report.rotation.sorted) {
    out << "Factors are in order of their sums of squared loadings, largest first, and reflected so that each "
           "factor's loadings sum to a positive number.\n";
  } else if (report.request.target) {
    out << "Factors are in the target's order, with its names and signs.\n";
  } else {
    out << "Factors are in the order the rotation left them.\n";
  }
}

// The criterion with its source, for the note on the method.
std::string CriterionNote(const RotationReport& report) {
  // Puts in gamma, delta or power from the request, so that the note shows the values asked for.
  // The switch has no default, which lets a compiler warn of a criterion without a case; a value
  // outside the list reaches the empty text at the end.
  const solutions::SolutionRotationRequest& request = report.request;
  switch (request.criterion) {
    case NamedCriterion::Oblimin:
      return "oblimin with gamma " + ShortestText(request.gamma) + " (Jennrich & Sampson, 1966)";
    case NamedCriterion::Quartimin: return "quartimin, oblimin with gamma 0 (Jennrich & Sampson, 1966)";
    case NamedCriterion::Geomin: return "geomin with delta " + ShortestText(request.delta) + " (Yates, 1987)";
    case NamedCriterion::Varimax: return "varimax (Kaiser, 1958)";
    case NamedCriterion::Quartimax: return "quartimax (reviewed with the other criteria by Browne, 2001)";
    // Promax reports the criterion and starts of its first step, so the note says so, lest the
    // figures in WriteCriterion's lines be taken for the oblique step's.
    case NamedCriterion::Promax:
      return "promax with power " + ShortestText(request.power) +
             " (Hendrickson & White, 1964): varimax with Kaiser normalisation (Kaiser, 1958), then the oblique "
             "least-squares rotation toward the varimax loadings raised to that power, their signs kept; the "
             "criterion and the starts are the varimax step's";
    case NamedCriterion::Target: return "least squares toward every loading of the target (Browne, 1972, 2001)";
    case NamedCriterion::PartialTarget:
      return "least squares toward the target's specified loadings, a partially specified target (Browne, 1972, "
             "2001)";
  }
  return {};
}

void WriteNote(const RotationReport& report, OutputBuffer& out) {
  out << "\nrotation: " << CriterionNote(report)
      << "; each start followed by the gradient projection algorithm (Bernaards & Jennrich, 2005) until its "
         "gradient's norm fell below the tolerance";
  if (report.request.settings.randomStarts > 0) out << "; the random starts are orthogonal matrices";
  out << '\n';
}

}  // namespace

void WriteTextReport(const RotationReport& report, OutputBuffer& out) {
  const solutions::SolutionRotation& rotation = report.rotation;
  const solutions::LoadingMatrix& rotated = rotation.rotated;
  WriteSolution(report, out);
  WriteCriterion(report, out);
  WriteOrder(report, out);
  WriteMatrix(report.Oblique() ? "Rotated loadings (pattern)" : "Rotated loadings", report.VariableLabels(),
              rotated.factorNames, rotated.loadings, out);
  // An orthogonal rotation leaves the factors uncorrelated, so Phi is shown only for an oblique
  // one that also carries it; the optional has to be tested before it is read.
  if (report.Oblique() && rotation.phi) {
    // Symmetric: the same by rows as by columns.
    WriteMatrix("Factor correlations (Phi)", rotation.phi->factorNames, rotation.phi->factorNames,
                rotation.phi->values, out);
  }
  // Rows take the names as read and columns the rotated names, as the matrix multiplies from the
  // right: with 10 variables and 3 factors, 10 x 3 times 3 x 3 gives 10 x 3.
  WriteMatrix("Rotation matrix (rows: the factors as read; rotated loadings = the loadings as read times it)",
              report.solution.factorNames, rotated.factorNames, rotation.rotation, out);
  WriteNote(report, out);
}

}  // namespace tandelo::reports
