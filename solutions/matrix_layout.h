// The layouts in which programs write or print a loading matrix, and what reading one left
// out or filled in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandelo::solutions {

enum class MatrixLayout {
  kDelimited,      // comma, semicolon or tab separated, as spreadsheets and write.csv write it
  kRPrinted,       // R's print of a loadings object: "Loadings:", then blank-padded columns
  kPsychPrinted,   // psych's fa/principal printout: the "Standardized loadings" table
  kSpssTable,      // a table copied from SPSS's output viewer: title, "Component" row, 1 2 3 ...
  kJamoviJaspTable,  // jamovi's or JASP's "Factor Loadings" table copied as text
};

// How the layout is named to the user ("R printed loadings") and in options and reports
// ("r-printed").
std::string_view LayoutName(MatrixLayout layout);
std::string_view LayoutKey(MatrixLayout layout);
std::optional<MatrixLayout> LayoutFromKey(std::string_view key);
// Every key, in the order above; and joined by ", " (for help texts and messages).
std::vector<std::string> LayoutKeyList();
std::string LayoutKeys();

// Whether a blank loading cell in this layout is a loading the program hid below its
// cut-off (read as 0) rather than a fault.
bool HidesSmallLoadings(MatrixLayout layout);

// What reading a text found besides the loadings themselves.
struct MatrixReading {
  MatrixLayout layout = MatrixLayout::kDelimited;
  std::size_t blanksReadAsZero = 0;          // blank cells of a layout that hides small loadings
  std::vector<std::string> droppedColumns;   // h2, u2, Uniqueness ... as written in the header
  std::vector<std::string> ignoredParts;     // "SS loadings block", "2 footnote lines" ...
  std::size_t beyondOne = 0;                 // loadings below -1 or above 1
  double largestBeyondOne = 0;               // of those, the one farthest from 0 (signed)

  // Whether there is more to say than "a delimited table": another layout, or something
  // read as 0, dropped, ignored or beyond -1 to 1.
  bool IsWorthTelling() const {
    return layout != MatrixLayout::kDelimited || blanksReadAsZero > 0 || !droppedColumns.empty() ||
           !ignoredParts.empty() || beyondOne > 0;
  }
};

}  // namespace tandelo::solutions
