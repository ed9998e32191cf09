#include "cli/compare_command.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "cli/column_file.h"
#include "cli/matrix_file.h"
#include "cli/progress_line.h"
#include "cli/usage_error.h"
#include "engine/input_rules.h"
#include "engine/messages.h"
#include "reports/comparison_reports.h"
#include "reports/output_buffer.h"
#include "solutions/cell_number.h"
#include "solutions/comparison.h"
#include "solutions/input_error.h"
#include "solutions/rotated_comparison.h"

namespace tandelo::cli {

namespace {

constexpr const char* kDescription =
    "Compares every factor of one solution with every factor of another (the same variables "
    "analysed in two samples or studies): rc, the chi-square with its p level, and s for each "
    "pair, then the one-to-one matching of the factors; or, with --rotate procrustes, B first "
    "rotated toward A and factor k compared with factor k.";

constexpr const char* kFooter =
    "Input:\n"
    "  A and B hold one row per variable and one column per factor, in any of these layouts,\n"
    "  recognised from the text (or named with --layout):\n"
    "    delimited  a header row of factor names, an optional first column of variable names,\n"
    "               cells separated by commas, semicolons or tabs (detected from the header\n"
    "               row), quoted cells as in RFC 4180, and a decimal comma when the separator\n"
    "               is not a comma; blank lines, a byte-order mark and CR LF are fine\n"
    "    r-printed  R's print of loadings: the table below the line \"Loadings:\"\n"
    "    psych      psych's fa or principal printout: the table below \"Standardized\n"
    "               loadings (pattern matrix)\"; the rest of the printout is ignored\n"
    "    spss       a table copied from SPSS's output viewer (tab separated): a title, a row\n"
    "               such as \"Component\", factor numbers 1 2 3 ..., footnotes below\n"
    "    jamovi     jamovi's or JASP's \"Factor Loadings\" table copied as text\n"
    "  Columns named communality, h2, u2, com, complexity or uniqueness are dropped. A blank\n"
    "  loading is read as 0 in the printed and copied layouts, where the program hid loadings\n"
    "  below its cut-off (print every loading for exact figures), and is an error in a\n"
    "  delimited table. Loadings beyond -1 to 1 (pattern coefficients of oblique solutions)\n"
    "  are read and counted. A line on standard error says what was read from each file\n"
    "  when it was more than a plain delimited table. When both files name their variables\n"
    "  they are matched by name, in any order, and compared on the variables both name (at\n"
    "  least 2), the others listed in the report (--require-same-variables refuses instead);\n"
    "  otherwise by position, which needs equal counts.\n"
    "Indices:\n"
    "  The same rules as the window's Calculate: rc with its text, the chi-square of Fisher z\n"
    "  differences (only when both sample sizes exceed 4) with the p level of the window's table\n"
    "  and the exact upper-tail p of a chi-square with one degree of freedom, and s at the\n"
    "  salience cut-off.\n"
    "Matching:\n"
    "  Each factor of A is paired with at most one factor of B so that the sum of |rc| is as\n"
    "  large as possible (the Hungarian method); with unequal factor counts some factors stay\n"
    "  unmatched. Where a matched rc is negative, B's factor is reflected (its loadings times -1)\n"
    "  and all three indices are shown after reflection.\n"
    "  The verdict follows Lorenzo-Seva and ten Berge (2006), who read an rc of .85 to .94 as\n"
    "  fair similarity and one of .95 or more as the two factors being equal; below .85 the\n"
    "  report says \"not similar\", meaning only that neither band is reached.\n"
    "Rotation (--rotate procrustes):\n"
    "  Exploratory solutions are determined only up to a rotation, so B is first rotated toward\n"
    "  A (the target) by the orthogonal Procrustes rotation of Schönemann (1966): the orthogonal\n"
    "  T that makes B*T closest to A in least squares, T = U*V' from the singular value\n"
    "  decomposition B'*A = U*S*V'. T may reflect. Both files need the same number of factors and\n"
    "  at least as many variables as factors. There is no matching then: factor k of A is\n"
    "  compared with factor k of rotated B (all three indices and the verdict), and the report\n"
    "  adds the congruence of the whole solutions, sum(a*b) / sqrt(sum(a^2) * sum(b^2)) over\n"
    "  every loading; the congruence of each variable, its row in A against its row in rotated\n"
    "  B; and the root mean square of the differences A - rotated B. A rotation keeps each\n"
    "  variable's sum of squares, so a rotated loading can lie beyond -1 to 1 (by rounding, or\n"
    "  where the squares add up to more than 1); it is used as it is and the report counts it;\n"
    "  in the chi-square a loading above .999999 counts as .99, one of -1 or below as -.99.\n"
    "  After a rotation toward A, congruence with A can be high even for random data\n"
    "  (Paunonen, 1997). --rotated-out FILE writes rotated B as CSV in B's layout: its\n"
    "  variables in B's order with B's names, its factor names, every loading as the shortest\n"
    "  number that reads back exactly.\n"
    "Chance baseline (--permutations K):\n"
    "  For each matched pair, K random orders of B's (reflected) loadings over the variables;\n"
    "  when b of them give an rc (or an s) at least the observed one, the report shows\n"
    "  (b + 1) / (K + 1), the usual estimate that counts the observed order among the orders\n"
    "  and so is never 0. It is computed from the loadings alone, not from the samples, and is\n"
    "  no significance test; Korth and Tucker (1975) showed that congruence between unrelated\n"
    "  factors can be high by chance. --seed makes it reproducible on every platform.\n"
    "Output (--format):\n"
    "  text  the rc of every pair as a matrix, then the matched pairs (the default); with\n"
    "        --rotate procrustes the pairs in the same order, the agreement of the whole\n"
    "        solutions and a table of each variable's congruence\n"
    "  csv   one table: columns table,a,b,reflected,rc,rc_text,chi_square,chi_text,p_text,\n"
    "        p_exact,s,s_text,verdict,chance_rc,chance_s; a \"pair\" row for every pair of\n"
    "        factors (B as read), a \"matched\" row for every matched pair (after reflection),\n"
    "        an \"unmatched\" row for every factor left over; empty where there is no value.\n"
    "        With --rotate procrustes two more columns, rmsr and beyond_one (the count of\n"
    "        rotated loadings beyond -1 to 1), a \"solution\" row (rc: the whole congruence)\n"
    "        and a \"variable\" row for every variable (a: its name, rc: its congruence)\n"
    "  json  one object: settings, factors_a, factors_b, pairs, matched, unmatched_a,\n"
    "        unmatched_b; null where there is no value. With --rotate procrustes also\n"
    "        rotation {method, matrix (T by rows), whole_congruence, whole_congruence_text,\n"
    "        rmsr, beyond_one, largest_beyond_one} and variables [{variable, congruence,\n"
    "        congruence_text}]\n"
    "  Numbers never depend on the locale. Messages go to standard error.\n"
    "Exit status:\n"
    "  0  compared\n"
    "  2  usage or input error: a bad option, an unreadable file, or a fault in a file, reported\n"
    "     as FILE:LINE:COLUMN: ...; with --rotate procrustes also unequal factor counts, fewer\n"
    "     variables than factors, or a file whose loadings are all 0; nothing is computed and\n"
    "     nothing written to standard output\n"
    "  3  standard output or the --rotated-out file could not be written (a full disk: one line\n"
    "     on standard error; a closed pipe, as with | head: quietly)\n"
    "Examples:\n"
    "  tandelo-calc compare study1.csv study2.csv --subjects1 300 --subjects2 250 --salience .30\n"
    "  tandelo-calc compare original.csv replication.csv --rotate procrustes \\\n"
    "               --subjects1 300 --subjects2 250 --rotated-out replication-rotated.csv";

double SalienceCutoff(const std::string& text) {
  const auto value = solutions::ReadCellNumber(text, /*commaIsDecimal=*/true);
  if (!value) throw UsageError("--salience: '" + text + "' is not a number");
  const double cutoff = std::fabs(*value);
  if (!IsCutoffInRange(cutoff)) throw UsageError(std::string(messages::kSalienceRange));
  return cutoff;
}

// A comparison with or without rotation, in the format asked for, on standard output.
template <typename Result>
void WriteReport(const std::string& format, const Result& result) {
  reports::OutputBuffer out(stdout);
  if (format == "csv") {
    reports::WriteCsvReport(result, out);
  } else if (format == "json") {
    reports::WriteJsonReport(result, out);
  } else {
    reports::WriteTextReport(result, out);
  }
  out.Finish();
}

// What was read from a file, on standard error, when it was more than a plain table.
void TellReading(const solutions::LoadingMatrix& matrix) {
  if (matrix.reading.IsWorthTelling()) std::cerr << matrix.source << ": " << solutions::DescribeReading(matrix) << '\n';
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Refuses a --rotated-out path that would take the report's place or overwrite an input.
void CheckRotatedOutPath(const std::string& path, const std::vector<std::string>& inputs) {
  if (path == kStandardInput) throw UsageError("--rotated-out: standard output holds the report; give a file name");
  std::error_code error;
  for (const std::string& input : inputs) {
    if (input != kStandardInput && std::filesystem::equivalent(path, input, error)) {
      throw UsageError("--rotated-out: '" + path + "' is an input file; give another name");
    }
  }
}

void WriteRotatedSolution(const std::string& path, const solutions::LoadingMatrix& rotated) {
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    throw UsageError("--rotated-out: cannot write '" + path + "': " + (errno != 0 ? std::strerror(errno) : "open failed"));
  }
  reports::OutputBuffer out(file.get(), "'" + path + "'");
  reports::WriteLoadingMatrixCsv(rotated, out);
  out.Finish();
}

}  // namespace

CompareCommand::CompareCommand(CLI::App& app) {
  command_ = app.add_subcommand("compare", kDescription);
  command_->footer(kFooter);
  command_->add_option("A", pathA_, "Loadings of the first solution; - for standard input")
      ->required()
      ->type_name("FILE");
  command_->add_option("B", pathB_, "Loadings of the second solution; - for standard input")
      ->required()
      ->type_name("FILE");
  command_->add_option("--subjects1", subjects1_, "Number of subjects in A's sample")->type_name("N");
  command_->add_option("--subjects2", subjects2_, "Number of subjects in B's sample")->type_name("N");
  command_->add_option("--salience", salience_, "Salience cut-off, from 0 to .9999")
      ->type_name("C")
      ->capture_default_str();
  command_->add_option("--format", format_, "text, csv or json")
      ->check(CLI::IsMember({"text", "csv", "json"}))
      ->capture_default_str();
  command_->add_option("--permutations", permutations_, "Random orders per matched pair for the chance baseline")
      ->type_name("K");
  command_->add_option("--seed", seed_, "Seed of the random orders")->type_name("S")->capture_default_str();
  command_->add_option("--rotate", rotate_, "none, or procrustes: rotate B toward A first")
      ->check(CLI::IsMember({"none", "procrustes"}))
      ->capture_default_str();
  command_->add_option("--rotated-out", rotatedOut_, "With --rotate procrustes: write rotated B to FILE as CSV")
      ->type_name("FILE");
  std::vector<std::string> layouts = solutions::LayoutKeyList();
  layouts.insert(layouts.begin(), "auto");
  command_->add_option("--layout", layout_, "The layout of both files: auto (recognised from the text), " +
                                                solutions::LayoutKeys())
      ->check(CLI::IsMember(layouts))
      ->capture_default_str();
  command_->add_flag("--require-same-variables", requireSameVariables_,
                     "Refuse files that name different variables instead of comparing those both name");
}

int CompareCommand::Run() const {
  CheckStandardInputUsedOnce({pathA_, pathB_});
  if (!rotatedOut_.empty()) {
    if (rotate_ != "procrustes") throw UsageError("--rotated-out needs --rotate procrustes");
    CheckRotatedOutPath(rotatedOut_, {pathA_, pathB_});
  }
  solutions::CompareSettings settings;
  settings.sizes = {subjects1_, subjects2_};
  settings.cutoff = SalienceCutoff(salience_);
  settings.permutations = permutations_;
  settings.seed = seed_;

  const std::optional<solutions::MatrixLayout> layout = solutions::LayoutFromKey(layout_);
  solutions::AlignedSolutions solutions;
  try {
    solutions::LoadingMatrix a = ReadLoadingMatrix(pathA_, layout);
    solutions::LoadingMatrix b = ReadLoadingMatrix(pathB_, layout);
    TellReading(a);
    TellReading(b);
    solutions = solutions::AlignVariables(std::move(a), std::move(b),
                                          requireSameVariables_ ? solutions::VariableOverlap::kSameVariablesOnly
                                                                : solutions::VariableOverlap::kCommonVariables);
    const std::string leftOut = solutions::DescribeLeftOut(solutions.onlyInA, solutions.onlyInB);
    if (!leftOut.empty()) std::cerr << leftOut << '\n';
  } catch (const solutions::InputError& error) {
    // Not prefixed by the program's name, so that editors can jump to FILE:LINE:COLUMN.
    std::cerr << error.what() << '\n';
    return kUsageError;
  }

  if (rotate_ == "procrustes") return RunRotated(std::move(solutions), settings);
  const solutions::Comparison comparison = [&] {
    ProgressLine progress;  // wiped before the report is written
    return solutions::CompareSolutions(std::move(solutions), settings, progress.Callback());
  }();
  if (!comparison.ChiSquareComputed()) std::cerr << messages::kSubjectsTooFew << '\n';
  WriteReport(format_, comparison);
  return kRanToEnd;
}

int CompareCommand::RunRotated(solutions::AlignedSolutions solutions, const solutions::CompareSettings& settings) const {
  std::optional<solutions::RotatedComparison> rotated;
  try {
    ProgressLine progress;  // wiped before the report is written
    rotated.emplace(solutions::CompareAfterRotation(std::move(solutions), settings, progress.Callback()));
  } catch (const solutions::InputError& error) {
    std::cerr << error.what() << '\n';
    return kUsageError;
  }
  if (!rotatedOut_.empty()) WriteRotatedSolution(rotatedOut_, rotated->RotatedAsRead());
  if (!rotated->comparison.ChiSquareComputed()) std::cerr << messages::kSubjectsTooFew << '\n';
  WriteReport(format_, *rotated);
  return kRanToEnd;
}

}  // namespace tandelo::cli
