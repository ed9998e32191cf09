// The variables named by a list of names and ranges, and the cases split into groups by a
// column's values: what each takes, in which order, and the faults a user must be told about.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/data_selection.h"
#include "tests/data/refusal.h"

namespace tandelo::data {
namespace {

using testing_support::RefusalOf;

// Items A1 to B1 with a grouping column among them, a name holding a '-', an id in front
// and a text column at the end.
DataTable Survey() {
  return ReadDelimitedData(
      "id,A1,grp,A2,A-3,B1,name\n"
      "1,1,1,2,3,4,x\n"
      "2,2,2,3,4,5,y\n"
      "3,3,1,4,5,6,\n"
      "4,4,NA,5,6,7,z\n",
      "survey.csv");
}

// Turns positions into names so that a failure shows which columns were taken. The order is kept,
// because the selection's order is part of what is tested.
std::vector<std::string> NamesOf(const DataTable& table, const std::vector<std::size_t>& columns) {
  std::vector<std::string> names;
  for (const std::size_t c : columns) names.push_back(table.columns[c].name);
  return names;
}

struct SelectionCase {
  const char* name;
  const char* spec;
  // True passes grp as a column to leave out; false passes an empty list, and grp then counts as
  // an ordinary numeric column.
  bool groupSetAside;
  std::vector<std::string> columns;
};

void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

// A range follows the order of the columns in the table: A1-B1 covers positions 1 to 5 and drops
// grp at position 2. A dash may also belong to a name, so "A-3" is taken as one column, and
// "A2-A-3" as the range from A2 to A-3. A list without any items takes the numeric columns, which
// leaves name out.
const SelectionCase kSelectionCases[] = {
    {"EmptyTakesEveryNumericColumnButTheGroups", " ", true, {"id", "A1", "A2", "A-3", "B1"}},
    {"EmptyWithNoneSetAside", "", false, {"id", "A1", "grp", "A2", "A-3", "B1"}},
    {"NamesInTheOrderNamed", "B1, A1 ,id", true, {"B1", "A1", "id"}},
    {"RangeLeavesOutTheGroups", "A1-B1", true, {"A1", "A2", "A-3", "B1"}},
    {"RangeWithNoneSetAside", "A1 - A2", false, {"A1", "grp", "A2"}},
    {"WholeNameWithADash", "A-3,A1", true, {"A-3", "A1"}},
    {"RangeEndingInANameWithADash", "A2-A-3", true, {"A2", "A-3"}},
    {"RangeOfOne", "B1-B1,id", true, {"B1", "id"}},
};

class SelectionTest : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTest, TakesTheColumnsNamed) {
  const SelectionCase& c = GetParam();
  const DataTable table = Survey();
  const std::vector<std::size_t> groups{*table.IndexOf("grp")};
  // Both branches are spelled out as spans to give the expression one type. The span only looks
  // into groups, which therefore has to stay alive through the call.
  const auto excluded = c.groupSetAside ? std::span<const std::size_t>(groups) : std::span<const std::size_t>();
  EXPECT_EQ(NamesOf(table, SelectVariables(table, c.spec, excluded)), c.columns);
}

INSTANTIATE_TEST_SUITE_P(DataSelection, SelectionTest, testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectionFaultCase {
  const char* name;
  const char* spec;
  std::string message;
};

void PrintTo(const SelectionFaultCase& c, std::ostream* out) { *out << c.name; }

// An unknown end is told as part of a range only if the other end exists: "A1-Z9" names the range,
// "Q-R" is treated as one unknown name. A2 is named twice because A1-A-3 already covers it. A text
// column inside a range is refused, not skipped as it is for an empty list.
const SelectionFaultCase kSelectionFaults[] = {
    {"UnknownName", "A1,Z9", "survey.csv: no column is named 'Z9'"},
    {"UnknownEndOfARange", "A1-Z9", "survey.csv: no column is named 'Z9' (an end of the range 'A1-Z9')"},
    {"UnknownDashedName", "Q-R", "survey.csv: no column is named 'Q-R'"},
    {"RangeBackwards", "B1-A1", "survey.csv: the range 'B1-A1' runs backwards: 'A1' comes before 'B1' in the data"},
    {"NamedTwice", "A2,A1-A-3", "survey.csv: the column 'A2' is named twice"},
    {"TextColumn", "A1,name", "survey.csv:2:13: the column 'name' holds texts, not numbers: case 1 reads 'x'"},
    {"TextColumnInARange", "B1-name", "survey.csv:2:13: the column 'name' holds texts, not numbers: case 1 reads 'x'"},
    {"OneColumn", "A1", "survey.csv: the list of variables takes 1 column only; at least 2 are needed"},
    {"EmptyItem", "A1,,A2", "survey.csv: the list of variables has an empty item between commas"},
    {"TrailingComma", "A1,A2,", "survey.csv: the list of variables has an empty item between commas"},
    {"GroupingColumnNamed", "grp,A1", "survey.csv: the column 'grp' splits the cases into groups; it cannot be a variable too"},
};

class SelectionFaultTest : public testing::TestWithParam<SelectionFaultCase> {};

// grp is set aside in every case. GroupingColumnNamed needs that, and the other messages must come
// out the same with it.
TEST_P(SelectionFaultTest, IsTold) {
  const SelectionFaultCase& c = GetParam();
  const DataTable table = Survey();
  const std::vector<std::size_t> groups{*table.IndexOf("grp")};
  EXPECT_EQ(RefusalOf([&] { SelectVariables(table, c.spec, groups); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(DataSelection, SelectionFaultTest, testing::ValuesIn(kSelectionFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Each dash is a possible split, and both sides must be columns. "a-b-b-c" works only as a-b to
// b-c. "a-b-c" works as a to b-c and as a-b to c, and picking one silently could take the wrong
// variables.
TEST(DataSelection, ARangeThatSplitsTwoWaysIsRefused) {
  const DataTable table = ReadDelimitedData("a,a-b,b,b-c,c\n1,2,3,4,5\n", "dashes.csv");
  EXPECT_EQ(NamesOf(table, SelectVariables(table, "a-b-b-c")), (std::vector<std::string>{"a-b", "b", "b-c"}));
  EXPECT_EQ(RefusalOf([&] { SelectVariables(table, "a-b-c"); }),
            "dashes.csv: 'a-b-c' reads as more than one range of columns");
}

TEST(DataSelection, TooFewNumericColumnsForTheEmptyList) {
  const DataTable table = ReadDelimitedData("g,x,t\n1,2,a\n", "few.csv");
  // Position 0 is g. With g set aside and t holding text, x is the one numeric column left.
  const std::vector<std::size_t> groups{0};
  EXPECT_EQ(RefusalOf([&] { SelectVariables(table, "", groups); }),
            "few.csv: has 1 numeric column to factor; at least 2 are needed");
}

std::vector<std::string> LabelsOf(const std::vector<CaseGroup>& groups) {
  std::vector<std::string> labels;
  for (const CaseGroup& group : groups) labels.push_back(group.label);
  return labels;
}

// Groups numbered 10, 2 and 1.5 (labelled in part), and texts, with missing values.
DataTable Grouped() {
  // Case positions count from 0. Case 2 is missing in both columns, cases 0 and 4 share the value
  // 10, and cases 5 and 6 hold -0 and 0.
  DataTable table = ReadDelimitedData(
      "num,text\n"
      "10,b\n"
      "2,B\n"
      "NA,\n"
      "1.5,\xC3\xB6\n"
      "10,b\n"
      "-0,B\n"
      "0,a\n",
      "grouped.csv");
  // The labels are set by hand after reading. 99 has a label but no case, which the fault table
  // uses to show that a label alone makes no group.
  table.columns[0].valueLabels = {{2, "two"}, {10, "ten"}, {99, "unused"}};
  return table;
}

// The order comes from the numbers, not the labels: 2 goes before 10, although "ten" sorts before
// "two" as text. A value without a label is shown as the number itself.
TEST(DataGroups, OneGroupPerValueInIncreasingOrderLabelledWhereLabelsAre) {
  const DataTable table = Grouped();
  const std::vector<CaseGroup> groups = SplitIntoGroups(table, "num");
  EXPECT_EQ(LabelsOf(groups), (std::vector<std::string>{"0", "1.5", "two", "ten"}));
  EXPECT_EQ(groups[0].cases, (std::vector<std::size_t>{5, 6}));  // -0 and 0 alike
  EXPECT_EQ(groups[3].cases, (std::vector<std::size_t>{0, 4}));
}

TEST(DataGroups, TextsInByteOrderMissingCellsInNone) {
  // The table is a temporary and gone after this statement, so the groups must hold their own
  // labels and case positions.
  const std::vector<CaseGroup> groups = SplitIntoGroups(Grouped(), "text");
  // Byte order puts B (0x42) before a (0x61), and the two-byte letter, starting with 0xC3, last.
  // Upper and lower case stay separate groups.
  EXPECT_EQ(LabelsOf(groups), (std::vector<std::string>{"B", "a", "b", "\xC3\xB6"}));
  EXPECT_EQ(groups[0].cases, (std::vector<std::size_t>{1, 5}));
}

TEST(DataGroups, PicksByLabelOrValueInTheOrderPicked) {
  const DataTable table = Grouped();
  // A pick may be a label, or a value even where that value has a label, so "2" finds the group
  // shown as "two". Blanks around a pick are ignored, and a decimal comma is accepted.
  const std::vector<std::string> picks{"ten", " 1,5", "2"};
  const std::vector<CaseGroup> groups = SplitIntoGroups(table, "num", picks);
  EXPECT_EQ(LabelsOf(groups), (std::vector<std::string>{"ten", "1.5", "two"}));
  EXPECT_EQ(groups[1].cases, std::vector<std::size_t>{3});
  const std::vector<std::string> textPicks{"b", "a"};
  EXPECT_EQ(LabelsOf(SplitIntoGroups(table, "text", textPicks)), (std::vector<std::string>{"b", "a"}));
}

struct GroupFaultCase {
  const char* name;
  std::string column;
  std::vector<std::string> picks;
  std::string message;
};

void PrintTo(const GroupFaultCase& c, std::ostream* out) { *out << c.name; }

// "ten" and "10" are different texts for one group, so duplicates have to be found after the
// lookup, not by comparing the picks.
const GroupFaultCase kGroupFaults[] = {
    {"NoSuchColumn", "Num", {}, "grouped.csv: no column is named 'Num'"},
    {"PickNoGroupAnswers", "num", {"two", "unused"}, "grouped.csv: the column 'num' has no group 'unused'"},
    {"PickOfAValueNoCaseHas", "num", {"two", "99"}, "grouped.csv: the column 'num' has no group '99'"},
    {"PickedTwiceByLabelAndValue", "num", {"ten", "10"}, "grouped.csv: the group 'ten' is picked twice"},
    {"OneValue", "one", {}, "grouped.csv: the column 'one' holds one value only, 'single'; at least 2 groups are needed"},
    {"NoValue", "none", {}, "grouped.csv: the column 'none' holds no value; at least 2 groups are needed"},
};

class GroupFaultTest : public testing::TestWithParam<GroupFaultCase> {};

TEST_P(GroupFaultTest, IsTold) {
  const GroupFaultCase& c = GetParam();
  DataTable table = Grouped();
  // Seven values to match the seven cases of Grouped. The value 1 carries a label so that the
  // message can be seen to quote "single" and not the number.
  table.columns.push_back({.name = "one", .values = std::vector<double>(7, 1.0), .valueLabels = {{1, "single"}}});
  // NaN is how a numeric column marks a missing cell, so this column has cases but no value to
  // group by.
  table.columns.push_back({.name = "none", .values = std::vector<double>(7, std::nan(""))});
  EXPECT_EQ(RefusalOf([&] { SplitIntoGroups(table, c.column, c.picks); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(DataGroups, GroupFaultTest, testing::ValuesIn(kGroupFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Case 2, missing in both columns, is included: nothing is split here, so no cell can keep a case
// out.
TEST(DataGroups, AllCasesInOneGroup) {
  const CaseGroup all = AllCases(Grouped(), "everyone");
  EXPECT_EQ(all.label, "everyone");
  EXPECT_EQ(all.cases, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace tandelo::data
