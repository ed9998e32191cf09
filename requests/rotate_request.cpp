/*
 * Describes a rotation request as a table of option rows and turns a front end's texts into a
 * RotateRequest. ReadRotateRequest first runs each row's reader through ReadRows, then
 * CheckTogether compares fields that are valid alone but may clash: the criterion with the target,
 * and the criterion with orthogonal. Both stages report through one shared optional fault, so the
 * caller gets either a request or a single fault. The messages name criteria by key or by label,
 * as the front end does.
 */
#include "requests/rotate_request.h"

#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "requests/format_rows.h"

namespace tandelo::requests {

using solutions::NamedCriterion;
using RotateRow = OptionRow<RotateRequest>;

namespace {

// A choice as the front end names it: by its key on the command line, by its label in a window.
std::string Named(const ChoiceText& choice, Naming naming) {
  return std::string(naming == Naming::Flag ? choice.key : choice.label);
}

// Searches the same list the criterion field offers, so a message uses the word the user chose; a
// criterion absent from the list gives an empty string.
std::string CriterionNamed(NamedCriterion criterion, Naming naming) {
  for (const auto& choice : Criteria()) {
    if (choice.value == criterion) return Named(choice.text, naming);
  }
  return {};
}

// The criteria `keep` holds for, named and listed: "geomin, target or partial-target".
template <typename Keep>
std::string CriteriaWhere(Keep keep, Naming naming) {
  std::vector<std::string> names;
  for (const auto& choice : Criteria()) {
    if (keep(choice.value)) names.push_back(Named(choice.text, naming));
  }
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The first name is tested before the last, so a single name gets no separator. Three names
    // give "", ", " and " or ": "geomin, target or partial-target".
    listed += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return listed;
}

// What a field may not say given the rest of the request, as a fault of that field.
void CheckTogether(const RotateRequest& request, Naming naming, const RequestTexts& texts,
                   std::optional<RequestFault>& fault) {
  const NamedCriterion criterion = request.rotation.criterion;
  // Builds a reader for a field already read, so that Refuse writes into the same fault under the
  // field's own name. The key must be one of RotateOptions' rows, because FindRow's result is
  // dereferenced without a test for null.
  const auto field = [&](std::string_view key) {
    const RotateRow& row = *FindRow(RotateOptions(), key);
    return FieldReader(row.key, row.NameIn(naming), FieldText(row, texts), fault);
  };
  // The target row stores trimmed text, so a field of blanks counts as no target here.
  if (TakesTarget(criterion) && request.target.empty()) {
    field("target").Refuse(FieldProblem::Missing, "a rotation toward a target needs the target's loadings");
  } else if (!TakesTarget(criterion) && !request.target.empty()) {
    field("target").Refuse(FieldProblem::NotApplicable,
                           CriterionNamed(criterion, naming) + " rotates toward no target; give one only with " +
                               CriteriaWhere(TakesTarget, naming));
  }
  // Orthogonal is refused even of a criterion that is always orthogonal, not only of the oblique
  // ones; the message says which family it has. This check also runs when the target was refused
  // above.
  if (request.rotation.orthogonal && !solutions::HasBothFamilies(criterion)) {
    const bool oblique = solutions::FamilyOf(criterion, false) == solutions::RotationFamily::Oblique;
    field("orthogonal").Refuse(FieldProblem::NotApplicable,
                               CriterionNamed(criterion, naming) + " is always " +
                                   (oblique ? "oblique" : "orthogonal") + "; only " +
                                   CriteriaWhere(solutions::HasBothFamilies, naming) + " may be either");
  }
}

}  // namespace

bool TakesTarget(NamedCriterion criterion) {
  return criterion == NamedCriterion::Target || criterion == NamedCriterion::PartialTarget;
}

namespace {

// Passed to RotationLimitRows as a template argument: a row's read is a plain function pointer, so
// its lambda cannot capture where the settings live.
solutions::RotationSettings& SettingsOf(RotateRequest& request) { return request.rotation.settings; }

}  // namespace

// The rows are built on the first call and kept for the program's life, so the returned span and
// pointers into it stay valid.
std::span<const RotateRow> RotateOptions() {
  // The default texts of gamma, delta and power are taken from a default-constructed request, so
  // the fields start with the values the library itself uses.
  const solutions::SolutionRotationRequest defaults;
  // The three limit rows go in after "normalize" and before "seed"; that order decides which of
  // several faults is reported. Were that key renamed here alone, they would land at the end
  // without any error.
  static const std::vector<RotateRow> kRows = WithRowsAfter<RotateRequest>("normalize", {
      {.key = "criterion", .flag = "--criterion", .label = "Criterion", .defaultText = "oblimin",
       .help = "What the rotation minimises: oblimin, quartimin, geomin, varimax, quartimax, promax, target or "
               "partial-target",
       .kind = OptionKind::Choice, .choices = TextsOf(Criteria()),
       .read = [](FieldReader& field, RotateRequest& request) {
         request.rotation.criterion = ChosenValue(field, Criteria());
       }},
      {.key = "target", .flag = "--target", .label = "Target", .typeName = "FILE",
       .help = "The target's loadings, for target and partial-target; NA leaves a loading unspecified (partial-target)",
       .read = [](FieldReader& field, RotateRequest& request) { request.target = std::string(field.Trimmed()); }},
      {.key = "gamma", .flag = "--gamma", .label = "Gamma (oblimin)", .defaultText = ShortestText(defaults.gamma),
       .typeName = "G", .help = "Oblimin's gamma; 0 is quartimin",
       .read = [](FieldReader& field, RotateRequest& request) { request.rotation.gamma = field.Number("0"); }},
      {.key = "delta", .flag = "--delta", .label = "Delta (geomin)", .defaultText = ShortestText(defaults.delta),
       .typeName = "D", .help = "Geomin's delta, above 0",
       .read = [](FieldReader& field, RotateRequest& request) {
         // The lower bound 0 is itself refused, whereas power below accepts its bound of 1.
         request.rotation.delta = field.Number(".01", 0.0, /*leastExcluded=*/true);
       }},
      {.key = "power", .flag = "--power", .label = "Power (promax)", .defaultText = ShortestText(defaults.power),
       .typeName = "P", .help = "Promax's power, 1 or more",
       .read = [](FieldReader& field, RotateRequest& request) { request.rotation.power = field.Number("4", 1.0); }},
      {.key = "orthogonal", .flag = "--orthogonal", .label = "Orthogonal",
       .help = "Rotate geomin or toward a target orthogonally: the factors stay uncorrelated",
       .kind = OptionKind::Flag,
       .read = [](FieldReader& field, RotateRequest& request) { request.rotation.orthogonal = field.Flag(); }},
      {.key = "normalize", .flag = "--normalize", .label = "Kaiser normalisation",
       .help = "Scale each variable's loadings to unit length before rotating, and back after (promax always does)",
       .kind = OptionKind::Flag,
       .read = [](FieldReader& field, RotateRequest& request) { request.rotation.settings.normalize = field.Flag(); }},
      {.key = "seed", .flag = "--seed", .label = "Seed", .defaultText = std::to_string(solutions::kDefaultSeed),
       .typeName = "S", .help = "Seed of the random starts",
       .read = [](FieldReader& field, RotateRequest& request) {
         request.rotation.settings.seed = field.Seed(solutions::kDefaultSeed);
       }},
      {.key = "threads", .flag = "--threads", .label = "Threads", .defaultText = "0", .typeName = "T",
       .help = "Threads to use; 0: every core (the figures are the same for any)",
       .read = [](FieldReader& field, RotateRequest& request) { request.rotation.settings.threads = field.Threads(); }},
      FormatRow<RotateRequest, PlainReportFormats>(),
      {.key = "layout", .flag = "--layout", .label = "Layout", .defaultText = "auto",
       .help = "The layout of the solution and the target: auto (recognised from the text), " + solutions::LayoutKeys(),
       .kind = OptionKind::Choice, .choices = TextsOf(Layouts()),
       .read = [](FieldReader& field, RotateRequest& request) { request.layout = ChosenValue(field, Layouts()); }},
  }, RotationLimitRows<RotateRequest, SettingsOf>("Random starts of the rotation after the solution as read"));
  return kRows;
}

std::variant<RotateRequest, RequestFault> ReadRotateRequest(const RequestTexts& texts, Naming naming) {
  RotateRequest request;
  std::optional<RequestFault> fault = ReadRows(RotateOptions(), texts, naming, request);
  // Cross-checks wait until each field has been read without fault: an unknown criterion key
  // leaves the list's first criterion in the request, and checking the target against that would
  // mislead.
  if (!fault) CheckTogether(request, naming, texts, fault);
  if (fault) return *std::move(fault);
  return request;
}

}  // namespace tandelo::requests
