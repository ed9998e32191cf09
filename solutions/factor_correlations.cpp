#include "solutions/factor_correlations.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "solutions/cell_number.h"
#include "solutions/delimited_text.h"
#include "solutions/input_error.h"

namespace tandelo::solutions {

namespace {

std::string PlaceText(TextPlace place) {
  return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

// The names quoted and joined with commas, "and" before the last.
std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += Quoted(names[i]);
  }
  return list;
}

// The text read once; the rows are few (one per factor), so they are all held.
class CorrelationReader {
 public:
  CorrelationReader(std::string_view text, std::string source)
      : source_(std::move(source)), separator_(DetectSeparator(text)), reader_(text, separator_, source_) {}

  FactorCorrelations Read() {
    Row header;
    if (!reader_.Next(header)) throw InputError(source_, "holds no rows; a header row of factor names is needed");
    std::vector<Row> rows;
    for (Row row; reader_.Next(row);) rows.push_back(row);
    if (rows.empty()) throw InputError(source_, header.cells.front().place, "no rows of correlations below the header row");
    // The first row of correlations tells whether the header has a cell above the names.
    const std::size_t width = rows.front().cells.size();
    const std::size_t skip = width == header.cells.size() ? 1 : 0;
    ReadNames(header, skip);
    const std::size_t k = result_.FactorCount();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r == k) {
        throw InputError(source_, rows[r].cells.front().place,
                         "more rows than the " + std::to_string(k) + " factors the header row names");
      }
      CheckRow(rows[r], r);
    }
    if (rows.size() < k) {
      throw InputError(source_, TextPlace{rows.back().line + 1, 1},
                       "the header row names " + std::to_string(k) + " factors, but " +
                           std::to_string(rows.size()) + " rows of correlations follow");
    }
    ReadValues(rows);
    CheckPositiveDefinite();
    return std::move(result_);
  }

 private:
  void ReadNames(const Row& header, std::size_t skip) {
    if (header.cells.size() <= skip) throw InputError(source_, header.cells.back().place, "the header row names no factor");
    std::unordered_set<std::string_view> seen;
    for (std::size_t c = skip; c < header.cells.size(); ++c) {
      const Cell& cell = header.cells[c];
      if (cell.text.empty()) throw InputError(source_, cell.place, "a factor without a name in the header row");
      if (!seen.insert(cell.text).second) {
        throw InputError(source_, cell.place, "factor name " + Quoted(cell.text) + " appears twice in the header row");
      }
      result_.factorNames.emplace_back(cell.text);
    }
  }

  void CheckRow(const Row& row, std::size_t r) const {
    const std::size_t width = result_.FactorCount() + 1;
    if (row.cells.size() != width) {
      const TextPlace place = row.cells.size() > width ? row.cells[width].place : TextPlace{row.line, 1};
      throw InputError(source_, place,
                       "this row has " + std::to_string(row.cells.size()) + " cells; a factor's name and " +
                           std::to_string(width - 1) + " correlations are needed");
    }
    const Cell& name = row.cells.front();
    if (name.text != result_.factorNames[r]) {
      throw InputError(source_, name.place,
                       "this row is named " + Quoted(name.text) + " where the header row's order calls for " +
                           Quoted(result_.factorNames[r]));
    }
  }

  std::string OfPair(std::size_t r, std::size_t c) const {
    if (r == c) return " (factor " + Quoted(result_.factorNames[r]) + ")";
    return " (" + Quoted(result_.factorNames[r]) + " with " + Quoted(result_.factorNames[c]) + ")";
  }

  // Every cell read, blanks taken from their mirror images, symmetry and the diagonal checked.
  void ReadValues(const std::vector<Row>& rows) {
    const std::size_t k = result_.FactorCount();
    const bool commaIsDecimal = separator_ != ',';
    std::vector<std::optional<double>> given(k * k);
    const auto cellOf = [&rows](std::size_t r, std::size_t c) -> const Cell& { return rows[r].cells[c + 1]; };
    for (std::size_t r = 0; r < k; ++r) {
      for (std::size_t c = 0; c < k; ++c) {
        const Cell& cell = cellOf(r, c);
        if (cell.text.empty()) continue;
        const std::optional<double> value = ReadCellNumber(cell.text, commaIsDecimal);
        if (!value) throw InputError(source_, cell.place, Quoted(cell.text) + " is not a number" + OfPair(r, c));
        if (r == c && !(std::fabs(*value - 1.0) <= kCorrelationTolerance)) {
          throw InputError(source_, cell.place, "the diagonal holds " + std::string(cell.text) + ", not 1" + OfPair(r, c));
        }
        if (!(std::fabs(*value) <= 1.0 + kCorrelationTolerance)) {
          throw InputError(source_, cell.place, "the correlation " + std::string(cell.text) + " lies outside -1 to 1" +
                                                    OfPair(r, c));
        }
        given[r * k + c] = *value;
      }
    }
    result_.values.assign(k * k, 0.0);
    for (std::size_t r = 0; r < k; ++r) {
      for (std::size_t c = 0; c < k; ++c) {
        const std::optional<double>& here = given[r * k + c];
        const std::optional<double>& mirror = given[c * k + r];
        if (!here && (r == c || !mirror)) {
          const std::string what = r == c ? "an empty cell on the diagonal, which must hold 1"
                                          : "an empty cell, and its mirror image at " + PlaceText(cellOf(c, r).place) +
                                                " is empty too";
          throw InputError(source_, cellOf(r, c).place, what + OfPair(r, c));
        }
        if (here && mirror && r > c && !(std::fabs(*here - *mirror) <= kCorrelationTolerance)) {
          throw InputError(source_, cellOf(r, c).place,
                           "the matrix is not symmetric: " + std::string(cellOf(r, c).text) + " here, " +
                               std::string(cellOf(c, r).text) + " at " + PlaceText(cellOf(c, r).place) + OfPair(r, c));
        }
        result_.values[r * k + c] = r == c ? 1.0 : here && mirror ? (*here + *mirror) / 2.0 : here ? *here : *mirror;
      }
    }
  }

  // Cholesky's method step by step: the first factor whose pivot is not positive shows which
  // factors no set of factors can correlate as the matrix says.
  void CheckPositiveDefinite() const {
    const std::size_t k = result_.FactorCount();
    std::vector<double> lower(k * k, 0.0);
    for (std::size_t j = 0; j < k; ++j) {
      double pivot = result_.At(j, j);
      for (std::size_t m = 0; m < j; ++m) pivot -= lower[j * k + m] * lower[j * k + m];
      if (!(pivot > 0.0)) {
        const std::vector<std::string> names(result_.factorNames.begin(),
                                             result_.factorNames.begin() + static_cast<std::ptrdiff_t>(j + 1));
        throw InputError(source_, "the correlations among " + NameList(names) +
                                      " are not positive definite: no factors can correlate so");
      }
      lower[j * k + j] = std::sqrt(pivot);
      for (std::size_t i = j + 1; i < k; ++i) {
        double sum = result_.At(i, j);
        for (std::size_t m = 0; m < j; ++m) sum -= lower[i * k + m] * lower[j * k + m];
        lower[i * k + j] = sum / lower[j * k + j];
      }
    }
  }

  std::string source_;
  char separator_;
  RowReader reader_;
  FactorCorrelations result_;
};

}  // namespace

FactorCorrelations ParseFactorCorrelations(std::string_view text, std::string source) {
  FactorCorrelations phi = CorrelationReader(text, source).Read();
  phi.source = std::move(source);
  return phi;
}

FactorCorrelations Reordered(const FactorCorrelations& phi, std::span<const std::size_t> order,
                             const std::vector<bool>& reflected) {
  const std::size_t k = order.size();
  FactorCorrelations result;
  result.source = phi.source;
  result.values.resize(k * k);
  const auto sign = [&reflected](std::size_t i) { return i < reflected.size() && reflected[i] ? -1.0 : 1.0; };
  for (std::size_t r = 0; r < k; ++r) {
    result.factorNames.push_back(phi.factorNames[order[r]]);
    for (std::size_t c = 0; c < k; ++c) {
      const double value = phi.At(order[r], order[c]);
      result.values[r * k + c] = r == c ? value : sign(r) * sign(c) * value;
    }
  }
  return result;
}

FactorCorrelations InFactorOrder(const FactorCorrelations& phi, const std::vector<std::string>& factorNames,
                                 const std::string& solution) {
  std::unordered_map<std::string_view, std::size_t> place;
  for (std::size_t f = 0; f < phi.FactorCount(); ++f) place.emplace(phi.factorNames[f], f);
  std::vector<std::size_t> order;
  std::vector<std::string> lacking;  // the solution's factors phi does not name
  for (const std::string& name : factorNames) {
    const auto found = place.find(name);
    if (found == place.end()) {
      lacking.push_back(name);
    } else {
      order.push_back(found->second);
    }
  }
  std::vector<std::string> extra;  // factors phi names that the solution does not have
  const std::unordered_set<std::string_view> inSolution(factorNames.begin(), factorNames.end());
  for (const std::string& name : phi.factorNames) {
    if (!inSolution.contains(name)) extra.push_back(name);
  }
  if (!lacking.empty() || !extra.empty()) {
    std::string problem = "the factor correlations do not name the factors of " + solution + ":";
    if (!lacking.empty()) problem += " " + solution + "'s " + NameList(lacking) + " missing;";
    if (!extra.empty()) problem += " " + NameList(extra) + " not in " + solution + ";";
    problem.pop_back();
    throw InputError(phi.source, problem);
  }
  return Reordered(phi, order);
}

std::vector<double> StructureOf(std::span<const double> pattern, std::size_t variableCount,
                                const FactorCorrelations& phi) {
  const std::size_t k = phi.FactorCount();
  std::vector<double> structure(variableCount * k, 0.0);
  for (std::size_t c = 0; c < k; ++c) {
    for (std::size_t f = 0; f < k; ++f) {
      const double weight = phi.At(f, c);
      for (std::size_t v = 0; v < variableCount; ++v) structure[c * variableCount + v] += pattern[f * variableCount + v] * weight;
    }
  }
  return structure;
}

}  // namespace tandelo::solutions
