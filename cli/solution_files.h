// Each group's factor solution written as files that compare and groups read back: its
// loadings (one row per variable) and, for an oblique solution, its factor correlations.
#pragma once

#include <string>
#include <vector>

#include "factoring/group_factoring.h"

namespace tandelo::cli {

// A file name made of a group's label: letters, digits, '.', '-' and '_' kept, anything else
// (a '/', a blank, a byte of another alphabet) as '_', and never "." or ".." or empty; labels
// come from the data file and must not reach outside the folder.
std::string FileStem(const std::string& label);

// Writes LABEL.csv and, with factor correlations, LABEL-phi.csv into `folder` (made when
// missing) for each group; returns the paths written. Throws UsageError when a file cannot be
// written or two groups would share a file name.
std::vector<std::string> WriteSolutionFiles(const std::string& folder,
                                            const std::vector<factoring::GroupSolution>& groups);

}  // namespace tandelo::cli
