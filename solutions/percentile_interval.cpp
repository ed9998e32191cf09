/*
 * Interpolates quantiles between sorted values and pairs the two that cut off equal tails with a
 * given point; NaNs are left out, and with no values left both bounds are NaN.
 */
#include "solutions/percentile_interval.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace tandelo::solutions {

double QuantileType7(std::vector<double>& values, double p) {
  std::erase_if(values, [](double x) { return std::isnan(x); });
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::sort(values.begin(), values.end());
  // R's own steps and rounding: index 1 + (m - 1) · p, counted from 1.
  const double index = 1.0 + static_cast<double>(values.size() - 1) * p;
  // p must lie in 0 to 1 to keep both subscripts in range. Five values with p = 0.025 give index
  // 1.1: 0.9 of the smallest plus 0.1 of the next.
  const double lo = std::floor(index);
  const double below = values[static_cast<std::size_t>(lo) - 1];
  const double above = values[static_cast<std::size_t>(std::ceil(index)) - 1];
  if (!(index > lo) || above == below) return below;
  const double h = index - lo;
  return (1.0 - h) * below + h * above;
}

Interval PercentileInterval(double point, std::vector<double> values, double level) {
  const double tail = (1.0 - level) / 2.0;
  Interval interval{.point = point};
  interval.low = QuantileType7(values, tail);
  // The first call has already filtered and sorted this local copy.
  interval.high = QuantileType7(values, 1.0 - tail);
  return interval;
}

}  // namespace tandelo::solutions
