// Salient variable similarity index s, from a three-by-three table of salience categories.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tandelo {

enum class Salience { Positive, Hyperplane, Negative };

Salience SalienceOf(double loading, double cutoff);

// The cells of the table (rows: the first column's category, columns: the second's) that
// s is made of; the hyperplane-hyperplane cell does not enter.
struct SalienceCounts {
  int agree = 0;   // PP + NN
  int oppose = 0;  // PN + NP
  int mixed = 0;   // PH + HP + HN + NH
  friend bool operator==(const SalienceCounts&, const SalienceCounts&) = default;
};

// Counts the variables of two columns whose categories are given as bit sets: bit v % 64
// of word v / 64 is set when variable v is positive (or negative) salient.
SalienceCounts CountSalience(std::span<const std::uint64_t> positive1, std::span<const std::uint64_t> negative1,
                             std::span<const std::uint64_t> positive2, std::span<const std::uint64_t> negative2);

// (PP + NN - PN - NP) / (PP + NN + PN + NP + 0.5 (PH + HP + HN + NH)); NaN when every
// variable is hyperplane in both columns.
double SalienceIndexOf(const SalienceCounts& counts);

// s under the picture "0.000".
std::string SalienceText(double s);

}  // namespace tandelo
