// Figures as APA style (7th edition) prints them in a table: a fixed number of decimals, no
// leading zero where a figure cannot exceed 1, p below .001 as "< .001", a true minus sign,
// and a dash where there is no figure. Never by the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandelo::reports {

inline constexpr std::string_view kMinusSign = "\u2212";
// Stands in a cell without a figure: a loading left unspecified, an index that is undefined.
inline constexpr std::string_view kNoFigure = "\u2014";

// Whether a figure can exceed 1 in size: a correlation, a loading, a proportion cannot (an
// oblique pattern's loading may, and then shows its "1").
enum class Reach { UpToOne, Beyond };

// The value to `decimals` decimals: ".78", "\u2212.05", "1.02" (UpToOne), "12.35", "0.55"
// (Beyond); a value that rounds to zero has no minus sign; kNoFigure when not finite.
std::string ApaFigure(double value, int decimals, Reach reach);

// A p value: "< .001" below .001; else to `decimals` decimals, but to three below .01 so that
// it never reads .00; kNoFigure when not finite.
std::string ApaP(double p, int decimals);

// An interval of figures that cannot exceed 1, its bounds as ApaFigure writes them:
// "[.91, .97]"; kNoFigure when either bound is not finite.
std::string ApaInterval(double lower, double upper, int decimals);

// A count with a comma between each three digits from 1,000 on: "210", "2,800".
std::string ApaCount(std::int64_t count);

}  // namespace tandelo::reports
