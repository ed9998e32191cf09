/*
 * Holds the fixed lists that choice fields are filled from, each pairing a key, a label and a
 * description with the value it stands for. The option rows show a list's texts and turn the
 * chosen key back into its value, so both come from one row. Most lists are constant arrays; the
 * layouts are gathered from the solutions library on first use. Each list lives as long as the
 * program, so the spans handed out stay valid.
 */
#include "requests/choices.h"

#include <array>
#include <cstddef>
#include <vector>

namespace tandelo::requests {

using solutions::ComparedMatrix;
using solutions::MatrixLayout;
using solutions::NamedCriterion;
using solutions::RotationMethod;

std::span<const Choice<RotationMethod>> Rotations() {
  // The array's size is written out: one row too many does not compile, but a size larger than the
  // rows leaves an empty choice at the end. "none" comes first, and KeyOf falls back on the first
  // row for a value it can't find.
  static constexpr std::array<Choice<RotationMethod>, 3> kRotations = {{
      {{"none", "None", "factors matched one to one"}, RotationMethod::None},
      {{"procrustes", "Procrustes toward A", "rotate B orthogonally toward A first"}, RotationMethod::Procrustes},
      {{"oblique-target", "Oblique toward A", "rotate B obliquely toward A's pattern first"},
       RotationMethod::ObliqueTarget},
  }};
  return kRotations;
}

std::span<const Choice<ComparedMatrix>> Matrices() {
  static constexpr std::array<Choice<ComparedMatrix>, 2> kMatrices = {{
      {{"pattern", "Patterns", "the loadings as read"}, ComparedMatrix::Pattern},
      {{"structure", "Structures", "pattern times Phi"}, ComparedMatrix::Structure},
  }};
  return kMatrices;
}

std::span<const Choice<std::optional<MatrixLayout>>> Layouts() {
  static const std::vector<Choice<std::optional<MatrixLayout>>> kLayouts = [] {
    std::vector<Choice<std::optional<MatrixLayout>>> layouts = {
        {{"auto", "Recognised from the text", "recognised from the text"}, std::nullopt}};
    for (const std::string& key : solutions::LayoutKeyList()) {
      // Dereferenced without a check: each key in LayoutKeyList must be one that LayoutFromKey
      // knows.
      const MatrixLayout layout = *solutions::LayoutFromKey(key);
      const std::string_view name = solutions::LayoutName(layout);
      // A layout has one name, which serves as both label and description.
      layouts.push_back({{solutions::LayoutKey(layout), name, name}, layout});
    }
    return layouts;
  }();
  return kLayouts;
}

namespace {

// How many rows at the head of kFormats are plain reports. Text, CSV and JSON must stay first; a
// further plain report goes among them and raises this number.
constexpr std::size_t kPlainReports = 3;
constexpr std::array<Choice<ReportFormat>, 8> kFormats = {{
    {{"text", "Text report", "aligned columns, for reading"}, ReportFormat::Text},
    {{"csv", "CSV", "one long table"}, ReportFormat::Csv},
    {{"json", "JSON", "one object"}, ReportFormat::Json},
    {{"docx", "Word table", "a table for a paper, as a Word document (.docx)"}, ReportFormat::Docx},
    {{"odt", "OpenDocument table", "a table for a paper, as an OpenDocument text (.odt)"}, ReportFormat::Odt},
    {{"latex", "LaTeX table", "a table for a paper, as a LaTeX document with booktabs rules"}, ReportFormat::Latex},
    {{"html", "HTML table", "a table for a paper, as a web page of its own"}, ReportFormat::Html},
    {{"markdown", "Markdown table", "a table for a paper, as a Markdown pipe table"}, ReportFormat::Markdown},
}};

}  // namespace

std::span<const Choice<ReportFormat>> ReportFormats() { return kFormats; }

std::span<const Choice<ReportFormat>> PlainReportFormats() { return std::span(kFormats).first(kPlainReports); }

// Whatever is not among the plain reports is a table: Json matches the third row and gives false,
// Docx matches none and gives true. A table format added to the end of kFormats needs no change
// here.
bool IsTableFormat(ReportFormat format) {
  for (const Choice<ReportFormat>& plain : PlainReportFormats()) {
    if (plain.value == format) return false;
  }
  return true;
}

// The key is what the user gives and the int what the request stores, so "3" becomes 3 and a text
// such as "4" has no row.
std::span<const Choice<int>> TableDecimals() {
  static constexpr std::array<Choice<int>, 2> kDecimals = {{
      {{"2", "2", "two decimals, as most journals print loadings and correlations"}, 2},
      {{"3", "3", "three decimals"}, 3},
  }};
  return kDecimals;
}

std::span<const Choice<NamedCriterion>> Criteria() {
  static constexpr std::array<Choice<NamedCriterion>, 8> kCriteria = {{
      {{"oblimin", "Oblimin", "oblique simple structure, with gamma"}, NamedCriterion::Oblimin},
      {{"quartimin", "Quartimin", "oblimin with gamma 0"}, NamedCriterion::Quartimin},
      {{"geomin", "Geomin", "simple structure with delta; oblique unless orthogonal"}, NamedCriterion::Geomin},
      {{"varimax", "Varimax", "orthogonal simple structure"}, NamedCriterion::Varimax},
      {{"quartimax", "Quartimax", "orthogonal, simplifying each variable's loadings"}, NamedCriterion::Quartimax},
      {{"promax", "Promax", "varimax, then obliquely toward its loadings raised to a power"}, NamedCriterion::Promax},
      {{"target", "Toward a target", "least squares toward every loading of a target"}, NamedCriterion::Target},
      {{"partial-target", "Toward a partially specified target", "least squares toward a target's specified loadings"},
       NamedCriterion::PartialTarget},
  }};
  return kCriteria;
}

}  // namespace tandelo::requests
