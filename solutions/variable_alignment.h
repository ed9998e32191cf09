// Puts the variables of one solution in the order of the other.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "solutions/loading_matrix.h"

namespace tandelo::solutions {

enum class VariableMatch { ByName, ByPosition };

struct AlignedSolutions {
  LoadingMatrix a;
  LoadingMatrix b;  // its variables (rows) in a's order; its factors as read
  VariableMatch match = VariableMatch::ByPosition;
  // B's variables in the order they were read, each given as its row in b; empty when b
  // keeps the order it was read in (matched by position). Lets a front end write a result
  // about B in B's own layout.
  std::vector<std::size_t> bRowsAsRead;
  // Matched by name, the variables only one of the two names, each in its matrix's order;
  // a and b hold only the variables both name.
  std::vector<std::string> onlyInA;
  std::vector<std::string> onlyInB;

  std::size_t LeftOutCount() const { return onlyInA.size() + onlyInB.size(); }
};

// Whether two solutions that name different variables are compared on those both name
// (at least 2) or refused.
enum class VariableOverlap { kCommonVariables, kSameVariablesOnly };

// By name when both matrices name their variables (in any order), else by position.
// Throws InputError when a name appears twice in one matrix, when the counts differ by
// position, and when names differ and `overlap` asks for the same variables or fewer than
// 2 are common (every missing name listed, in its matrix's order).
AlignedSolutions AlignVariables(LoadingMatrix a, LoadingMatrix b,
                                VariableOverlap overlap = VariableOverlap::kCommonVariables);

// One line naming the variables left out, e.g. "3 variables named in one solution only,
// left out: 'v3' (only in A); 'x', 'y' (only in B)"; empty when none was.
std::string DescribeLeftOut(const std::vector<std::string>& onlyInA, const std::vector<std::string>& onlyInB);

}  // namespace tandelo::solutions
