/*
 * Defines the options of a comparison of two solutions and reads their texts into a
 * CompareRequest. Each row carries a field's names, default, help and a function that stores its
 * value in the request. ReadCompareRequest runs the texts through these rows and then passes the
 * seed on to the rotation, which has no seed row of its own. The rows for format, decimals and
 * rotation limits come from shared templates, filled in here for this request type.
 */
#include "requests/compare_request.h"

#include <string>
#include <vector>

#include "requests/format_rows.h"
#include "requests/rotation_limit_rows.h"

namespace tandelo::requests {

using CompareRow = OptionRow<CompareRequest>;

namespace {

// Tells the shared rotation limit rows where in a CompareRequest their settings live: in the
// method's target, beside the rotation they apply to.
solutions::RotationSettings& TargetSettingsOf(CompareRequest& request) { return request.method.target; }

}  // namespace

// The rotation limit rows given last are placed right after the row with the key "rotation", so
// that key must stay in the list. Order matters: of several bad texts, the one whose row comes
// first is reported. The rows are built once, on the first call, and the span stays valid from
// then on.
std::span<const CompareRow> CompareOptions() {
  static const std::vector<CompareRow> kRows = WithRowsAfter<CompareRequest>("rotation", {
      {.key = "subjectsA", .flag = "--subjects1", .label = "Subjects in A", .typeName = "N",
       .help = "Number of subjects in A's sample, for the chi-square (more than 4 in each); none: no chi-square",
       .read = [](FieldReader& field, CompareRequest& request) { request.settings.sizes.subjects1 = field.Subjects(); }},
      {.key = "subjectsB", .flag = "--subjects2", .label = "Subjects in B", .typeName = "N",
       .help = "Number of subjects in B's sample, for the chi-square (more than 4 in each); none: no chi-square",
       .read = [](FieldReader& field, CompareRequest& request) { request.settings.sizes.subjects2 = field.Subjects(); }},
      {.key = "cutoff", .flag = "--salience", .label = "Salience cut-off", .defaultText = std::string(kDefaultSalienceText),
       .typeName = "C", .help = std::string(kSalienceHelp),
       .read = [](FieldReader& field, CompareRequest& request) { request.settings.cutoff = field.Cutoff(); }},
      {.key = "permutations", .flag = "--permutations", .label = "Permutations", .defaultText = "0", .typeName = "K",
       .help = "Random orders of B's loadings per matched pair for the chance baseline; 0: none; at most " +
               std::to_string(kMostPermutations),
       .read = [](FieldReader& field, CompareRequest& request) { request.settings.permutations = field.Permutations(); }},
      {.key = "seed", .flag = "--seed", .label = "Seed", .defaultText = std::to_string(solutions::kDefaultSeed),
       .typeName = "S",
       .help = "Seed of the random orders and of the oblique rotation's random starts: the same seed gives the same "
               "ones on every computer",
       .read = [](FieldReader& field, CompareRequest& request) { request.settings.seed = field.Seed(solutions::kDefaultSeed); }},
      {.key = "rotation", .flag = "--rotate", .label = "Rotation", .defaultText = "none", 
       .help = "none; procrustes: rotate B orthogonally toward A first; oblique-target: rotate B toward A's pattern "
               "first, its factors free to correlate; after a rotation factor k is compared with factor k",
       .kind = OptionKind::Choice, .choices = TextsOf(Rotations()),
       .read = [](FieldReader& field, CompareRequest& request) { request.method.rotation = ChosenValue(field, Rotations()); }},
      {.key = "matrix", .flag = "--matrix", .label = "Matrices compared", .defaultText = "pattern", 
       .help = "The matrices compared: pattern, or structure (each pattern times its factor correlations, the "
               "variables' correlations with the factors; both solutions need factor correlations)",
       .kind = OptionKind::Choice, .choices = TextsOf(Matrices()),
       .read = [](FieldReader& field, CompareRequest& request) { request.method.matrix = ChosenValue(field, Matrices()); }},
      {.key = "layout", .flag = "--layout", .label = "Layout", .defaultText = "auto", 
       .help = "The layout of both files: auto (recognised from the text), " + solutions::LayoutKeys(),
       .kind = OptionKind::Choice, .choices = TextsOf(Layouts()),
       .read = [](FieldReader& field, CompareRequest& request) { request.layout = ChosenValue(field, Layouts()); }},
      FormatRow<CompareRequest, ReportFormats>(),
      TableDecimalsRow<CompareRequest>(),
      {.key = "sameVariables", .flag = "--require-same-variables", .label = "Require the same variables",
       .help = "Refuse files that name different variables instead of comparing those both name",
       .kind = OptionKind::Flag,
       .read = [](FieldReader& field, CompareRequest& request) {
         // Both cases are assigned, so the flag's state alone decides: set, differing variables
         // are refused; not set, the variables both files name are compared.
         request.overlap = field.Flag() ? solutions::VariableOverlap::kSameVariablesOnly
                                        : solutions::VariableOverlap::kCommonVariables;
       }},
  }, RotationLimitRows<CompareRequest, TargetSettingsOf>(
      "Random starts of the oblique rotation after B in A's factor order and B as read"));
  return kRows;
}

// Takes the names from the rows, so a message follows a renamed flag or label by itself. The two
// keys must exist, since the rows found are used without a check.
std::string SampleSizeNames(Naming naming) {
  return std::string(FindRow(CompareOptions(), "subjectsA")->NameIn(naming)) + ", " +
         std::string(FindRow(CompareOptions(), "subjectsB")->NameIn(naming));
}

std::variant<CompareRequest, RequestFault> ReadCompareRequest(const RequestTexts& texts, Naming naming) {
  // Starts from the defaults of CompareRequest and its settings, which hold for whatever the rows
  // don't write.
  CompareRequest request;
  // The rows must be read before the seed is copied, because the seed row fills settings.seed: a
  // seed of 7 then stands in both settings.seed and method.target.seed. On a fault the half-filled
  // request is dropped and the fault alone is returned.
  if (auto fault = ReadRows(CompareOptions(), texts, naming, request)) return *std::move(fault);
  // One seed for everything random in a comparison.
  request.method.target.seed = request.settings.seed;
  return request;
}

}  // namespace tandelo::requests
