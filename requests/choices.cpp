/*
 * Holds the lists of choices as tables of key, label, help text and value, and hands each out as a
 * span. The tables are static locals, so a span stays valid after the call. The layouts alone are
 * gathered at run time, on the first call, from the keys the solutions code lists.
 */
#include "requests/choices.h"

#include <array>
#include <vector>

namespace tandelo::requests {

using solutions::ComparedMatrix;
using solutions::MatrixLayout;
using solutions::NamedCriterion;
using solutions::RotationMethod;

std::span<const Choice<RotationMethod>> Rotations() {
  // The size is written out: a row more than it says does not compile, and a size above the number
  // of rows leaves a value-initialised choice at the end.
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
  // The lambda runs once, at the first call, and the vector is not changed after it, so spans
  // handed out earlier keep pointing at its entries.
  static const std::vector<Choice<std::optional<MatrixLayout>>> kLayouts = [] {
    // No value stands for automatic recognition. It comes first, where KeyOf looks when a value is
    // not in the list.
    std::vector<Choice<std::optional<MatrixLayout>>> layouts = {
        {{"auto", "Recognised from the text", "recognised from the text"}, std::nullopt}};
    for (const std::string& key : solutions::LayoutKeyList()) {
      // Relies on LayoutFromKey knowing each key that LayoutKeyList gives; the optional is read
      // without a test.
      const MatrixLayout layout = *solutions::LayoutFromKey(key);
      const std::string_view name = solutions::LayoutName(layout);
      layouts.push_back({{solutions::LayoutKey(layout), name, name}, layout});
    }
    return layouts;
  }();
  return kLayouts;
}

std::span<const Choice<ReportFormat>> ReportFormats() {
  static constexpr std::array<Choice<ReportFormat>, 3> kFormats = {{
      {{"text", "Text report", "aligned columns, for reading"}, ReportFormat::Text},
      {{"csv", "CSV", "one long table"}, ReportFormat::Csv},
      {{"json", "JSON", "one object"}, ReportFormat::Json},
  }};
  return kFormats;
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
