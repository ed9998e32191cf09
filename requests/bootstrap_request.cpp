/*
 * Turns the texts a user gives for a bootstrap into a BootstrapRequest, or into the first fault
 * among them. One table of rows holds each field's names, help and the function that stores its
 * value; groups takes that table as it is and compare takes it with a threads row added. After
 * reading, SettingsFor merges in what the comparison's own request decides, so a bootstrap's seed
 * is not read here.
 */
#include "requests/bootstrap_request.h"

#include <string>
#include <vector>

namespace tandelo::requests {

using BootstrapRow = OptionRow<BootstrapRequest>;

namespace {

std::vector<BootstrapRow> Rows() {
  return {
      {.key = "bootstrap", .flag = "--bootstrap", .label = "Bootstrap replicates", .defaultText = "0", .typeName = "B",
       .help = "Replicates of each group's cases drawn with replacement, each factored, rotated toward the target and "
               "compared, for percentile intervals; 0: none; at most " +
               std::to_string(solutions::kMostReplicates),
       .read = [](FieldReader& field, BootstrapRequest& request) {
         // Within a size_t even where it has 32 bits (the page's build): the count is bounded.
         request.settings.replicates =
             static_cast<std::size_t>(field.Count(0, solutions::kMostReplicates, "replicates"));
       }},
      {.key = "level", .flag = "--level", .label = "Interval level",
       .defaultText = std::string(solutions::kDefaultLevelText), .typeName = "L",
       .help = "Level of the bootstrap's percentile intervals, above 0 and below 1 (R's quantile type 7)",
       .read = [](FieldReader& field, BootstrapRequest& request) {
         const double level = field.Number(solutions::kDefaultLevelText, 0.0, /*leastExcluded=*/true);
         // Number is given the lower bound alone, so the upper one is checked here: 1 is refused,
         // .99 passes. A refused level leaves the request's level as it was.
         if (level >= 1.0) {
           field.Refuse(FieldProblem::NumberOutOfRange, field.Quoted() + " is not below 1; enter one such as .95");
           return;
         }
         request.settings.level = level;
       }},
      {.key = "bootstrapRows", .flag = "--bootstrap-rows", .label = "Resampled rows file", .typeName = "FILE",
       .help = "Write the rows each replicate drew (per group and replicate, the data's row numbers) to FILE as CSV",
       .read = [](FieldReader& field, BootstrapRequest& request) { request.rowsFile = std::string(field.Trimmed()); }},
  };
}

}  // namespace

std::span<const BootstrapRow> BootstrapOptions() {
  // Built on the first call and kept for the program's life, so the returned span stays valid.
  static const std::vector<BootstrapRow> kRows = Rows();
  return kRows;
}

std::span<const BootstrapRow> CompareBootstrapOptions() {
  static const std::vector<BootstrapRow> kRows = [] {
    // Starts from the rows groups takes, so a change to one of them in Rows reaches both lists.
    std::vector<BootstrapRow> rows = Rows();
    rows.push_back({.key = "threads", .flag = "--threads", .label = "Threads", .defaultText = "0", .typeName = "T",
                    .help = "Threads of the bootstrap; 0: every core (the figures are the same for any)",
                    .read = [](FieldReader& field, BootstrapRequest& request) {
                      request.settings.threads = field.Threads();
                    }});
    return rows;
  }();
  return kRows;
}

// `rows` must hold the key "bootstrap", which is looked up without a check when a field is refused
// for want of replicates.
std::variant<BootstrapRequest, RequestFault> ReadBootstrapRequest(const RequestTexts& texts,
                                                                  std::span<const BootstrapRow> rows, Naming naming) {
  BootstrapRequest request;
  std::optional<RequestFault> fault = ReadRows(rows, texts, naming, request);
  if (!fault && !request.Asked()) {
    // With 0 replicates, a level or a rows file would go unused, so the first such field in row
    // order is refused. A text equal to the row's default counts as not given, and threads is let
    // through whatever it says.
    for (const BootstrapRow& row : rows) {
      if (row.key == "bootstrap" || row.key == "threads" || FieldText(row, texts) == row.defaultText) continue;
      // The reader is tied to `fault`, so Refuse fills the variable that is tested after the loop.
      FieldReader field(row.key, row.NameIn(naming), FieldText(row, texts), fault);
      field.Refuse(FieldProblem::NotApplicable,
                   "belongs to the bootstrap; give the number of replicates with " +
                       std::string(FindRow(rows, "bootstrap")->NameIn(naming)));
      break;
    }
  }
  if (fault) return *std::move(fault);
  return request;
}

solutions::BootstrapSettings SettingsFor(const BootstrapRequest& bootstrap, const CompareRequest& compare) {
  solutions::BootstrapSettings settings = bootstrap.settings;
  // The threads stay those read from the threads row of CompareBootstrapOptions.
  settings.seed = compare.settings.seed;
  return settings;
}

solutions::BootstrapSettings SettingsFor(const BootstrapRequest& bootstrap, const GroupsRequest& groups) {
  solutions::BootstrapSettings settings = bootstrap.settings;
  settings.seed = groups.settings.seed;
  settings.flagThreshold = groups.settings.flagThreshold;
  // BootstrapOptions has no threads row, so without this the bootstrap would keep its default and
  // ignore the threads asked of groups.
  settings.threads = groups.settings.threads;
  return settings;
}

}  // namespace tandelo::requests
