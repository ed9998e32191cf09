#include "solutions/factor_correlations.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "solutions/cell_number.h"
#include "solutions/delimited_text.h"
#include "solutions/input_error.h"
#include "solutions/layout_readers.h"
#include "solutions/loading_table.h"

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

// The rows of a delimited text as a table: a header of factor names (with or without a cell
// above the column of names), then a row per factor, its name first.
LoadingTable ReadDelimitedCorrelations(std::string_view text, const std::string& source) {
  DelimitedRows read = ReadDelimitedRows(text, source);
  const Row& header = read.header;
  if (read.rows.empty()) throw InputError(source, header.cells.front().place, "no rows of correlations below the header row");
  LoadingTable table;
  table.commaIsDecimal = read.commaIsDecimal;
  table.texts = std::move(read.texts);
  // The first row of correlations tells whether the header has a cell above the names.
  const std::size_t skip = read.rows.front().cells.size() == header.cells.size() ? 1 : 0;
  for (std::size_t c = skip; c < header.cells.size(); ++c) table.header.push_back(ToTableCell(header.cells[c]));
  table.headerEnd = header.cells.back().place;
  for (const Row& row : read.rows) {
    TableRow& tableRow = table.rows.emplace_back();
    tableRow.name = ToTableCell(row.cells.front());
    for (std::size_t c = 1; c < row.cells.size(); ++c) tableRow.values.push_back(ToTableCell(row.cells[c]));
  }
  return table;
}

// The table in whichever layout the text shows: printed by R or psych, copied from SPSS,
// jamovi or JASP, or delimited.
LoadingTable ReadCorrelationTable(std::string_view text, const std::string& source) {
  if (std::optional<LoadingTable> printed = ReadPrintedCorrelations(text, source)) return std::move(*printed);
  if (std::optional<LoadingTable> titled = ReadTitledTable(text, source, false, TitledContent::kCorrelations)) {
    return std::move(*titled);
  }
  return ReadDelimitedCorrelations(text, source);
}

// A dash on the diagonal, where jamovi prints none of the ones.
bool IsDash(std::string_view text) { return text == "-" || text == "\u2013" || text == "\u2014"; }

// Reads the table's cells as correlations and checks them.
class CorrelationReader {
 public:
  CorrelationReader(const LoadingTable& table, std::string source) : table_(table), source_(std::move(source)) {
    result_.layout = table.layout;
    result_.ignoredParts = table.ignoredParts;
  }

  FactorCorrelations Read() {
    ReadNames();
    const std::size_t k = result_.FactorCount();
    const std::vector<TableRow>& rows = table_.rows;
    if (rows.empty()) throw InputError(source_, table_.headerEnd, "no rows of correlations below the header row");
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r == k) {
        throw InputError(source_, rows[r].name.place,
                         "more rows than the " + std::to_string(k) + " factors the header row names");
      }
      CheckRow(rows[r], r);
    }
    if (rows.size() < k) {
      throw InputError(source_, TextPlace{rows.back().name.place.line + 1, 1},
                       "the header row names " + std::to_string(k) + " factors, but " +
                           std::to_string(rows.size()) + " rows of correlations follow");
    }
    ReadValues();
    CheckPositiveDefinite();
    return std::move(result_);
  }

 private:
  void ReadNames() {
    if (table_.header.empty()) throw InputError(source_, table_.headerEnd, "the header row names no factor");
    std::unordered_set<std::string_view> seen;
    for (const TableCell& cell : table_.header) {
      if (cell.text.empty()) throw InputError(source_, cell.place, "a factor without a name in the header row");
      if (!seen.insert(cell.text).second) {
        throw InputError(source_, cell.place, "factor name " + Quoted(cell.text) + " appears twice in the header row");
      }
      result_.factorNames.emplace_back(cell.text);
    }
  }

  void CheckRow(const TableRow& row, std::size_t r) const {
    const std::size_t k = result_.FactorCount();
    if (row.values.size() != k) {
      const TextPlace place = row.values.size() > k ? row.values[k].place : TextPlace{row.name.place.line, 1};
      throw InputError(source_, place,
                       "this row has " + std::to_string(row.values.size() + 1) + " cells; a factor's name and " +
                           std::to_string(k) + " correlations are needed");
    }
    if (row.name.text != result_.factorNames[r]) {
      throw InputError(source_, row.name.place,
                       "this row is named " + Quoted(row.name.text) + " where the header row's order calls for " +
                           Quoted(result_.factorNames[r]));
    }
  }

  std::string OfPair(std::size_t r, std::size_t c) const {
    if (r == c) return " (factor " + Quoted(result_.factorNames[r]) + ")";
    return " (" + Quoted(result_.factorNames[r]) + " with " + Quoted(result_.factorNames[c]) + ")";
  }

  // Every cell read, blanks taken from their mirror images, symmetry and the diagonal checked.
  void ReadValues() {
    const std::size_t k = result_.FactorCount();
    std::vector<std::optional<double>> given(k * k);
    const auto cellOf = [this](std::size_t r, std::size_t c) -> const TableCell& { return table_.rows[r].values[c]; };
    for (std::size_t r = 0; r < k; ++r) {
      for (std::size_t c = 0; c < k; ++c) {
        const TableCell& cell = cellOf(r, c);
        if (cell.text.empty()) continue;
        if (r == c && IsDash(cell.text)) {
          given[r * k + c] = 1.0;
          continue;
        }
        const std::optional<double> value = ReadCellNumber(cell.text, table_.commaIsDecimal);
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

  const LoadingTable& table_;
  std::string source_;
  FactorCorrelations result_;
};

}  // namespace

std::string_view CorrelationLayoutName(MatrixLayout layout) {
  switch (layout) {
    case MatrixLayout::kRPrinted: return "R printout";
    case MatrixLayout::kPsychPrinted: return "psych printout";
    case MatrixLayout::kSpssTable:
    case MatrixLayout::kJamoviJaspTable: return "SPSS, jamovi or JASP table";
    case MatrixLayout::kDelimited: break;
  }
  return "delimited table";
}

FactorCorrelations ParseFactorCorrelations(std::string_view text, std::string source) {
  const LoadingTable table = ReadCorrelationTable(text, source);
  FactorCorrelations phi = CorrelationReader(table, source).Read();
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
