/*
 * Turns one factor of each compared solution into the texts of the main window's fields, or into a
 * sentence saying why the pair cannot go there. RequestForPair settles its refusals first, on the
 * number of variables and then on missing loadings in A's factor, so no text is made for a pair it
 * turns away. Column then writes each factor's loadings and CutoffText the cut-off, taking the
 * user's own spelling only where that changes nothing.
 */
#include "requests/pair_request.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/input_rules.h"
#include "engine/number_text.h"
#include "engine/parse_number.h"

namespace tandelo::requests {
namespace {

// The line break goes before each loading but the first, so the text has no empty last line.
std::string Column(std::span<const double> loadings, bool reflect) {
  std::string text;
  for (double loading : loadings) {
    if (!text.empty()) text += '\n';
    text += GeneralText(reflect ? -loading : loading);
  }
  return text;
}

// The cut-off as typed when it could have been typed into the main window (digits and a
// full stop) and reads the same value there; otherwise its shortest text, ".25" for "0,25".
std::string CutoffText(double cutoff, const std::string& typed) {
  // A comma, sign, space or exponent fails this test, and so does an empty text.
  const bool typeable = !typed.empty() && typed.find_first_not_of("0123456789.") == std::string::npos;
  if (typeable && std::fabs(ParseNumber(typed)) == cutoff) return typed;
  std::string text = GeneralText(cutoff);
  // Only a leading "0." loses its zero: "0.25" becomes ".25", while "10.5" and "0" stay whole.
  if (text.starts_with("0.")) text.erase(0, 1);
  return text;
}

}  // namespace

std::variant<CalculationRequest, PairNotSent> RequestForPair(const solutions::Comparison& comparison,
                                                             std::size_t fa, std::size_t fb, bool reflect,
                                                             const std::string& typedCutoff) {
  const std::size_t variables = comparison.A().variableCount;
  if (!IsVariableCountInRange(static_cast<std::int64_t>(variables)))
    return PairNotSent{"The main window takes " + std::to_string(kMinVariables) + " to " +
                       std::to_string(kMaxVariables) + " variables; these solutions have " +
                       std::to_string(variables) + "."};
  const auto factorA = comparison.A().Factor(fa);
  if (std::any_of(factorA.begin(), factorA.end(), [](double x) { return std::isnan(x); }))
    return PairNotSent{"A's factor " + comparison.A().factorNames[fa] +
                       " leaves loadings unspecified (NA); the main window needs every loading."};
  const solutions::CompareSettings& settings = comparison.Settings();
  return CalculationRequest{
      .Nvariables = std::to_string(variables),
      .Nsubjects1 = std::to_string(settings.sizes.subjects1),
      .Nsubjects2 = std::to_string(settings.sizes.subjects2),
      .sFld = CutoffText(settings.cutoff, typedCutoff),
      .InputFld1 = Column(comparison.A().Factor(fa), false),
      .InputFld2 = Column(comparison.B().Factor(fb), reflect),
  };
}

}  // namespace tandelo::requests
