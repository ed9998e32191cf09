/*
 * Turns text into a loading matrix in two steps: a layout reader cuts the text into a table of
 * cells, then BuildLoadingMatrix checks the cells and converts them to numbers. Without a given
 * layout the delimited reader comes last, since it takes whatever the other two decline.
 */
#include "solutions/loading_matrix.h"

#include <optional>

#include "solutions/layout_readers.h"
#include "solutions/loading_table.h"

namespace tandelo::solutions {

namespace {

LoadingTable ReadTable(std::string_view text, const std::string& source, std::optional<MatrixLayout> layout) {
  if (!layout) {
    if (std::optional<LoadingTable> printed = ReadPrintedTable(text, source, std::nullopt)) return std::move(*printed);
    if (std::optional<LoadingTable> titled = ReadTitledTable(text, source, false)) return std::move(*titled);
    return ReadDelimitedTable(text, source);
  }
  switch (*layout) {
    case MatrixLayout::kRPrinted:
    case MatrixLayout::kPsychPrinted:
      // Dereferenced unchecked: with a forced layout the reader throws rather than return nothing.
      return std::move(*ReadPrintedTable(text, source, layout));
    case MatrixLayout::kSpssTable:
    case MatrixLayout::kJamoviJaspTable: {
      LoadingTable table = std::move(*ReadTitledTable(text, source, true));
      // Two layouts share this reader, so the one asked for replaces what it reported.
      table.layout = *layout;
      return table;
    }
    case MatrixLayout::kDelimited:
      break;
  }
  return ReadDelimitedTable(text, source);
}

}  // namespace

LoadingMatrix ParseLoadingMatrix(std::string_view text, std::string source, std::optional<MatrixLayout> layout) {
  return BuildLoadingMatrix(ReadTable(text, source, layout), source);
}

}  // namespace tandelo::solutions
