#include "presentation/shown_numbers.h"

#include <cmath>

#include "engine/congruence.h"
#include "engine/number_chars.h"
#include "engine/number_text.h"

namespace tandelo::presentation {

std::string ThreeDigits(double value) { return SignificantText(value, 3); }

std::string ThreeDecimals(double value) {
  if (!std::isfinite(value)) return "NA";
  char buffer[32];
  const auto end = WriteFixed(buffer, buffer + sizeof buffer, value, 3).ptr;
  return std::string(buffer, end);
}

std::string RmsrText(double rmsr) { return ThreeDigits(rmsr); }

std::string CongruenceOrUndefined(const std::optional<double>& rc) {
  return rc ? CongruenceText(*rc) : std::string(kUndefined);
}

std::string_view ShortVerdict(solutions::Verdict verdict) {
  switch (verdict) {
    case solutions::Verdict::Equal: return "equal";
    case solutions::Verdict::FairSimilarity: return "fair";
    case solutions::Verdict::NotSimilar: break;
  }
  return "-";
}

}  // namespace tandelo::presentation
