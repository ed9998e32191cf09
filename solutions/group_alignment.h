// The variables of many solutions put in one order, as two solutions are aligned: by name
// when every solution names its variables, else by position.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "solutions/loading_matrix.h"
#include "solutions/variable_alignment.h"

namespace tandelo::solutions {

struct AlignedGroups {
  // Each solution's rows in one order: that of the solution `orderFrom` named; matched by name,
  // only the variables every solution names.
  std::vector<LoadingMatrix> solutions;
  VariableMatch match = VariableMatch::ByPosition;
  // Matched by name, the variables of each solution that some other solution lacks, in its
  // own order: left out of the comparison.
  std::vector<std::vector<std::string>> leftOut;

  std::size_t LeftOutCount() const;
};

// By name when every solution names its variables (in any order), keeping those every one
// names (at least 2), in the order of solutions[orderFrom]; otherwise by position, which
// needs equal counts. Throws InputError when a name appears twice in one solution, when the
// counts differ by position (each solution's count named), and when the names differ and
// `overlap` asks for the same variables, or fewer than 2 are common (each solution's missing
// names listed).
AlignedGroups AlignGroups(std::vector<LoadingMatrix> solutions, std::size_t orderFrom = 0,
                          VariableOverlap overlap = VariableOverlap::kCommonVariables);

// One line naming the variables left out with the files that name them, e.g. "2 variables
// not named in every file, left out: 'v3' (in a.csv, b.csv); 'x' (in c.csv)"; empty when none
// was. `sources` names each solution, `leftOut` holds each one's names left out.
std::string DescribeGroupsLeftOut(const std::vector<std::string>& sources,
                                  const std::vector<std::vector<std::string>>& leftOut);

}  // namespace tandelo::solutions
