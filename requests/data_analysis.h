// What every request that factors raw data asks: which variables, which groups, how missing
// values are left out, how many factors, how they are extracted and rotated. The command
// line, the windows and the page take these rows; each request says where its settings live
// and by which key and flag it names the rotation of the factors.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "factoring/correlations.h"
#include "factoring/data_analyses.h"
#include "factoring/extraction.h"
#include "factoring/group_factoring.h"
#include "requests/option_table.h"

namespace tandelo::requests {

struct DataAnalysisRequest {
  factoring::FactorAnalysisSettings analysis;  // its rotation settings are the request's own
  std::string variables;            // "A1-O5", names and ranges; empty: every numeric column
  std::string groupBy;              // the grouping column; empty: all cases as one group
  std::vector<std::string> groups;  // the groups picked, by label or value; empty: all
  // Set when the data is a correlation matrix rather than cases: the cases behind it.
  std::optional<std::size_t> cases;
};

// Most factors asked: beyond any data set's variables a factor analysis can take.
inline constexpr std::uint64_t kMostFactors = 1000;

std::span<const Choice<factoring::ExtractionMethod>> ExtractionMethods();
// "none" stands for no rotation.
std::span<const Choice<std::optional<solutions::NamedCriterion>>> FactorRotations();
std::span<const Choice<factoring::MissingRule>> MissingRules();

// What the request says to take of the data.
factoring::DataChoice ChoiceOf(const DataAnalysisRequest& request);

// The request's groups as a text, "A,B", as a field shows them.
std::string GroupsText(const DataAnalysisRequest& request);

// Rows factors, method, `rotationKey` (flagged `rotationFlag`), variables, groupBy, groups,
// missing and n, writing into Data(request).
template <typename Request, DataAnalysisRequest& (*Data)(Request&)>
std::vector<OptionRow<Request>> DataAnalysisRows(std::string_view rotationKey, std::string_view rotationFlag);

// Splits a list field "A, B" at its commas, each item trimmed; empty items are left out.
std::vector<std::string> ListItems(std::string_view text);

// Refuses, as a fault of the factors field (named `name`), a request for a factor analysis
// that does not say how many factors; keeps an earlier fault.
void RequireFactors(const DataAnalysisRequest& data, std::string_view name, const RequestTexts& texts,
                    std::optional<RequestFault>& fault);

// Reads the texts of the rows above into `data`; used by DataAnalysisRows. A blank count of
// factors is 0: not given.
void ReadFactors(FieldReader& field, DataAnalysisRequest& data);
void ReadMethod(FieldReader& field, DataAnalysisRequest& data);
void ReadFactorRotation(FieldReader& field, DataAnalysisRequest& data);
void ReadMissing(FieldReader& field, DataAnalysisRequest& data);
void ReadCases(FieldReader& field, DataAnalysisRequest& data);

template <typename Request, DataAnalysisRequest& (*Data)(Request&)>
std::vector<OptionRow<Request>> DataAnalysisRows(std::string_view rotationKey, std::string_view rotationFlag) {
  return {
      {.key = "factors", .flag = "--factors", .label = "Factors", .typeName = "K",
       .help = "Factors to extract from each group's data (needed with data)",
       .read = [](FieldReader& field, Request& request) { ReadFactors(field, Data(request)); }},
      {.key = "method", .flag = "--method", .label = "Extraction", .defaultText = "minres",
       .help = "How the factors are extracted, as psych's fa: minres, ml or pa", .kind = OptionKind::Choice,
       .choices = TextsOf(ExtractionMethods()),
       .read = [](FieldReader& field, Request& request) { ReadMethod(field, Data(request)); }},
      {.key = rotationKey, .flag = rotationFlag, .label = "Rotation of the factors", .defaultText = "oblimin",
       .help = "How each group's factors are rotated: oblimin, quartimin, geomin, promax, varimax, quartimax or none",
       .kind = OptionKind::Choice, .choices = TextsOf(FactorRotations()),
       .read = [](FieldReader& field, Request& request) { ReadFactorRotation(field, Data(request)); }},
      {.key = "variables", .flag = "--variables", .label = "Variables", .typeName = "V,V1-V9,...",
       .help = "The columns to factor, by name or range (A1-O5); default: every numeric column but the grouping one",
       .read = [](FieldReader& field, Request& request) { Data(request).variables = std::string(field.Trimmed()); }},
      {.key = "groupBy", .flag = "--group-by", .label = "Grouping column", .typeName = "COLUMN",
       .help = "The column whose values form the groups, each factored on its own",
       .read = [](FieldReader& field, Request& request) { Data(request).groupBy = std::string(field.Trimmed()); }},
      {.key = "groups", .flag = "--groups", .label = "Groups", .typeName = "G,G,...",
       .help = "The groups to take, by label or value, in this order; default: every group",
       .read = [](FieldReader& field, Request& request) { Data(request).groups = ListItems(field.Text()); }},
      {.key = "missing", .flag = "--missing", .label = "Missing values", .defaultText = "listwise",
       .help = "listwise (cases with any missing value left out) or pairwise (each correlation from the cases it has)",
       .kind = OptionKind::Choice, .choices = TextsOf(MissingRules()),
       .read = [](FieldReader& field, Request& request) { ReadMissing(field, Data(request)); }},
      {.key = "n", .flag = "--n", .label = "Cases (correlation matrix)", .typeName = "N",
       .help = "Read the data as a correlation matrix of N cases instead of cases",
       .read = [](FieldReader& field, Request& request) { ReadCases(field, Data(request)); }},
  };
}

// The rows above on their own, the rotation keyed "factorRotation" and flagged
// "--factor-rotation": what compare and groups take beside their own options when they
// factor the groups of a data set first.
std::span<const OptionRow<DataAnalysisRequest>> DataOptions();
// Reads them; the number of factors must be given.
std::variant<DataAnalysisRequest, RequestFault> ReadDataAnalysisRequest(const RequestTexts& texts, Naming naming);

}  // namespace tandelo::requests
