// Chi-square goodness of fit from Fisher z differences, with one degree of freedom.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/input_rules.h"

namespace tandelo {

// Fisher's z of a loading. A loading above 0.999999 is taken as 0.99, and one of -1 or
// below as -0.99, so that every z is finite and identical columns differ by nothing.
double FisherZ(double loading);

// The mean of the squared z differences over the sum of the two sampling variances, from
// the sum of the squared differences of `count` variables; both samples must have more
// than 4 subjects (ChiSquareComputable).
double ChiSquareFromSum(double squaredDifferences, std::size_t count, SampleSizes sizes);

// The same from the z scores (FisherZ) of the same variables in the same order; nothing
// unless both samples have more than 4 subjects.
std::optional<double> ChiSquareOf(std::span<const double> zScores1, std::span<const double> zScores2,
                                  SampleSizes sizes);

// The chi-square under the picture "#####.###".
std::string ChiSquareText(double chiSquare);

// The p text the table of critical values gives a chi-square: ".90" to ".001", or empty
// for a chi-square of 0.02 or less.
std::string_view PText(double chiSquare);

// The upper-tail probability of a chi-square with one degree of freedom: erfc(sqrt(x / 2)).
double ChiSquareUpperTail(double chiSquare);

}  // namespace tandelo
