/*
 * Implements the compare subcommand, from option texts to a written report on two factor
 * solutions. The constructor binds the options to members; after parsing, Run checks how they
 * combine, then gets A and B either from two files of loadings or by factoring two groups of a
 * data file. Both sources then go through the same alignment and comparison. The optional
 * bootstrap draws on the factored groups, so it belongs to the data path alone. Checks of the
 * options come before any loadings or data are read, and the report goes to standard output last,
 * after the extra files and the warnings.
 */
#include "cli/compare_command.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <variant>
#include <system_error>
#include <vector>

#include "cli/column_file.h"
#include "cli/data_file.h"
#include "cli/descriptor_sink.h"
#include "cli/matrix_file.h"
#include "cli/progress_line.h"
#include "cli/report_output.h"
#include "cli/request_options.h"
#include "cli/solution_options.h"
#include "cli/usage_error.h"
#include "engine/messages.h"
#include "engine/number_text.h"
#include "reports/bootstrap_reports.h"
#include "reports/comparison_reports.h"
#include "reports/output_buffer.h"
#include "requests/bootstrap_request.h"
#include "requests/compare_request.h"
#include "factoring/bootstrap.h"
#include "solutions/bootstrap_result.h"
#include "solutions/comparison.h"
#include "solutions/error.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/rotated_comparison.h"

namespace tandelo::cli {

namespace {

// Adjacent literals are joined with nothing between them, so each piece but the last must end in
// its own space. The constructor hands this text to add_subcommand, and the long help below is
// attached separately as the footer.
constexpr const char* kCompareDescription =
    "Compares every factor of one solution with every factor of another (the same variables "
    "analysed in two samples or studies): rc, the chi-square with its p level, and s for each "
    "pair, then the one-to-one matching of the factors; or, with --rotate procrustes or "
    "oblique-target, B first rotated toward A and factor k compared with factor k. Oblique "
    "solutions bring their factor correlations (--phi1, --phi2), and their pattern or structure "
    "matrices are compared (--matrix).";

// First of three parts of the footer. The table formats' help is appended directly after it, so
// its last line has to keep its newline and still belong to the Output section. The defaults named
// here (30 starts, 1e-10, 10000, .95) are typed by hand, not taken from the option tables, so a
// changed default has to be changed here too. As an example of the quantile rule stated below, B =
// 1000 at level .95 gives p = .025 and position 1 + 999 * .025 = 25.975, between the 25th and 26th
// replicate in order.
constexpr const char* kCompareFooter =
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
    "  B; and the root mean square of the differences A - rotated B. Each rotated factor is\n"
    "  named after B's factor that weighs most in it (the signed permutation nearest T), and\n"
    "  the pairs say which were reflected on the way. A rotation keeps each\n"
    "  variable's sum of squares, so a rotated loading can lie beyond -1 to 1 (by rounding, or\n"
    "  where the squares add up to more than 1); it is used as it is and the report counts it;\n"
    "  in the chi-square a loading above .999999 counts as .99, one of -1 or below as -.99.\n"
    "  After a rotation toward A, congruence with A can be high even for random data\n"
    "  (Paunonen, 1997). --rotated-out FILE writes rotated B as CSV in B's layout: its\n"
    "  variables in B's order with B's names, its factor names, every loading as the shortest\n"
    "  number that reads back exactly.\n"
    "Factor correlations (--phi1 FILE, --phi2 FILE):\n"
    "  An oblique solution's correlations among its factors (Phi): a square matrix with the\n"
    "  factor names as its header row and first column (in the same order; the corner cell may\n"
    "  be empty, name the rows or be left out), delimited as above, as R prints a matrix\n"
    "  (print(round(f$Phi, 2))), below psych's \"With factor correlations of\" or factanal's\n"
    "  \"Factor Correlations:\" in a whole printout, or as SPSS's \"Factor Correlation Matrix\"\n"
    "  and jamovi's or JASP's factor correlation tables are copied as text. When A or B is a\n"
    "  printout that holds factor correlations and --phi1 or --phi2 is not given, they are read\n"
    "  from it (said on standard error). The names must be those of the solution's factors,\n"
    "  in any order; a blank cell takes its mirror image's value, so a triangle is enough, and\n"
    "  a dash on the diagonal reads as 1. It must be symmetric within 1e-6, have 1 on its\n"
    "  diagonal (within 1e-6) and be positive definite. Phi follows its factors: when B's\n"
    "  factors are matched, reordered or reflected, so are its rows and columns (a reflected\n"
    "  factor's correlations change sign), and every report shows each Phi given and B's Phi\n"
    "  as compared.\n"
    "Pattern or structure (--matrix pattern|structure):\n"
    "  The indices compare the pattern matrices (the loadings as read; the default) or the\n"
    "  structure matrices S = P*Phi, each variable's correlations with the factors; structures\n"
    "  need both Phis (after --rotate oblique-target, rotated B has its own). The reports say\n"
    "  which.\n"
    "Oblique rotation (--rotate oblique-target):\n"
    "  B is rotated obliquely toward A's pattern: its factors may correlate. B's factors are\n"
    "  first matched to A's as above (reflected where rc is negative), Phi with them; then B is\n"
    "  taken as its orthogonal equivalent B0 = P*L, L the lower Cholesky factor of its Phi (B\n"
    "  itself without --phi2), and the transformation T with columns of unit length that makes\n"
    "  B0*inverse(T') closest to A in least squares is found by the gradient projection\n"
    "  algorithm of Bernaards and Jennrich (2005) with the target criterion of Browne (1972;\n"
    "  reviewed with other criteria by Browne, 2001), with GPArotation's steps. Rotation\n"
    "  criteria have local optima, so it starts from B in A's factor order, from B's factors\n"
    "  as read and from --starts N random turns (30; from --seed), on every core, and keeps\n"
    "  the lowest criterion. Each start stops when its projected gradient's norm falls below\n"
    "  --rotation-tolerance (1e-10) or after --max-iterations steps (10000); near the optimum,\n"
    "  where the criterion's fall is lost in its rounding, a step must shrink the gradient\n"
    "  instead. --rotation-tolerance 1e-5 --max-iterations 1000 --starts 0 gives GPArotation's\n"
    "  targetQ from the identity (the start from B as read is kept only where it ends more than\n"
    "  1e-9 lower). Rotated B's pattern is B0*inverse(T'), its factor correlations T'*T. A cell\n"
    "  NA in A leaves that loading unspecified, a partially specified target (Browne, 1972): it\n"
    "  counts for nothing in the rotation and is left out of every index and figure after it.\n"
    "  Then factor k of A is compared with factor k of rotated B as after --rotate procrustes.\n"
    "  The reports give the iterations, the final criterion and whether the rotation converged\n"
    "  (one that did not is also said on standard error), and how many starts reached the\n"
    "  lowest criterion (within 1e-9) and where the best of the others ended: a solution\n"
    "  reached from one start only may not be the best. --rotated-out writes rotated B's\n"
    "  pattern.\n"
    "Chance baseline (--permutations K):\n"
    "  For each matched pair, K random orders of B's (reflected) loadings over the variables;\n"
    "  when b of them give an rc (or an s) at least the observed one, the report shows\n"
    "  (b + 1) / (K + 1), the usual estimate that counts the observed order among the orders\n"
    "  and so is never 0. It is computed from the loadings alone, not from the samples, and is\n"
    "  no significance test; Korth and Tucker (1975) showed that congruence between unrelated\n"
    "  factors can be high by chance. --seed makes it reproducible on every platform.\n"
    "  With --rotate procrustes it is joined by the chance test after rotation: B's rows are put\n"
    "  in K random orders, each order rotated toward A and compared again, and p = (b + 1) /\n"
    "  (K + 1) where b orders reach the observed rc of a pair (or the whole congruence), as\n"
    "  McCrae, Zonderman, Costa, Bond and Paunonen (1996) judged congruence after Procrustes\n"
    "  rotation: the test the caution of Paunonen (1997) asks for. The reports add p_permutation\n"
    "  (csv: a column, on matched and solution rows; json: in each matched pair and in rotation\n"
    "  as whole_p_permutation; text: a column and a line). It runs on every core, with the same\n"
    "  figures for a seed whatever their number.\n"
    "Bootstrap (--bootstrap B, with --data and a rotation):\n"
    "  Each group's cases are drawn again with replacement B times (its complete cases; all of\n"
    "  them with --missing pairwise). Each replicate is factored as its group was (the same\n"
    "  method, factors and rotation; the extraction from the group's uniquenesses, the rotation\n"
    "  from the group's rotation, without random starts), rotated toward the other group's\n"
    "  solution as --rotate rotates B toward A (the oblique rotation from the group's own\n"
    "  rotation toward it), and compared factor k with factor k: A's replicates toward B and\n"
    "  B's toward A, as Chan, Ho, Leung, Chan and Yung (1999) judge congruence after rotation\n"
    "  by the bootstrap distribution. The reports give each factor's rc, the whole congruence,\n"
    "  each variable's congruence and each loading's difference from the target's with their\n"
    "  percentile intervals at --level (.95): the (1 - L) / 2 and (1 + L) / 2 quantiles of the\n"
    "  replicates used, by R's default rule (quantile type 7: linear between the order\n"
    "  statistics at 1 + (B - 1) * p). Each rc's verdict is read from the group's rc and from\n"
    "  its interval's low bound; a loading whose difference's interval lies wholly beyond .10\n"
    "  from 0 is flagged. Replicates whose correlations are not positive definite (or hold a\n"
    "  constant variable), that reach a Heywood case, do not converge or find no solution are\n"
    "  counted by kind and left out. Each replicate's random stream comes from --seed and its\n"
    "  number, so any --threads gives the same figures. --bootstrap-rows FILE writes the rows\n"
    "  each replicate drew (CSV: group, replicate, the data's row numbers from 1).\n"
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
    "        rotation {method, matrix (T by rows), nearest_b [{b, reflected}], whole_congruence,\n"
    "        whole_congruence_text, rmsr, beyond_one, largest_beyond_one} and variables\n"
    "        [{variable, congruence, congruence_text}]\n"
    "  With factor correlations, --matrix structure or --rotate oblique-target each report\n"
    "  also says which matrices were compared and gives each Phi: text in the heading and in\n"
    "  sections after the pairs; csv with the columns of a rotation (empty without one),\n"
    "  p_permutation, and eight more, correlation, iterations, criterion, gradient_norm,\n"
    "  converged, starts, starts_reaching_best and next_best_criterion, a \"matrix\" row (a:\n"
    "  pattern or structure), \"phi_a\", \"phi_b\",\n"
    "  \"phi_b_matched\" or \"rotated_phi\" rows (a, b: two factors) and a \"convergence\"\n"
    "  row; json with matrix,\n"
    "  phi_a, phi_b (lists of rows, in the order of factors_a and factors_b), unspecified_in_a,\n"
    "  then matched_phi_b {factors, rows} or rotated_phi (rows, in the order of factors_b) and,\n"
    "  in rotation, method oblique-target, matched_before_rotation, converged, iterations,\n"
    "  max_iterations, criterion, gradient_norm, tolerance, starts, given_starts, seed,\n"
    "  best_start (a_order, b_as_read or random), starts_reaching_best, next_best_criterion\n"
    "  (null when every start reached the lowest criterion) and starts_not_converged\n"
    "  With --bootstrap: text a section after the notes; csv every column above and\n"
    "  bootstrap_group, bootstrap_target, level, low, high, verdict_low, target_loading,\n"
    "  difference, flagged and count, with a \"bootstrap\" row, then per group\n"
    "  \"bootstrap_replicates\" (a: used or a failure's kind), \"bootstrap_factor\",\n"
    "  \"bootstrap_solution\", \"bootstrap_variable\" and \"bootstrap_loading\" rows; json a\n"
    "  bootstrap object {replicates, level, quantile, parametric, seed, starts, flag_threshold,\n"
    "  failed, groups [{group, target, cases, replicates, used, failed, failed_by, level,\n"
    "  factors [{factor, rc, rc_low, rc_high, verdict, verdict_low}], whole {...}, variables\n"
    "  [{variable, congruence, low, high}], loadings [{variable, factor, target, difference,\n"
    "  low, high, flagged}]}]}; the table formats a row of each matched pair's interval of rc\n"
    "  (B's replicates toward A)\n";

// What table (1) holds, for the help of the table formats.
constexpr const char* kCompareFooterTable =
    "        the variables down, each matched pair's loadings in A and B side by side (B as\n"
    "        compared: reflected or rotated; salient ones in bold), below them each pair's rc,\n"
    "        chi-square with p, s and verdict, the chance shares or p permuted, and after a\n"
    "        rotation the whole congruence and RMSR\n";

// Last part of the footer, which opens in the middle of the Output section and so carries on from
// the table formats. Its final line has no newline, unlike the parts before it. Run itself returns
// only kRanToEnd and kUsageError; a failed write has no return value there. A new outcome of Run
// needs its line in this list.
constexpr const char* kCompareFooterEnd =
    "  Numbers never depend on the locale. Messages go to standard error.\n"
    "Exit status:\n"
    "  0  compared\n"
    "  2  usage or input error: a bad option, an unreadable file, or a fault in a file, reported\n"
    "     as FILE:LINE:COLUMN: ...; with --rotate procrustes or oblique-target also unequal\n"
    "     factor counts, fewer variables than factors, or a file whose loadings are all 0; a Phi\n"
    "     that does not fit its solution's factors, structures without Phi, or NA cells in A\n"
    "     without --rotate oblique-target; nothing is computed and nothing written to standard\n"
    "     output\n"
    "  3  standard output or the --rotated-out file could not be written (a full disk: one line\n"
    "     on standard error; a closed pipe, as with | head: quietly)\n"
    "Examples:\n"
    "  tandelo-calc compare study1.csv study2.csv --subjects1 300 --subjects2 250 --salience .30\n"
    "  tandelo-calc compare original.csv replication.csv --rotate procrustes \\\n"
    "               --subjects1 300 --subjects2 250 --rotated-out replication-rotated.csv\n"
    "  tandelo-calc compare men.csv women.csv --phi1 men-phi.csv --phi2 women-phi.csv \\\n"
    "               --rotate oblique-target --matrix structure --subjects1 919 --subjects2 1881\n"
    "  tandelo-calc compare --data bfi.csv --variables A1-O5 --group-by gender --groups 1,2 \\\n"
    "               --factors 5 --rotate oblique-target --bootstrap 1000";

// The request by the rules the windows read their fields by, each setting named by its
// option. A cut-off beyond .9999 is told in the words of the single-pair calculation's
// --salience.
requests::CompareRequest CompareRequestFromOptions(const requests::RequestTexts& texts) {
  // Holds either the finished request or the fault that stopped the reading. It is deliberately
  // not const, so that the request can be moved out at the end.
  auto read = requests::ReadCompareRequest(texts, requests::Naming::Flag);
  // get_if gives null when the request was read, so the block is entered for a fault alone, and
  // both ways through it throw. One kind of fault is reworded; the others keep the message they
  // came with.
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) {
    if (fault->problem == requests::FieldProblem::CutoffOutOfRange) throw UsageError(std::string(messages::kSalienceRange));
    throw UsageError(fault->message);
  }
  // The fault case has thrown by now, so get finds the request and cannot fail with
  // bad_variant_access.
  return std::get<requests::CompareRequest>(std::move(read));
}

// A comparison with or without rotation, and its bootstrap, in the format asked for, on
// standard output.
void WriteReport(const requests::CompareRequest& request, const solutions::TwoSolutionComparison& result,
                 const solutions::Bootstrap* bootstrap) {
  // The formats part here: everything but plain text goes to WriteReportAs, the one branch that
  // the number of decimals for tables reaches. Setting tableDecimals therefore changes nothing in
  // the text report. The bootstrap pointer is passed on as it is in both branches, null when there
  // was no bootstrap.
  if (request.format != requests::ReportFormat::Text) {
    WriteReportAs(request.format, result, {.decimals = request.tableDecimals}, bootstrap);
    return;
  }
  // Declared before the buffer that writes through it, so that it is destroyed after the buffer.
  // Swapping the two would leave the buffer with a sink that is already gone.
  DescriptorSink standardOutput = StandardOutput();
  reports::OutputBuffer out(standardOutput);
  // The text report is given the names of the sample size settings as options, the same naming the
  // request was read with, so that a user sees them in the form they are typed on the command
  // line.
  const std::string sampleSizes = requests::SampleSizeNames(requests::Naming::Flag);
  reports::WriteTextReport(result, out, {.sampleSizes = sampleSizes}, bootstrap);
  out.Finish();
}


// Factor correlations found in a printout of loadings, said on standard error.

}  // namespace

// Either two files of loadings or a data file, not both and not neither.
void CompareCommand::CheckInputsGiven() const {
  // With --data both solutions and their factor correlations come out of the factoring, so any of
  // the four file paths contradicts it. The options of the request itself, such as the rotation or
  // the cut-off, stay allowed.
  if (!dataPath_.empty()) {
    if (!pathA_.empty() || !pathB_.empty() || !phiPathA_.empty() || !phiPathB_.empty()) {
      throw UsageError("--data factors A and B from the data; give no files of loadings with it");
    }
  } else if (pathA_.empty() || pathB_.empty()) {
    // Reached when either path is empty, so one file alone is refused just like none. The parser
    // cannot make this check, since A and B are optional there for the sake of --data.
    throw UsageError("give the files of A and B, or --data with two groups");
  } else {
    // Without --data, options that would have no effect are refused instead of being silently
    // ignored. Whether one was given is judged by comparing its text with its default, so an
    // option typed with exactly its default text counts as left out. The lookup with at relies on
    // dataTexts_ having an entry for each key of the table, which is why the constructor registers
    // this same table. The first option that differs, in the table's order, is the one named.
    for (const requests::OptionRow<requests::DataAnalysisRequest>& row : requests::DataOptions()) {
      if (dataTexts_.at(std::string(row.key)) != row.defaultText) {
        throw UsageError(std::string(row.flag) + " belongs to --data");
      }
    }
    // The same test for the bootstrap's options, with a message that gives the reason: files of
    // loadings hold no cases to draw again. Run depends on this refusal later, where it uses the
    // factored data without testing that there is any.
    for (const requests::OptionRow<requests::BootstrapRequest>& row : requests::CompareBootstrapOptions()) {
      if (bootstrapTexts_.at(std::string(row.key)) != row.defaultText) {
        throw UsageError(std::string(row.flag) + ": the bootstrap draws the groups' cases again; give --data");
      }
    }
  }
}

// CLI11 keeps references to the variables given to add_option and fills them while parsing, so
// this object must stay where it was constructed until parsing is over; a copy or a moved object
// would not receive the values. The parent app owns the subcommand, and command_ merely points to
// it. Nothing is validated here beyond what the parser does: how the options combine is left to
// Run.
CompareCommand::CompareCommand(CLI::App& app) {
  command_ = app.add_subcommand("compare", kCompareDescription);
  // The three parts are joined in the order they are read: the general help, the lines on table
  // formats with this command's own description of table (1), then the exit statuses and examples.
  // The first part is made a std::string because two plain literals cannot be added.
  command_->footer(std::string(kCompareFooter) + TableFormatsHelp(kCompareFooterTable) + kCompareFooterEnd);
  // A name without dashes makes a positional argument. Neither A nor B is marked as required,
  // because --data takes their place; CheckInputsGiven decides once everything is parsed.
  command_->add_option("A", pathA_, "Loadings of the first solution; - for standard input")->type_name("FILE");
  command_->add_option("B", pathB_, "Loadings of the second solution; - for standard input")->type_name("FILE");
  AddRequestOptions(*command_, requests::CompareOptions(), texts_);
  command_->add_option("--rotated-out", rotatedOut_, "After a rotation: write rotated B's pattern to FILE as CSV")
      ->type_name("FILE");
  command_->add_option("--phi1", phiPathA_, "Factor correlations of A (oblique); - for standard input")
      ->type_name("FILE");
  command_->add_option("--phi2", phiPathB_, "Factor correlations of B (oblique); - for standard input")
      ->type_name("FILE");
  command_->add_option("--data", dataPath_, "Instead of A and B: factor two groups of this data file first")
      ->type_name("DATA");
  // The three groups of options are kept in separate stores of raw text, each paired with its own
  // table. That lets CheckInputsGiven go through the data and bootstrap options alone, and leaves
  // the conversion to numbers and choices to Run.
  AddRequestOptions(*command_, requests::DataOptions(), dataTexts_);
  AddRequestOptions(*command_, requests::CompareBootstrapOptions(), bootstrapTexts_);
}

// Works in three stages: refuse bad combinations of options, compute inside the try block, then
// write. UsageErrors thrown by the checks before the block pass to the caller, while a
// solutions::Error from inside it is printed here and becomes the exit status. A new check that
// needs only the options belongs before the block, so that it fails before a long computation and
// not after it.
int CompareCommand::Run() const {
  // A and B go in even when --data leaves them empty; an empty path never equals \"-\", so it does
  // not disturb the count below. The three optional paths are added only when given.
  std::vector<std::string> inputs = {pathA_, pathB_};
  for (const std::string& path : {phiPathA_, phiPathB_, dataPath_}) {
    if (!path.empty()) inputs.push_back(path);
  }
  CheckInputsGiven();
  // For instance, compare - b.csv --phi1 - makes the list \"-\", \"b.csv\", \"-\"; the count of
  // \"-\" is 2 and the command is refused. The first read would take the whole stream and leave
  // nothing for the second.
  CheckStandardInputUsedOnce(inputs);
  requests::CompareRequest request = CompareRequestFromOptions(texts_);
  std::optional<requests::DataAnalysisRequest> dataRequest;
  // Has to follow the reading of the comparison's request, whose target is passed on to the data's
  // request. From here on, a filled dataRequest is what marks the data path.
  if (!dataPath_.empty()) dataRequest = ReadDataRequest(dataTexts_, request.method.target);
  // Read whether or not --data was given. Without it, CheckInputsGiven has already made sure that
  // these texts are all at their defaults.
  const requests::BootstrapRequest bootstrapRequest = RequestOrUsageError(
      requests::ReadBootstrapRequest(bootstrapTexts_, requests::CompareBootstrapOptions(), requests::Naming::Flag));
  // The bootstrap compares factor k with factor k after rotating each replicate, so a comparison
  // that only matches factors gives it nothing to repeat. The mistake is caught here, before the
  // data are factored.
  if (bootstrapRequest.Asked() && !request.Rotates()) {
    throw UsageError("--bootstrap: each replicate is rotated toward the other group as the comparison rotates; give "
                     "--rotate procrustes or --rotate oblique-target");
  }
  // Both output paths, this one and that of --rotated-out, are checked together with the list of
  // inputs before any work is done, so that a path that is refused does not cost a finished
  // computation.
  if (!bootstrapRequest.rowsFile.empty()) CheckOutputPath(bootstrapRequest.rowsFile, "--bootstrap-rows", inputs);
  // Despite its name this is the method of whichever rotation was asked for, procrustes or none
  // included; the code below looks at its rotation field to tell them apart.
  const solutions::ComparisonMethod& oblique = request.method;
  if (!rotatedOut_.empty()) {
    if (!request.Rotates()) throw UsageError("--rotated-out needs --rotate procrustes or --rotate oblique-target");
    CheckOutputPath(rotatedOut_, "--rotated-out", inputs);
  }
  // A reference into the request and not a copy: sample sizes filled in from the data below must
  // also reach SettingsFor and WriteReport, which are given the whole request.
  solutions::CompareSettings& settings = request.settings;
  const std::optional<solutions::MatrixLayout>& layout = request.layout;
  // The variable shares its name with the namespace. A name in front of :: is looked up among
  // namespaces and types only, so solutions:: below still means the namespace, while solutions.
  // means this object.
  solutions::AlignedSolutions solutions;
  std::optional<solutions::FactorCorrelations> phiA;
  std::optional<solutions::FactorCorrelations> phiB;
  // Declared outside the try block because the files, warnings and report after it need it. It is
  // always filled by then, since the handler returns.
  std::optional<solutions::TwoSolutionComparison> result;
  std::optional<FactoredData> data;
  std::optional<solutions::Bootstrap> bootstrap;
  try {
    std::optional<solutions::LoadingMatrix> a;
    std::optional<solutions::LoadingMatrix> b;
    if (dataRequest) {
      // The first group becomes A and the second B, in the sample sizes as well as in the patterns
      // and factor correlations below.
      data = FactorTwoGroups(dataPath_, *dataRequest);
      const std::vector<factoring::GroupSolution>& groups = data->groups;
      // The groups' cases are the sample sizes, unless given.
      if (settings.sizes.subjects1 == 0) settings.sizes.subjects1 = static_cast<std::int64_t>(groups[0].correlations.cases);
      // A size of 0 stands for one not given, and each group is filled in on its own: with only
      // --subjects1 300 given, A keeps 300 and B takes its number of cases.
      if (settings.sizes.subjects2 == 0) settings.sizes.subjects2 = static_cast<std::int64_t>(groups[1].correlations.cases);
      // Since groups is a const reference, the patterns and factor correlations are copied out.
      // The comparison below may then consume its copies, and the bootstrap still finds the groups
      // complete.
      a = groups[0].pattern;
      b = groups[1].pattern;
      phiA = groups[0].phi;
      phiB = groups[1].phi;
    } else {
      // Only a target to rotate toward obliquely may leave loadings unspecified (NA).
      SolutionFile fileA =
          ReadSolutionFile(pathA_, layout, oblique.rotation == solutions::RotationMethod::ObliqueTarget);
      // B is the solution that gets rotated, never the target, so an unspecified loading is not
      // accepted in it whatever the rotation.
      SolutionFile fileB = ReadSolutionFile(pathB_, layout, false);
      a = std::move(fileA.loadings);
      b = std::move(fileB.loadings);
      TellReading(*a);
      TellReading(*b);
      // A printout's own factor correlations, unless --phi1 or --phi2 gives others.
      phiA = phiPathA_.empty() ? TakePrintedPhi(std::move(fileA.phi), "--phi1 or --phi2") : ReadFactorCorrelations(phiPathA_);
      // B's own file is consulted only when --phi2 is empty, independently of what was done for A,
      // so one Phi may come from a printout and the other from a separate file.
      phiB = phiPathB_.empty() ? TakePrintedPhi(std::move(fileB.phi), "--phi1 or --phi2") : ReadFactorCorrelations(phiPathB_);
    }
    // Hands over both matrices; a and b hold moved-from values afterwards and are not used again.
    solutions = solutions::AlignVariables(*std::move(a), *std::move(b), request.overlap);
    // Has to come before the comparison, which takes the aligned solutions by move and with them
    // the two lists of variables left out.
    const std::string leftOut = solutions::DescribeLeftOut(solutions.onlyInA, solutions.onlyInB);
    if (!leftOut.empty()) std::cerr << leftOut << '\n';
    // Its scope is the try block, so it is destroyed before the handler prints an error and before
    // the warnings and report after the block. Declaring it further out would let its line mix
    // with theirs.
    ProgressLine progress;  // wiped before anything else is written
    // From here on solutions, phiA and phiB are spent; whatever is needed from the comparison must
    // be read from result.
    result.emplace(solutions::CompareTwoSolutions(std::move(solutions), std::move(phiA), std::move(phiB), oblique,
                                                      settings, progress.Callback()));
    // data and dataRequest are used without a test, because a bootstrap asked for without --data
    // was refused at the start.
    if (bootstrapRequest.Asked()) {
      const std::vector<factoring::BootstrapSource> sources =
          factoring::CasesSources(data->table, data->plan, data->groups, dataRequest->analysis.missing);
      const solutions::BootstrapSettings bootstrapSettings = requests::SettingsFor(bootstrapRequest, request);
      // A span of fixed extent 2 has to be built explicitly from pointer and count, and the count
      // is not checked against the vector. This relies on there being two sources, one for each of
      // the two groups.
      bootstrap = factoring::BootstrapComparison(std::span<const factoring::BootstrapSource, 2>(sources.data(), 2),
                                                 dataRequest->analysis, oblique, settings, bootstrapSettings,
                                                 progress.Callback());
      if (!bootstrapRequest.rowsFile.empty()) {
        // The rows are written from the sources and settings, not from the bootstrap's result.
        // Both calls must therefore be given the same two objects, or the file would describe
        // other draws than those behind the figures.
        WriteOutputFile(bootstrapRequest.rowsFile, "--bootstrap-rows", [&](reports::OutputBuffer& out) {
          reports::WriteResampledRows(sources, bootstrapSettings, out);
        });
      }
    }
  } catch (const solutions::Error& error) {
    // Not prefixed by the program's name, so that editors can jump to FILE:LINE:COLUMN.
    std::cerr << error.what() << '\n';
    // The report is written only after the block, so a failed computation leaves standard output
    // without one.
    return kUsageError;
  }

  // The rotated pattern is dereferenced without a test: --rotated-out without a rotation was
  // refused before the computation, and that check must stay for this line to hold.
  if (!rotatedOut_.empty()) WriteLoadingMatrixFile(rotatedOut_, *result->rotatedPattern, "--rotated-out");
  // An unconverged rotation is a warning and not a failure: the report is still written and the
  // exit status stays that of a full run. The presence of convergence figures is tested first, as
  // a result need not have them.
  if (const auto& convergence = result->convergence; convergence && !convergence->converged) {
    std::cerr << "the oblique rotation did not converge within " << convergence->maxIterations
              << " iterations (gradient norm " << SignificantText(convergence->gradientNorm, 3) << ", above "
              << ShortestText(convergence->tolerance) << "); the figures are those of its last step\n";
  }
  // Says why the chi-square is absent from the report that follows. By the rule in the help both
  // sizes must exceed 4, so sizes of 300 and 4 give rc and s but no chi-square.
  if (!result->Compared().ChiSquareComputed()) std::cerr << messages::kSubjectsTooFew << '\n';
  // A null pointer stands for no bootstrap, so the reports need no optional of their own;
  // otherwise it points to the local result, which outlives the call.
  WriteReport(request, *result, bootstrap ? &*bootstrap : nullptr);
  return kRanToEnd;
}

}  // namespace tandelo::cli
