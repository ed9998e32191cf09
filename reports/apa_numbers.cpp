/*
 * Formats figures for printed tables. ApaP and ApaInterval settle their special cases and leave
 * the digits to ApaFigure, which formats the size of a value and puts the sign back afterwards.
 */
#include "reports/apa_numbers.h"

#include <cmath>

#include "engine/number_text.h"

namespace tandelo::reports {

std::string ApaFigure(double value, int decimals, Reach reach) {
  if (!std::isfinite(value)) return std::string(kNoFigure);
  FixedRoom room;
  std::string digits(FixedText(std::fabs(value), decimals, room));
  // -0.004 to two decimals leaves "0.00", nothing but zeros, so no minus sign is added.
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  // Tested on the rounded text, not on the value: 0.998 to two decimals is "1.00" and keeps its 1.
  if (reach == Reach::UpToOne && digits.starts_with("0.")) digits.erase(0, 1);
  return value < 0 && !zero ? std::string(kMinusSign) + digits : digits;
}

std::string ApaP(double p, int decimals) {
  if (!std::isfinite(p)) return std::string(kNoFigure);
  if (p < 0.001) return "< .001";
  return ApaFigure(p, p < 0.01 ? 3 : decimals, Reach::UpToOne);
}

std::string ApaInterval(double lower, double upper, int decimals) {
  if (!std::isfinite(lower) || !std::isfinite(upper)) return std::string(kNoFigure);
  return "[" + ApaFigure(lower, decimals, Reach::UpToOne) + ", " + ApaFigure(upper, decimals, Reach::UpToOne) + "]";
}

std::string ApaCount(std::int64_t count) {
  std::string digits = std::to_string(count < 0 ? -count : count);
  // From the right, so that a comma put in does not move the places still to come: 1234567 takes
  // one at 4, then at 1.
  for (auto place = static_cast<std::ptrdiff_t>(digits.size()) - 3; place > 0; place -= 3) {
    digits.insert(static_cast<std::size_t>(place), 1, ',');
  }
  return count < 0 ? std::string(kMinusSign) + digits : digits;
}

}  // namespace tandelo::reports
