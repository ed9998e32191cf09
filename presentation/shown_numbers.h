// How every window, the web page and the text reports show a figure that is read, not
// computed with: one rule each, so that they never disagree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "solutions/verdict.h"

namespace tandelo::presentation {

// Three significant digits, never the locale: "0.00676", "6.76e-05"; empty when not finite.
// For exact p values, chance shares and the like.
std::string ThreeDigits(double value);

// A loading or a correlation to three decimals, never the locale: "0.181", "-1.000"; "NA"
// for a figure that is not a finite number, as R prints a figure it could not find.
std::string ThreeDecimals(double value);

// The root mean square residual of two solutions, as ThreeDigits.
std::string RmsrText(double rmsr);

// What a window and the page show for a congruence that has no value (a row or a solution of
// zeros): "undefined".
inline constexpr std::string_view kUndefined = "undefined";

// A congruence with its sign ("+ .9952"), or kUndefined.
std::string CongruenceOrUndefined(const std::optional<double>& rc);

// The verdict in a word that fits beside an rc in a table: "equal", "fair", and "-" for
// "not similar", so that the similar ones stand out.
std::string_view ShortVerdict(solutions::Verdict verdict);

}  // namespace tandelo::presentation
