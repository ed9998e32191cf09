/*
 * Builds the JSON values the report writers share and turns them into text. The matrix helpers
 * pass each cell through Number, so a cell that is not finite becomes null and the rows keep their
 * length.
 */
#include "reports/json_values.h"

#include <cmath>
#include <utility>

namespace tandelo::reports {

// An indent of -1 keeps the value on one line. The library's default handler throws on invalid
// UTF-8, which would end a report halfway.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }
Json Number(const std::optional<double>& value) { return value ? Number(*value) : Json(nullptr); }

// The vector must hold at least rows * columns values, as the index is not checked. With 3 rows,
// row 1 and column 2 are found at 2 * 3 + 1 = 7.
Json ByRows(const std::vector<double>& values, std::size_t rows, std::size_t columns) {
  Json matrix = Json::array();
  for (std::size_t r = 0; r < rows; ++r) {
    Json row = Json::array();
    for (std::size_t c = 0; c < columns; ++c) row.push_back(Number(values[c * rows + r]));
    matrix.push_back(std::move(row));
  }
  return matrix;
}

Json CorrelationRows(const std::optional<solutions::FactorCorrelations>& phi) {
  if (!phi) return nullptr;
  Json rows = Json::array();
  for (std::size_t r = 0; r < phi->FactorCount(); ++r) {
    Json row = Json::array();
    for (std::size_t c = 0; c < phi->FactorCount(); ++c) row.push_back(Number(phi->At(r, c)));
    rows.push_back(std::move(row));
  }
  return rows;
}

Json Reading(const solutions::LoadingMatrix& matrix) {
  const solutions::MatrixReading& reading = matrix.reading;
  Json object;
  object["layout"] = solutions::LayoutKey(reading.layout);
  object["description"] = solutions::DescribeReading(matrix);
  object["blank_cells_read_as_zero"] = reading.blanksReadAsZero;
  object["dropped_columns"] = reading.droppedColumns;
  object["ignored"] = reading.ignoredParts;
  object["beyond_one"] = reading.beyondOne;
  object["largest_beyond_one"] = reading.beyondOne > 0 ? Number(reading.largestBeyondOne) : Json(nullptr);
  return object;
}

}  // namespace tandelo::reports
