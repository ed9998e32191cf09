/*
 * Reads what a factor analysis of raw data needs: the number of factors, extraction method,
 * rotation, rule for missing values and cases. The Read functions each store one field in a
 * DataAnalysisRequest. ReadDataAnalysisRequest first runs the rows of DataOptions over the texts
 * and then checks that a number of factors was given. The small list helpers split comma-separated
 * text into names and join group names again.
 */
#include "requests/data_analysis.h"

#include <array>

namespace tandelo::requests {

using factoring::ExtractionMethod;
using factoring::MissingRule;
using solutions::NamedCriterion;

std::span<const Choice<ExtractionMethod>> ExtractionMethods() {
  static constexpr std::array<Choice<ExtractionMethod>, 3> kMethods = {{
      {{"minres", "Minimum residual (minres)", "unweighted least squares, psych's default"}, ExtractionMethod::Minres},
      {{"ml", "Maximum likelihood", "maximum likelihood"}, ExtractionMethod::MaximumLikelihood},
      {{"pa", "Principal axes", "iterated principal axes from squared multiple correlations"},
       ExtractionMethod::PrincipalAxis},
  }};
  return kMethods;
}

// "none" is an empty optional, as NamedCriterion has no value for leaving the factors unrotated.
// The descriptions state the fixed parameters, such as the power 4 of promax, since this list
// offers no field for them.
std::span<const Choice<std::optional<NamedCriterion>>> FactorRotations() {
  static constexpr std::array<Choice<std::optional<NamedCriterion>>, 7> kRotations = {{
      {{"oblimin", "Oblimin", "oblique simple structure (gamma 0)"}, NamedCriterion::Oblimin},
      {{"quartimin", "Quartimin", "oblimin with gamma 0"}, NamedCriterion::Quartimin},
      {{"geomin", "Geomin", "oblique simple structure, delta .01"}, NamedCriterion::Geomin},
      {{"promax", "Promax", "varimax, then obliquely toward its loadings raised to the power 4"},
       NamedCriterion::Promax},
      {{"varimax", "Varimax", "orthogonal simple structure, rows normalised as R's varimax"}, NamedCriterion::Varimax},
      {{"quartimax", "Quartimax", "orthogonal, simplifying each variable's loadings"}, NamedCriterion::Quartimax},
      {{"none", "None", "the factors as extracted"}, std::nullopt},
  }};
  return kRotations;
}

std::span<const Choice<MissingRule>> MissingRules() {
  static constexpr std::array<Choice<MissingRule>, 2> kRules = {{
      {{"listwise", "Listwise", "cases with any missing value left out"}, MissingRule::Listwise},
      {{"pairwise", "Pairwise", "each correlation from the cases it has"}, MissingRule::Pairwise},
  }};
  return kRules;
}

factoring::DataChoice ChoiceOf(const DataAnalysisRequest& request) {
  return {.variables = request.variables, .groupBy = request.groupBy, .groups = request.groups};
}

// Joins the groups with commas and no blanks: A and B give "A,B", and no groups give an empty
// text. ListItems splits it again, but a name that itself holds a comma would come back as two.
std::string GroupsText(const DataAnalysisRequest& request) {
  std::string text;
  for (const std::string& group : request.groups) text += (text.empty() ? "" : ",") + group;
  return text;
}

// Blanks and tabs around an item are cut and empty items dropped, while order and duplicates are
// kept: " a, ,b," gives a and b.
std::vector<std::string> ListItems(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    const std::size_t first = item.find_first_not_of(" \t");
    if (first != std::string_view::npos) {
      // For " ab " the first kept character is at 1 and the last at 2, so the length is 2 - 1 + 1
      // = 2.
      item = item.substr(first, item.find_last_not_of(" \t") - first + 1);
      items.emplace_back(item);
    }
    // Must come before the step past the comma: npos + 1 wraps round to 0, nothing would be
    // removed and the loop would not end.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return items;
}

void ReadFactors(FieldReader& field, DataAnalysisRequest& data) {
  // 0 is let through here and stands for "not given"; RequireFactors refuses it afterwards.
  data.analysis.factors = static_cast<std::size_t>(field.Count(0, kMostFactors, "factors"));
}

// Call it after the rows have been read. A fault already found is kept, so the user sees the
// earlier one first; otherwise 0 factors becomes a fault under `name`.
void RequireFactors(const DataAnalysisRequest& data, std::string_view name, const RequestTexts& texts,
                    std::optional<RequestFault>& fault) {
  if (data.analysis.factors > 0 || fault) return;
  // The text may be absent or may be a typed 0; the reader gets an empty text in the first case
  // and the user's own in the second.
  const auto given = texts.find("factors");
  FieldReader field("factors", name, given == texts.end() ? std::string_view() : std::string_view(given->second),
                    fault);
  field.Refuse(FieldProblem::Missing, "give the number of factors to extract (parallel analysis suggests one)");
}

void ReadMethod(FieldReader& field, DataAnalysisRequest& data) {
  data.analysis.method = ChosenValue(field, ExtractionMethods());
}

void ReadFactorRotation(FieldReader& field, DataAnalysisRequest& data) {
  data.analysis.rotation = ChosenValue(field, FactorRotations());
}

void ReadMissing(FieldReader& field, DataAnalysisRequest& data) {
  data.analysis.missing = ChosenValue(field, MissingRules());
}

void ReadCases(FieldReader& field, DataAnalysisRequest& data) {
  // A blank field is no fault and leaves `cases` as it was; a number must lie between 2 and
  // 1,000,000,000.
  if (field.Trimmed().empty()) return;
  // Within a size_t even where it has 32 bits (the page's build).
  data.cases = static_cast<std::size_t>(field.Count(2, 1'000'000'000, "cases"));
}

namespace {

// DataAnalysisRows reaches the analysis through a function given as a template argument; here the
// request is the analysis itself.
DataAnalysisRequest& Itself(DataAnalysisRequest& request) { return request; }

}  // namespace

std::span<const OptionRow<DataAnalysisRequest>> DataOptions() {
  static const std::vector<OptionRow<DataAnalysisRequest>> kRows =
      DataAnalysisRows<DataAnalysisRequest, Itself>("factorRotation", "--factor-rotation");
  return kRows;
}

std::variant<DataAnalysisRequest, RequestFault> ReadDataAnalysisRequest(const RequestTexts& texts, Naming naming) {
  DataAnalysisRequest request;
  std::optional<RequestFault> fault = ReadRows(DataOptions(), texts, naming, request);
  // Runs even when the rows gave a fault, which RequireFactors then leaves alone, so one test
  // below covers both.
  RequireFactors(request, FindRow(DataOptions(), "factors")->NameIn(naming), texts, fault);
  if (fault) return *std::move(fault);
  return request;
}

}  // namespace tandelo::requests
