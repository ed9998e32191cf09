/*
 * Takes the comparison of many groups' factor solutions with one target from the command line to
 * the report. The constructor ties the options to the object's fields; after parsing, Run takes
 * one of two routes, reading one file of loadings per group or, through RunOnData, factoring the
 * groups of a single data file. Both routes turn the option texts into one checked request, keep
 * labels, numbers of subjects and solutions lined up by the group's index, and end in Compare,
 * which calculates, bootstraps when asked and writes the output. Bad option values leave as
 * UsageError, while a solutions::Error from reading or calculating is printed and becomes the exit
 * status.
 */
#include "cli/groups_command.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <utility>
#include <variant>

#include "cli/column_file.h"
#include "cli/data_file.h"
#include "cli/descriptor_sink.h"
#include "cli/matrix_file.h"
#include "cli/progress_line.h"
#include "cli/report_output.h"
#include "cli/request_options.h"
#include "cli/solution_options.h"
#include "cli/usage_error.h"
#include "reports/bootstrap_reports.h"
#include "presentation/group_picture_svg.h"
#include "reports/group_reports.h"
#include "reports/output_buffer.h"
#include "requests/bootstrap_request.h"
#include "requests/groups_request.h"
#include "factoring/bootstrap.h"
#include "solutions/bootstrap_result.h"
#include "solutions/group_comparison.h"
#include "solutions/error.h"

namespace tandelo::cli {

namespace {

constexpr const char* kGroupsDescription =
    "Compares the factor solutions of many groups (countries, languages, sites: the same "
    "variables analysed in each) with one target, the consensus of all groups or one group: "
    "each group is rotated toward the target, then rc, the chi-square with its p level, s and "
    "the verdict are given for each group and factor, with the congruence of each group's whole "
    "solution and of each variable, the cells far from the target and, with --permutations, a "
    "chance test after rotation.";

// The constructor joins this text, the table formats' help and kGroupsFooterEnd without
// separators, so this piece has to end with its own newline. The limits quoted here, such as 500
// rounds, 1e-10 and blocks of 100 orders, are plain text: a change to the calculation has to be
// repeated here by hand.
constexpr const char* kGroupsFooter =
    "Input:\n"
    "  Each FILE holds one group's loadings, one row per variable and one column per factor, in\n"
    "  any layout tandelo-calc compare reads (see tandelo-calc compare --help; --layout names\n"
    "  it for every file); - reads standard input, once. A group's label is its file name\n"
    "  without folder and extension (standard input: stdin), or the one --labels gives; labels\n"
    "  must differ, and none may be \"consensus\". When every file names its variables they are\n"
    "  matched by name, in any order, and the groups compared on the variables every file names\n"
    "  (at least 2; the others listed on standard error and in every report;\n"
    "  --require-same-variables refuses instead); otherwise by position, which needs equal\n"
    "  counts. Every group needs the same number of factors, and at least as many variables.\n"
    "Target (--target):\n"
    "  consensus (the default): the orthogonal generalized Procrustes solution of all groups\n"
    "  (Gower, 1975; ten Berge, 1977): every group is rotated toward the mean of the rotated\n"
    "  groups, again and again until the fit (the share of the groups' sum of squares the mean\n"
    "  accounts for) improves by less than 1e-10 (at most 500 times); the consensus is that mean,\n"
    "  turned as close as it can come to the first group, whose factor names it takes. The\n"
    "  reports give the iterations and the fit. Or a group's label: that group is the target.\n"
    "Rotation and indices:\n"
    "  Each group is rotated toward the target by the orthogonal Procrustes rotation of\n"
    "  Schönemann (1966), as tandelo-calc compare --rotate procrustes rotates B toward A (a\n"
    "  reflection allowed), and its factor k compared with the target's factor k: rc, the\n"
    "  chi-square of Fisher z differences (when the group's and the target's numbers of subjects\n"
    "  exceed 4; the consensus takes the total of all groups when --subjects gives every group\n"
    "  one) with the p level of the window's table and the exact p, s at the salience cut-off,\n"
    "  and the verdict of Lorenzo-Seva and ten Berge (2006): .85 to .94 fair similarity, .95 or\n"
    "  more equal. For each group also the congruence of the whole solution (over every\n"
    "  loading), of each variable (its row against the target's), the root mean square\n"
    "  difference (RMSR), the rotated loadings beyond -1 to 1, and the cells whose rotated\n"
    "  loading lies at least --flag-threshold from the target's.\n"
    "Chance test after rotation (--permutations K):\n"
    "  After a rotation toward a target, congruence can be high even for random data (Paunonen,\n"
    "  1997). So, as McCrae, Zonderman, Costa, Bond and Paunonen (1996) judged congruence after\n"
    "  Procrustes rotation, each group's rows are put in K random orders, each order rotated\n"
    "  toward the same target and its congruences taken; when b of them reach the observed\n"
    "  figure, p = (b + 1) / (K + 1), for each factor's rc and for the whole congruence. The\n"
    "  orders come from --seed, a stream of its own for each group and block of 100 orders, so\n"
    "  the figures are the same on every platform and for any --threads.\n"
    "Bootstrap (--bootstrap B, with --data):\n"
    "  Each group's cases are drawn again with replacement B times (its complete cases; all of\n"
    "  them with --missing pairwise). Each replicate is factored as its group was (the same\n"
    "  method, factors and rotation; the extraction from the group's uniquenesses, the rotation\n"
    "  from the group's rotation, without random starts), rotated toward the target (the\n"
    "  consensus or the group --target names, from all their cases) by the orthogonal\n"
    "  Procrustes rotation, and compared factor k with factor k, as Chan, Ho, Leung, Chan and\n"
    "  Yung (1999) judge congruence after rotation by the bootstrap distribution. The reports\n"
    "  give each factor's rc, the whole congruence, each variable's congruence and each\n"
    "  loading's difference from the target's with their percentile intervals at --level\n"
    "  (.95): the (1 - L) / 2 and (1 + L) / 2 quantiles of the replicates used, by R's default\n"
    "  rule (quantile type 7: linear between the order statistics at 1 + (B - 1) * p). Each\n"
    "  rc's verdict is read from the group's rc and from its interval's low bound; a loading\n"
    "  whose difference's interval lies wholly beyond --flag-threshold from 0 is flagged.\n"
    "  Replicates whose correlations are not positive definite (or hold a constant variable),\n"
    "  that reach a Heywood case, do not converge or find no solution are counted by kind and\n"
    "  left out. Each replicate's random stream comes from --seed, the group's place and its\n"
    "  number, so any --threads gives the same figures. --bootstrap-rows FILE writes the rows\n"
    "  each replicate drew (CSV: group, replicate, the data's row numbers from 1).\n"
    "Output (--format):\n"
    "  text  the rc of each group and factor with the verdict, each group's whole congruence,\n"
    "        RMSR and p values, each group and factor with all indices, the flagged cells\n"
    "  csv   one row per group and factor: group,source,subjects,target,factor,rc,rc_text,\n"
    "        chi_square,chi_text,p_text,p_exact,s,s_text,verdict,p_permutation,\n"
    "        whole_congruence,whole_congruence_text,whole_p_permutation,rmsr,beyond_one,flagged\n"
    "        (the group's figures repeated on each of its rows; empty where there is no value)\n"
    "  json  {settings, variables, target {label, source, subjects, factors, matrix (by rows),\n"
    "        iterations, fit, residual, converged}, groups [{label, source, subjects,\n"
    "        is_target, whole_congruence, rmsr, whole_p_permutation, beyond_one, factors\n"
    "        [{factor, rc, rc_text, chi_square, p_text, p_exact, s, verdict, p_permutation}],\n"
    "        variable_congruence [{variable, congruence}], rotation (T by rows), flags\n"
    "        [{variable, factor, rotated, target}], left_out}]}; null where there is no value\n"
    "  --picture-out FILE also writes the rc of each group and factor with its verdict, coloured\n"
    "  from blue (-1) through white (0) to red (+1), as an SVG picture: the picture the Compare\n"
    "  Groups part of the web page saves.\n"
    "  With --bootstrap: text a section after the notes; csv nine more columns, rc_low,\n"
    "  rc_high, verdict_low, whole_low, whole_high, whole_verdict_low, bootstrap_used,\n"
    "  bootstrap_failed and bootstrap_flagged (the factor's flagged loadings); json a bootstrap\n"
    "  object after the groups, as tandelo-calc compare --help describes it; the table formats\n"
    "  a row of each group's intervals\n";

// What table (2) holds, for the help of the table formats.
constexpr const char* kGroupsFooterTable =
    "        the groups down, the target's factors across, each with the group's rc and\n"
    "        verdict (and p permuted), then each group's whole congruence (and its p) and RMSR;\n"
    "        with --bootstrap a row below each group of the intervals of its rc and whole\n"
    "        congruence (a dash where every replicate failed); the note names the replicates,\n"
    "        the level, the quantile rule and the replicates that failed\n";

// Joined on last, so it ends without a newline. The exit statuses listed here have to stay in step
// with what Run returns and throws.
constexpr const char* kGroupsFooterEnd =
    "  Numbers never depend on the locale. Messages go to standard error.\n"
    "Exit status:\n"
    "  0  compared\n"
    "  2  usage or input error: a bad option, an unreadable file, a fault in a file (reported as\n"
    "     FILE:LINE:COLUMN: ...), fewer than 2 groups, labels that repeat, a target no group\n"
    "     has, unequal factor counts, fewer variables than factors, a group of all zeros;\n"
    "     nothing written to standard output\n"
    "  3  standard output could not be written (a full disk: one line on standard error; a\n"
    "     closed pipe, as with | head: quietly)\n"
    "Examples:\n"
    "  tandelo-calc groups us.csv de.csv jp.csv br.csv --subjects 500,410,380,290 --permutations 1000\n"
    "  tandelo-calc groups site*.csv --target site1 --salience .30 --format csv\n"
    "  tandelo-calc groups --data survey.sav --group-by country --factors 5 --bootstrap 1000";

// Keeps empty parts, so that a value left out still holds its group's place: "500,,380" gives
// "500", "" and "380". An empty text gives no parts at all.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  // std::getline reports no empty part after a final comma, so it is added here: "a,b," is read as
  // "a" and "b" and becomes three parts. Without this, a list whose last value is blank would come
  // out one short and fail the count check.
  if (!text.empty() && text.back() == ',') parts.emplace_back();
  return parts;
}

// Each group's label and number of subjects: from --labels and --subjects, one each in
// the order of the files; a label not given is the file's name without folder and extension.
std::vector<requests::GroupTexts> GroupTextsOf(const std::vector<std::string>& paths, const std::string& labels,
                                               const std::string& subjects) {
  // One entry per path from the start, so index g means the same group here, in the lists and in
  // the caller's vectors.
  std::vector<requests::GroupTexts> groups(paths.size());
  // Copies one comma-separated list into one field of each group; the field comes as a pointer to
  // member, so labels and subjects share the same count check. An empty list means the option was
  // not given and leaves the field as it was.
  const auto spread = [&](const std::string& list, const char* option, const char* what, auto field) {
    if (list.empty()) return;
    const std::vector<std::string> parts = SplitAtCommas(list);
    // A list must name each group exactly once: 3 labels for 4 files are refused rather than
    // matched to the first 3, since a shifted list would silently give groups the wrong figures.
    if (parts.size() != paths.size()) {
      throw UsageError(std::string(option) + ": " + std::to_string(parts.size()) + " " + what + " for " +
                       std::to_string(paths.size()) + " files");
    }
    for (std::size_t g = 0; g < paths.size(); ++g) groups[g].*field = parts[g];
  };
  // The labels from the file names go in first and --labels then overwrites them, so these two
  // steps cannot be swapped. "data/us.csv" becomes "us"; stem drops just the last extension, so
  // "us.v2.csv" becomes "us.v2".
  for (std::size_t g = 0; g < paths.size(); ++g) {
    groups[g].label = paths[g] == kStandardInput ? std::string("stdin") : std::filesystem::path(paths[g]).stem().string();
  }
  spread(labels, "--labels", "labels", &requests::GroupTexts::label);
  spread(subjects, "--subjects", "numbers", &requests::GroupTexts::subjects);
  return groups;
}

}  // namespace

// CLI11 keeps references to the fields bound here and fills them while parsing, so this object
// must stay where it is, neither copied nor moved, until the command line has been parsed.
GroupsCommand::GroupsCommand(CLI::App& app) {
  // The subcommand belongs to app; command_ merely points to it, so app has to outlive this
  // object.
  command_ = app.add_subcommand("groups", kGroupsDescription);
  command_->footer(std::string(kGroupsFooter) + TableFormatsHelp(kGroupsFooterTable) + kGroupsFooterEnd);
  command_->add_option("FILE", paths_, "Loadings of each group; - for standard input")->type_name("FILE...");
  // The three option tables fill three separate maps of texts. The values stay text until Run,
  // where the request readers check them and turn their faults into UsageError.
  AddRequestOptions(*command_, requests::GroupsOptions(), texts_);
  command_->add_option("--picture-out", pictureOut_,
                       "Also write the rc of each group and factor, coloured, as an SVG picture to FILE")
      ->type_name("FILE");
  command_->add_option("--data", dataPath_, "Instead of files of loadings: factor each group of this data file first")
      ->type_name("DATA");
  AddRequestOptions(*command_, requests::DataOptions(), dataTexts_);
  AddRequestOptions(*command_, requests::BootstrapOptions(), bootstrapTexts_);
}

// The order matters: faults in the options are looked for before the files of loadings are read,
// and those files are read before anything is calculated.
int GroupsCommand::Run() const {
  // Exactly one source must be given. The two sides are equal when both are missing or both are
  // present, and the message is then chosen by which of the two it was.
  if (dataPath_.empty() == paths_.empty()) {
    throw UsageError(dataPath_.empty() ? "give the files of the groups' loadings, or --data"
                                       : "--data factors the groups from the data; give no files of loadings with it");
  }
  // The data file counts as an input too, so its path joins the list handed to the check. Doing
  // this before the routes part covers both of them.
  if (!pictureOut_.empty()) {
    std::vector<std::string> inputs = paths_;
    if (!dataPath_.empty()) inputs.push_back(dataPath_);
    CheckOutputPath(pictureOut_, "--picture-out", inputs);
  }
  if (!dataPath_.empty()) return RunOnData();
  // Files of loadings hold no cases to draw from, so a bootstrap option is refused on this route.
  // An option counts as given when its text differs from the table's default; one typed with
  // exactly the default text passes unnoticed, which changes nothing.
  for (const requests::OptionRow<requests::BootstrapRequest>& row : requests::BootstrapOptions()) {
    if (bootstrapTexts_.at(std::string(row.key)) != row.defaultText) {
      throw UsageError(std::string(row.flag) + ": the bootstrap draws the groups' cases again; give --data");
    }
  }
  // Standard input can be read to its end just once, so a second "-" would find nothing left.
  CheckStandardInputUsedOnce(paths_);
  const std::vector<requests::GroupTexts> groupTexts = GroupTextsOf(paths_, texts_.at("labels"), texts_.at("subjects"));
  auto read = requests::ReadGroupsRequest(texts_, groupTexts, requests::Naming::Flag);
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) throw UsageError(fault->message);
  // A reference into the variant, so read must stay alive and unchanged until Compare returns.
  const requests::GroupsRequest& request = std::get<requests::GroupsRequest>(read);
  const std::optional<solutions::MatrixLayout>& layout = request.layout;
  std::vector<solutions::GroupInput> groups;
  try {
    // The request's labels and subjects were built in the order of paths_, so the same g picks the
    // matching entries.
    for (std::size_t g = 0; g < paths_.size(); ++g) {
      groups.push_back({request.labels[g], ReadLoadingMatrix(paths_[g], layout), request.subjects[g]});
      // Called per file as soon as it is read, so what it tells about earlier files is already out
      // when a later file turns out to be faulty.
      TellReading(groups.back().solution);
    }
  } catch (const solutions::Error& error) {
    std::cerr << error.what() << '\n';
    return kUsageError;
  }
  return Compare(request, std::move(groups));
}

int GroupsCommand::RunOnData() const {
  // The factors' rotations from the default starts: their figures do not depend on the seed
  // or the threads of the comparison.
  const solutions::RotationSettings rotation;
  // Declared outside the try block because the solutions are used long after it, and Compare
  // receives a pointer to the whole object. It is optional so that it can start empty and be
  // filled inside the block.
  std::optional<FactoredData> data;
  const requests::DataAnalysisRequest dataRequest = ReadDataRequest(dataTexts_, rotation);
  try {
    // The groups compared are those of the grouping column, so its absence is caught before the
    // data file is read and factored.
    if (dataRequest.groupBy.empty()) throw UsageError("--data: name the grouping column with --group-by");
    data = FactorDataGroups(dataPath_, dataRequest);
  } catch (const solutions::Error& error) {
    std::cerr << error.what() << '\n';
    return kUsageError;
  }
  // This name hides the namespace solutions, yet solutions::GroupInput below still compiles,
  // because lookup of a name before :: passes over variables. The reference points into data,
  // whose order of groups sets the index g used from here on.
  const std::vector<factoring::GroupSolution>& solutions = data->groups;
  // Each group's label and cases, unless given.
  std::vector<requests::GroupTexts> groupTexts;
  // The defaults on this route: the group's own label and its number of cases, as text, so that
  // they pass through the same reader as values typed by the user.
  for (const factoring::GroupSolution& solution : solutions) {
    groupTexts.push_back({solution.label, std::to_string(solution.correlations.cases)});
  }
  const std::string& labels = texts_.at("labels");
  const std::string& subjects = texts_.at("subjects");
  if (!labels.empty() || !subjects.empty()) {
    // The blank paths serve just to give the number of groups for the count check. The labels made
    // from them mean nothing, which is why each field is taken over below only when its own option
    // was given: with --subjects alone, the labels from the data stay.
    const std::vector<requests::GroupTexts> given =
        GroupTextsOf(std::vector<std::string>(solutions.size()), labels, subjects);
    for (std::size_t g = 0; g < given.size(); ++g) {
      if (!labels.empty()) groupTexts[g].label = given[g].label;
      if (!subjects.empty()) groupTexts[g].subjects = given[g].subjects;
    }
  }
  auto read = requests::ReadGroupsRequest(texts_, groupTexts, requests::Naming::Flag);
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) throw UsageError(fault->message);
  const requests::GroupsRequest& request = std::get<requests::GroupsRequest>(read);
  std::vector<solutions::GroupInput> groups;
  // The pattern loadings are copied, not moved out, because Compare still needs data->groups whole
  // for the bootstrap.
  for (std::size_t g = 0; g < solutions.size(); ++g) {
    groups.push_back({request.labels[g], solutions[g].pattern, request.subjects[g]});
  }
  // Both pointers refer to locals of this method, which is enough because Compare uses them during
  // the call. They are passed together, and Compare relies on that.
  return Compare(request, std::move(groups), &*data, &dataRequest);
}

// Shared end of both routes. The request is taken by reference and the groups by value, since they
// are moved on into the comparison; data and analysis are either both null (files of loadings) or
// both set.
int GroupsCommand::Compare(const requests::GroupsRequest& request, std::vector<solutions::GroupInput> groups,
                           const FactoredData* data, const requests::DataAnalysisRequest* analysis) const {
  // Read before the try block and before any calculation, so a bad bootstrap value ends the run
  // without the wait for the comparison.
  const requests::BootstrapRequest bootstrapRequest = RequestOrUsageError(
      requests::ReadBootstrapRequest(bootstrapTexts_, requests::BootstrapOptions(), requests::Naming::Flag));
  if (!bootstrapRequest.rowsFile.empty()) CheckOutputPath(bootstrapRequest.rowsFile, "--bootstrap-rows", {dataPath_});
  // Both results outlive the try block, as the report needs them after the progress line has gone.
  // An empty bootstrap means that none was run.
  std::optional<solutions::GroupComparison> comparison;
  std::optional<solutions::Bootstrap> bootstrap;
  // The progress line is local to this block, so it is also destroyed when an exception leaves the
  // block, before the handler prints its message.
  try {
    ProgressLine progress;  // wiped before the report is written
    // Leaves groups moved from; what follows works from *comparison and from data.
    comparison.emplace(solutions::CompareGroups(std::move(groups), request.settings, progress.Callback()));
    // The test of data also guards analysis, which is dereferenced below without a check of its
    // own.
    if (bootstrapRequest.Asked() && data) {
      const std::vector<factoring::BootstrapSource> sources =
          factoring::CasesSources(data->table, data->plan, data->groups, analysis->analysis.missing);
      const solutions::BootstrapSettings settings = requests::SettingsFor(bootstrapRequest, request);
      // Needs the finished comparison, so it cannot be moved ahead of CompareGroups. It covers the
      // same groups in the same order, as the sources come from data->groups.
      bootstrap = factoring::BootstrapGroups(sources, *comparison, analysis->analysis, settings, progress.Callback());
      // Comes after the bootstrap, so a bootstrap that throws leaves no file of rows behind. The
      // rows are written from the same sources and settings that the bootstrap was given, which is
      // what makes them its own draws; changing either in between would break that.
      if (!bootstrapRequest.rowsFile.empty()) {
        WriteOutputFile(bootstrapRequest.rowsFile, "--bootstrap-rows", [&](reports::OutputBuffer& out) {
          reports::WriteResampledRows(sources, settings, out);
        });
      }
    }
  } catch (const solutions::Error& error) {
    // Not prefixed by the program's name, so that editors can jump to FILE:LINE:COLUMN.
    std::cerr << error.what() << '\n';
    return kUsageError;
  }
  // Goes to standard error so that a CSV or JSON report on standard output stays free of other
  // lines.
  const std::string leftOut = comparison->DescribeLeftOut();
  if (!leftOut.empty()) std::cerr << leftOut << '\n';
  // Drawn from the same comparison as the report and written ahead of it, so an exception here
  // leaves the report unwritten.
  if (!pictureOut_.empty()) WriteTextFile(pictureOut_, presentation::GroupPictureSvg(*comparison), "--picture-out");
  // A null pointer tells the writer that there is no bootstrap to report.
  WriteReportAs(request.format, *comparison, {.decimals = request.tableDecimals},
                bootstrap ? &*bootstrap : nullptr);
  return kRanToEnd;
}

}  // namespace tandelo::cli
