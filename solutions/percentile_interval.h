// Percentile intervals of bootstrap replicates, with the quantile rule R's quantile uses by
// default (type 7), so that an interval can be checked in R from the same replicates.
#pragma once

#include <limits>
#include <vector>

namespace tandelo::solutions {

// A figure of the full sample with the bounds of its interval; NaN where undefined (no
// replicate gave the figure).
struct Interval {
  double point = std::numeric_limits<double>::quiet_NaN();
  double low = std::numeric_limits<double>::quiet_NaN();
  double high = std::numeric_limits<double>::quiet_NaN();
};

// R's quantile(x, p, type = 7) of `values` (sorted here; NaNs left out), with R's rounding:
// of the m values in increasing order x[1] ... x[m], with i = 1 + (m - 1) · p, j = ⌊i⌋ and
// h = i - j, (1 - h) · x[j] + h · x[j + 1]. NaN for no value.
double QuantileType7(std::vector<double>& values, double p);

// The interval of `level` (0 to 1): the quantiles (1 - level) / 2 and (1 + level) / 2.
Interval PercentileInterval(double point, std::vector<double> values, double level);

}  // namespace tandelo::solutions
