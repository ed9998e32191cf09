// tandelo-calc compare on loadings as programs print or copy them: the same figures as the
// clean tables, a line on standard error saying what was read, and solutions that share
// only some of their variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/calc_runner.h"
#include "tests/cli/json_output.h"

namespace tandelo::test {
namespace {

using nlohmann::json;

// Checks that a table of loadings gives the same comparison whether it comes as printed output or
// as a clean CSV file, and that the program says how it read it. The parameterized test compares a
// printed file with its clean twin, then the twin with itself, and expects equal figures. Two
// tests cover the text report and a layout forced by name. PartialOverlapTest writes two small
// solutions that share some of their variables and looks at how the rest are reported or refused.
std::string Fixture(const char* name) { return std::string(TANDELO_LAYOUT_DATA) + "/" + name; }

// The printed and the clean file must hold the same loadings, since the test demands identical
// figures from them.
struct LayoutCase {
  const char* printed;
  const char* clean;
  const char* layout;     // as the JSON report names it
  std::size_t blanks;     // blank cells read as 0
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a parameter would be shown as raw bytes, pointers included.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.printed; }

// Adds nothing to the base class, but TEST_P needs a class of this name to attach the parameters
// to.
class LayoutCompareTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCompareTest, GivesTheFiguresOfTheCleanTableAndSaysWhatWasRead) {
  const LayoutCase& c = GetParam();
  // Shared by both runs, so that the reading of file A is the one thing that differs. The subject
  // counts are there for the chi-square.
  const std::vector<std::string> options = {"--subjects1", "300", "--subjects2", "300", "--format", "json"};
  std::vector<std::string> printedRun = {"compare", Fixture(c.printed), Fixture(c.clean)};
  printedRun.insert(printedRun.end(), options.begin(), options.end());
  // The clean table against itself gives the expected figures; no stored numbers are needed.
  std::vector<std::string> cleanRun = {"compare", Fixture(c.clean), Fixture(c.clean)};
  cleanRun.insert(cleanRun.end(), options.begin(), options.end());

  const CalcRun printed = RunCalc(printedRun);
  ASSERT_EQ(printed.exitStatus, kCompared) << printed.standardError;
  const json report = ParseJson(printed);
  const json clean = ParseJson(RunCalc(cleanRun));
  // The same loadings give the same figures: every matched pair the identical rc, chi-square and s.
  ASSERT_EQ(report["matched"].size(), clean["matched"].size());
  for (std::size_t i = 0; i < report["matched"].size(); ++i) {
    for (const char* key : {"rc", "chi_square", "s"}) {
      // Compares the JSON values exactly, without a tolerance, because equal loadings put through
      // the same calculation give equal doubles.
      EXPECT_EQ(report["matched"][i][key], clean["matched"][i][key]) << key;
    }
  }
  EXPECT_EQ(report["read_a"]["layout"], c.layout);
  EXPECT_EQ(report["read_a"]["blank_cells_read_as_zero"], c.blanks);
  EXPECT_EQ(report["read_b"]["layout"], "delimited");
  // One line for the printed file first (the clean one is mentioned only for a loading beyond 1).
  const std::string line = Fixture(c.printed) + ": " + report["read_a"]["description"].get<std::string>() + "\n";
  // Checks just the start, so a further line about the clean file is allowed.
  EXPECT_TRUE(printed.standardError.starts_with(line)) << printed.standardError;
  // The expected line was built from the report's own description, so this compares the count of
  // blanks in it with the number known for the file.
  EXPECT_NE(line.find(std::to_string(c.blanks) + " blank cells read as 0"), std::string::npos) << line;
}

// A printed file may share its clean table with another, as the first and third rows do. The jasp
// file is expected to be reported under the layout name jamovi.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutCompareTest,
                         testing::Values(LayoutCase{"r_printed.txt", "r_printed.csv", "r-printed", 8},
                                         LayoutCase{"psych_fa.txt", "psych_fa.csv", "psych", 16},
                                         LayoutCase{"spss_german.tsv", "r_printed.csv", "spss", 8},
                                         LayoutCase{"jamovi.txt", "jamovi.csv", "jamovi", 15},
                                         LayoutCase{"jasp.txt", "jasp.csv", "jamovi", 16}),
                         [](const auto& info) {
                           // Test names cannot contain a dot, so the extension is cut:
                           // r_printed.txt becomes r_printed. The part before the dot must be
                           // different for each row.
                           std::string name = info.param.printed;
                           return name.substr(0, name.find('.'));
                         });

TEST(LayoutCompare, TheTextReportSaysWhatWasReadFromEachFile) {
  const CalcRun run = RunCalc({"compare", Fixture("r_printed.txt"), Fixture("spss_german.tsv")});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  // The leading line break makes sure the sentence starts a line of the report.
  EXPECT_NE(run.standardOutput.find("\nA read as R printed loadings: 8 variables x 3 factors; 8 blank cells read as 0"),
            std::string::npos)
      << run.standardOutput;
  EXPECT_NE(run.standardOutput.find("\nB read as SPSS table: 8 variables x 3 factors; 8 blank cells read as 0"),
            std::string::npos)
      << run.standardOutput;
  // The same loadings: every matched pair equal.
  EXPECT_NE(run.standardOutput.find("+ 1.000"), std::string::npos) << run.standardOutput;
}

TEST(LayoutCompare, ANamedLayoutIsReadAsThatLayout) {
  // The first file is an SPSS table, and naming another layout must lead to a refusal rather than
  // a fallback to the layout that fits.
  const CalcRun run = RunCalc({"compare", Fixture("spss_english.tsv"), Fixture("r_printed.csv"), "--layout", "r-printed"});
  EXPECT_EQ(run.exitStatus, kUsageError);
  // Compares all of standard error, so no other line may accompany the refusal.
  EXPECT_EQ(run.standardError, Fixture("spss_english.tsv") + ": no line 'Loadings:' above a table of loadings\n");
}

class PartialOverlapTest : public testing::Test {
 protected:
  // Writes both files again on each call, so the runs of one test do not depend on each other.
  CalcRun Compare(std::vector<std::string> options) const {
    std::vector<std::string> arguments = {"compare", scratch_.Write("a.csv", kA), scratch_.Write("b.csv", kB)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunCalc(arguments);
  }

  // v3 only in A, v9 only in B.
  static constexpr const char* kA = ",F1,F2\nv1,.7,.1\nv2,.6,.2\nv3,.1,.8\nv4,.2,.7\n";
  // The rows stand in a different order from A's, v4 first, so pairing them by position would give
  // wrong figures.
  static constexpr const char* kB = ",G1,G2\nv4,.1,.75\nv9,.5,.5\nv1,.72,.05\nv2,.58,.15\n";
  // GoogleTest creates a new fixture object for each test, so each test has its own folder.
  ScratchDirectory scratch_;
};

TEST_F(PartialOverlapTest, ComparesTheCommonVariablesAndNamesTheOthersInEveryFormat) {
  // Each solution has four variables and they share v1, v2 and v4, which leaves one on either
  // side.
  const std::string leftOut = "2 variables named in one solution only, left out: 'v3' (only in A); 'v9' (only in B)";
  const CalcRun text = Compare({"--subjects1", "100", "--subjects2", "100"});
  ASSERT_EQ(text.exitStatus, kCompared) << text.standardError;
  EXPECT_EQ(text.standardError, leftOut + "\n");
  EXPECT_NE(text.standardOutput.find("3 variables, matched by name"), std::string::npos) << text.standardOutput;
  EXPECT_NE(text.standardOutput.find(leftOut), std::string::npos) << text.standardOutput;

  const std::string csv = Compare({"--format", "csv"}).standardOutput;
  // The column tells the side: a name in the first place after left_out is only in A, one in the
  // second place only in B.
  EXPECT_NE(csv.find("\nleft_out,v3,,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nleft_out,,v9,"), std::string::npos) << csv;

  const json report = ParseJson(Compare({"--format", "json"}));
  EXPECT_EQ(report["variables"], 3);
  EXPECT_EQ(report["variables_left_out"], 2);
  EXPECT_EQ(report["only_in_a"], json::array({"v3"}));
  EXPECT_EQ(report["only_in_b"], json::array({"v9"}));
}

TEST_F(PartialOverlapTest, RequiringTheSameVariablesRefuses) {
  const CalcRun run = Compare({"--require-same-variables"});
  EXPECT_EQ(run.exitStatus, kUsageError);
  EXPECT_EQ(run.standardOutput, "");
  // Stops before the file name, which depends on the scratch folder.
  EXPECT_NE(run.standardError.find("the two files name different variables: missing from "), std::string::npos)
      << run.standardError;
}

}  // namespace
}  // namespace tandelo::test
