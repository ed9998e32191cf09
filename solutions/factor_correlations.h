// The correlations among the factors of an oblique solution (Phi): read from delimited text,
// checked, and kept with their factors when these are put in another order or reflected.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solutions/matrix_layout.h"

namespace tandelo::solutions {

struct FactorCorrelations {
  std::string source;                    // names the text in messages: a file name, "Phi of A"
  std::vector<std::string> factorNames;  // rows and columns, in the same order
  // factorCount × factorCount, symmetric; the correlation of factors r and c at r * count + c.
  std::vector<double> values;
  MatrixLayout layout = MatrixLayout::kDelimited;  // the layout read
  std::vector<std::string> ignoredParts;           // "the rest of the printout" ...

  std::size_t FactorCount() const { return factorNames.size(); }
  double At(std::size_t r, std::size_t c) const { return values[r * FactorCount() + c]; }
};

// How far apart two correlations that should be one (r of F1 with F2 and of F2 with F1), or a
// diagonal and 1, may lie: room for the rounding of printed figures.
inline constexpr double kCorrelationTolerance = 1e-6;

// Reads a square matrix with the factor names as its header row and its first column (in the
// same order), in the layouts loading matrices are read in:
// - as R and psych print it: below psych's "With factor correlations of" (or "component")
//   or factanal's "Factor Correlations:" in a whole printout, or R's print of the matrix
//   alone (print(round(f$Phi, 2)), wrapped into blocks of columns or not);
// - a tab-separated table under a title, as SPSS, jamovi and JASP copy it, whose header
//   row may name the rows' dimension in its first cell ("Factor"), footnotes below;
// - delimited (comma, semicolon or tab separated, quoted cells, a decimal comma with the
//   latter two), the header with or without a cell above the column of names.
// A blank cell takes its mirror image's value, so a lower or an upper triangle is enough; a
// dash on the diagonal (jamovi's) is 1. The matrix must be symmetric within
// kCorrelationTolerance, have a unit diagonal within it and be positive definite; it is kept
// as the mean of itself and its transpose, with a diagonal of exactly 1. Throws InputError naming `source`, with the line
// and column of the fault, or the factors concerned.
FactorCorrelations ParseFactorCorrelations(std::string_view text, std::string source);

// Whether the text is a printout (R's factanal, psych's fa or principal) that holds factor
// correlations beside its loadings, so that one pasted printout gives both.
bool PrintoutHoldsCorrelations(std::string_view text);

// How the layout of factor correlations is named to the user: "psych printout".
std::string_view CorrelationLayoutName(MatrixLayout layout);

// The correlations with their factors in the order `order` gives (order[i]: the factor that
// comes i-th) and the factors flagged in `reflected` (by new place; empty: none) times -1:
// reflecting a factor negates its row and its column, its diagonal staying 1.
FactorCorrelations Reordered(const FactorCorrelations& phi, std::span<const std::size_t> order,
                             const std::vector<bool>& reflected = {});

// The correlations in the order of a solution's factors, which they must name, each once.
// Throws InputError naming phi's source and `solution` (which names the solution, e.g. a
// file name) with the factors one has and the other lacks.
FactorCorrelations InFactorOrder(const FactorCorrelations& phi, const std::vector<std::string>& factorNames,
                                 const std::string& solution);

// The structure matrix S = P · Phi of a pattern P (variables × factors, factor by factor as
// loadings are kept): each variable's correlations with the factors.
std::vector<double> StructureOf(std::span<const double> pattern, std::size_t variableCount,
                                const FactorCorrelations& phi);

}  // namespace tandelo::solutions
