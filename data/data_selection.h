// Which columns are the variables to factor and which rows form each group.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_table.h"

namespace tandelo::data {

// The columns `spec` names, in the order named: names and ranges separated by commas,
// a range FIRST-LAST taking every column from FIRST to LAST in the file's order ("A1-O5").
// An item that is a column's whole name is that column, even when it holds a '-'. An empty
// spec takes every numeric column but those in `excluded` (the grouping column); a range
// passes over them. Throws solutions::InputError naming the data's source for a name no
// column has, a column named twice or in `excluded`, a range whose ends come in the wrong
// order or that splits at more than one '-', an empty item, a text column (with its name and
// its first cell that is not a number), or fewer than 2 columns.
std::vector<std::size_t> SelectVariables(const DataTable& table, std::string_view spec,
                                         std::span<const std::size_t> excluded = {});

struct CaseGroup {
  std::string label;               // the value label, else the value as the file has it
  std::vector<std::size_t> cases;  // rows of the table, in order
};

// The table's cases split by the values of column `column` (numeric or text): one group per
// value, numbers in increasing order and texts in byte order, as R's factor levels come;
// cases missing the value are in none. Labels are the column's value labels where it has them,
// else the numbers as shortest decimal texts ("1", "2.5") or the texts. `picks`, when not
// empty, keeps those groups only, in the order picked, each matched by its label or else by
// its value (a number may be written with a decimal comma). Throws solutions::InputError
// naming the data's source for a column that does not exist, a pick no group answers to or
// picked twice, or fewer than 2 groups (naming the one value the column holds). One group may
// be picked: it is factored on its own.
std::vector<CaseGroup> SplitIntoGroups(const DataTable& table, const std::string& column,
                                       std::span<const std::string> picks = {});

// All the table's cases as one group labelled `label`.
CaseGroup AllCases(const DataTable& table, std::string label);

}  // namespace tandelo::data
