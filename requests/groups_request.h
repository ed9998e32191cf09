// Many groups against one target as every front end asks for it: the target, the settings of
// the indices and of the chance test after rotation, how the files are read and the report's
// format; and each group's label and number of subjects. The command line's options, the
// Compare Groups window's fields and the page's fields are all made of GroupsOptions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "requests/choices.h"
#include "requests/option_table.h"
#include "solutions/group_comparison.h"
#include "solutions/matrix_layout.h"

namespace tandelo::requests {

struct GroupsRequest {
  solutions::GroupSettings settings;
  std::optional<solutions::MatrixLayout> layout;  // empty: recognised from each text
  ReportFormat format = ReportFormat::Text;
  int tableDecimals = 2;  // of a table for a paper
  std::vector<std::string> labels;     // each group's, in the order given
  std::vector<std::int64_t> subjects;  // each group's; 0: not given (no chi-square)
};

// One group's texts: its label and its number of subjects (blank: not given).
struct GroupTexts {
  std::string label;
  std::string subjects;
};

// labels, subjects (each group's: read from GroupTexts, not from RequestTexts), target,
// cutoff, flagThreshold, permutations, seed, threads, format, decimals, layout, sameVariables.
std::span<const OptionRow<GroupsRequest>> GroupsOptions();

// The settings' texts (a key left out takes its default) and each group's texts, read into a
// request, or the first text that breaks its rule, named as `naming` says. A label may be
// neither empty nor the consensus's name; the library refuses labels given twice and a target
// no group has.
std::variant<GroupsRequest, RequestFault> ReadGroupsRequest(const RequestTexts& texts,
                                                            std::span<const GroupTexts> groups, Naming naming);

}  // namespace tandelo::requests
