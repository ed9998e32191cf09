// tandelo-calc rotate seen from outside: the rotated loadings, their correlations and the
// rotation matrix hang together with the solution as read, a target's variables are matched by
// name, the figures are the same on any number of threads, every format is written, and the
// faults of options and files end with status 2 before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/calc_runner.h"
#include "tests/cli/json_output.h"
#include "tests/cli/oblique_files.h"

namespace tandelo::test {
namespace {

using nlohmann::json;
using Matrix = std::vector<std::vector<double>>;

// The exit status of a rotation that was carried out and reported. It is also the status when the
// best start did not converge.
constexpr int kRotated = 0;

// Throws when the value is not an array of arrays of numbers. A null "phi" is such a value, so
// callers must know that the matrix is there before they convert it.
Matrix FromJson(const json& rows) { return rows.get<Matrix>(); }

// The plain matrix product, with k running over b's rows. Neither matrix may be empty, and a needs
// as many columns as b has rows; nothing checks this. For a = {{1, 2}} and b = {{3}, {4}} the one
// cell is 1·3 + 2·4 = 11.
Matrix Product(const Matrix& a, const Matrix& b) {
  Matrix product(a.size(), std::vector<double>(b.front().size(), 0.0));
  for (std::size_t r = 0; r < a.size(); ++r) {
    for (std::size_t k = 0; k < b.size(); ++k) {
      for (std::size_t c = 0; c < b[k].size(); ++c) product[r][c] += a[r][k] * b[k][c];
    }
  }
  return product;
}

// Takes its shape from the first row, so the matrix must have a row and its rows must be equally
// long. {{1, 2, 3}, {4, 5, 6}} becomes three rows of two, with the 3 at t[2][0].
Matrix Transposed(const Matrix& a) {
  Matrix t(a.front().size(), std::vector<double>(a.size()));
  for (std::size_t r = 0; r < a.size(); ++r) {
    for (std::size_t c = 0; c < a[r].size(); ++c) t[c][r] = a[r][c];
  }
  return t;
}

// The loadings of bfi_a with its factor correlations, rotated obliquely and orthogonally: the
// loadings as read times the reported rotation give the rotated loadings, and the rotation
// leaves the correlations the factors reproduce as they were (R · Phi after · Rᵀ = Phi before).
TEST(RotateCommand, ReportsARotationThatHangsTogetherWithTheSolutionAsRead) {
  const Matrix pattern = CsvNumbers(ReadBytes(Data("bfi_a.csv")));
  const Matrix phi = CsvNumbers(ReadBytes(Data("bfi_a_phi.csv")));
  // The oblique flag settles two things below: the family the report must name, and whether it
  // must hold factor correlations or null.
  const struct {
    const char* criterion;
    bool oblique;
  } cases[] = {{"geomin", true}, {"quartimin", true}, {"promax", true}, {"varimax", false}};
  for (const auto& c : cases) {
    const CalcRun run = RunCalc({"rotate", Data("bfi_a.csv"), "--phi", Data("bfi_a_phi.csv"), "--criterion",
                                 c.criterion, "--starts", "8", "--format", "json"});
    ASSERT_EQ(run.exitStatus, kRotated) << c.criterion << ": " << run.standardError;
    const json report = ParseJson(run);
    EXPECT_EQ(report["method"], c.criterion);
    EXPECT_EQ(report["family"], c.oblique ? "oblique" : "orthogonal");
    EXPECT_EQ(report["solution_phi"], Data("bfi_a_phi.csv"));
    EXPECT_EQ(report["variables"].size(), 25u);
    EXPECT_EQ(report["variables"][0], "A1");
    EXPECT_EQ(report["factors"], json({"F1", "F2", "F3", "F4", "F5"}));
    EXPECT_EQ(report["sorted"], true);
    // Sorting a copy accepts any arrangement of the five factors but rejects a repeated or a
    // missing one: 3, 1, 5, 2, 4 passes, while 3, 3, 1, 2, 4 sorts to 1, 2, 3, 3, 4 and fails. The
    // numbering starts at 1.
    std::vector<int> order = report["order"].get<std::vector<int>>();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, std::vector<int>({1, 2, 3, 4, 5})) << c.criterion;
    // The total counts the starts the program makes by itself as well as the 8 random ones asked
    // for, so it is checked against their sum, whatever the first number is.
    EXPECT_EQ(report["starts"].get<int>(), report["given_starts"].get<int>() + 8);
    EXPECT_GE(report["starts_reaching_best"].get<int>(), 1);
    EXPECT_TRUE(report["criterion"].is_number());

    const Matrix rotation = FromJson(report["rotation"]);
    EXPECT_LE(LargestDifference(Product(pattern, rotation), report["loadings"]), 1e-10) << c.criterion;
    // An orthogonal rotation reports null for phi, so the identity takes its place. The check
    // below then becomes R · Rᵀ = Phi before: with a solution whose factors correlate, the
    // reported matrix also removes those correlations and is not itself orthogonal.
    const Matrix after = c.oblique ? FromJson(report["phi"])
                                   : Matrix{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0},
                                            {0, 0, 0, 0, 1}};
    EXPECT_EQ(report["phi"].is_null(), !c.oblique) << c.criterion;
    // The second argument is a Matrix that converts to JSON on the way in, which lets
    // LargestDifference compare two computed matrices as well as a file with a report.
    EXPECT_LE(LargestDifference(phi, Product(Product(rotation, after), Transposed(rotation))), 1e-10)
        << c.criterion;
  }
}

// A psych printout brings its factor correlations: rotate takes them, says so, and rotates as
// it does with the same correlations given by --phi; --phi gives others and silences it.
TEST(RotateCommand, TakesAPrintoutsFactorCorrelationsUnlessPhiGivesOthers) {
  const std::string printout = std::string(TANDELO_CORRELATION_DATA) + "/psych_fa_bfi.txt";
  const CalcRun own = RunCalc({"rotate", printout, "--starts", "2", "--format", "json"});
  ASSERT_EQ(own.exitStatus, kRotated) << own.standardError;
  EXPECT_NE(own.standardError.find(printout + ": factor correlations read from the psych printout too (--phi gives others)"),
            std::string::npos)
      << own.standardError;
  const json report = ParseJson(own);
  EXPECT_EQ(report["solution_phi"], printout);

  // The printout serves twice, as the solution and as the file of its correlations. The numbers
  // that go into the rotation are the same as before, so the loadings and phi are compared for
  // exact equality, without a tolerance.
  const CalcRun given = RunCalc({"rotate", printout, "--phi", printout, "--starts", "2", "--format", "json"});
  ASSERT_EQ(given.exitStatus, kRotated) << given.standardError;
  EXPECT_EQ(given.standardError.find("factor correlations read from"), std::string::npos) << given.standardError;
  EXPECT_EQ(ParseJson(given)["loadings"], report["loadings"]);
  EXPECT_EQ(ParseJson(given)["phi"], report["phi"]);

  // Taken as uncorrelated, the same pattern rotates to other loadings.
  ScratchDirectory scratch;
  const CalcRun other = RunCalc(WithFiles(scratch, {"rotate", printout, "--phi", "@identity.csv=,MR1,MR2,MR3,MR4,MR5\n"
                                 "MR1,1,0,0,0,0\nMR2,0,1,0,0,0\nMR3,0,0,1,0,0\nMR4,0,0,0,1,0\nMR5,0,0,0,0,1\n",
                                 "--starts", "2", "--format", "json"}));
  ASSERT_EQ(other.exitStatus, kRotated) << other.standardError;
  // The counterpart of the equalities above: if --phi were read but had no effect, they would
  // still hold and this check would fail.
  EXPECT_NE(ParseJson(other)["loadings"], report["loadings"]);
}

TEST(RotateCommand, GivesTheSameBytesOnOneThreadAndTwo) {
  for (const char* format : {"json", "text", "csv"}) {
    // The list ends with --threads and no value. The value is added as the last element and then
    // overwritten, so the two runs differ in nothing else.
    std::vector<std::string> arguments = {"rotate", Data("bfi_b.csv"), "--phi", Data("bfi_b_phi.csv"),
                                          "--criterion", "geomin", "--starts", "12", "--seed", "5",
                                          "--format", format, "--threads"};
    arguments.push_back("1");
    const CalcRun one = RunCalc(arguments);
    arguments.back() = "2";
    const CalcRun two = RunCalc(arguments);
    ASSERT_EQ(one.exitStatus, kRotated) << one.standardError;
    // Whole outputs are compared as text, so even a last digit changed by adding numbers in
    // another order on two threads would fail here.
    EXPECT_EQ(one.standardOutput, two.standardOutput) << format;
  }
}

// bfi_b rotated toward bfi_a's partially specified pattern reaches the figures R's GPArotation
// gave when compare --rotate oblique-target took the same rotation from B's factors matched to
// A's; the target's rows in another order change nothing but its name.
TEST(RotateCommand, RotatesTowardATargetMatchedByVariableNames) {
  ScratchDirectory scratch;
  const std::string target = ReadBytes(Data("bfi_a_partial.csv"));
  std::vector<std::string> lines;
  std::istringstream in(target);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Starts after the first line, so the header stays on top: header, A1, A2, A3 would become
  // header, A3, A2, A1. Each line keeps its name with its loadings, and matching rows by position
  // instead of by name would therefore give other figures.
  std::reverse(lines.begin() + 1, lines.end());
  std::string reversed;
  for (const std::string& line : lines) reversed += line + "\n";
  const std::string reversedPath = scratch.Write("reversed.csv", reversed);

  json reports[2];
  for (int t = 0; t < 2; ++t) {
    const CalcRun run = RunCalc({"rotate", Data("bfi_b.csv"), "--phi", Data("bfi_b_phi.csv"), "--criterion",
                                 "partial-target", "--target", t == 0 ? Data("bfi_a_partial.csv") : reversedPath,
                                 "--format", "json"});
    ASSERT_EQ(run.exitStatus, kRotated) << run.standardError;
    reports[t] = ParseJson(run);
  }
  EXPECT_EQ(reports[1]["target"], reversedPath);
  EXPECT_EQ(reports[0]["unspecified_in_target"], 28);
  // The target's path is the one entry that has to differ between the two reports. It is removed
  // after its own check and before the comparison, which then covers everything else, the figures
  // included, to the last digit.
  for (json& report : reports) report.erase("target");
  EXPECT_EQ(reports[0], reports[1]);

  const json& report = reports[0];
  EXPECT_EQ(report["criterion_name"], "Partially specified target");
  EXPECT_EQ(report["factors"], json({"MR1", "MR2", "MR5", "MR3", "MR4"}));
  // Unlike the geomin, quartimin, promax and varimax runs above, which report sorted factors named
  // F1 to F5, this one keeps an unsorted order under the MR names, so the loadings can be compared
  // with R's column by column.
  EXPECT_EQ(report["sorted"], false);
  // R stopped once the gradient's norm fell below 1e-5, so its figures are that close.
  EXPECT_NEAR(report["criterion"].get<double>(), 0.50360378254980143, 1e-9);
  EXPECT_LE(LargestDifference(CsvNumbers(ReadBytes(Data("bfi_rotated_partial.csv"))), report["loadings"]), 1e-5);
  EXPECT_LE(LargestDifference(CsvNumbers(ReadBytes(Data("bfi_rotated_partial_phi.csv"))), report["phi"]), 1e-5);
}

TEST(RotateCommand, WritesEveryFormat) {
  const std::vector<std::string> common = {"rotate", Data("bfi_a.csv"), "--criterion", "oblimin", "--gamma", "0.5",
                                           "--starts", "4"};
  std::vector<std::string> arguments = common;
  const CalcRun text = RunCalc(arguments);
  ASSERT_EQ(text.exitStatus, kRotated) << text.standardError;
  EXPECT_TRUE(text.standardOutput.starts_with("Solution: " + Data("bfi_a.csv") + ", 25 variables, 5 factors\n"))
      << text.standardOutput;
  EXPECT_NE(text.standardOutput.find("\nRotation: oblimin, oblique (the factors may correlate)\n"), std::string::npos);
  EXPECT_NE(text.standardOutput.find("\nFactor correlations (Phi)\n"), std::string::npos);
  EXPECT_NE(text.standardOutput.find("oblimin with gamma 0.5 (Jennrich & Sampson, 1966)"), std::string::npos);

  arguments.insert(arguments.end(), {"--format", "csv"});
  const CalcRun csv = RunCalc(arguments);
  EXPECT_TRUE(csv.standardOutput.starts_with("table,row,F1,F2,F3,F4,F5\nloading,A1,")) << csv.standardOutput;
  std::size_t loadings = 0;
  std::size_t phis = 0;
  std::size_t rotations = 0;
  std::istringstream lines(csv.standardOutput);
  for (std::string line; std::getline(lines, line);) {
    // starts_with gives a bool, which adds 1 or 0, so each line counts toward at most one of the
    // three tables.
    loadings += line.starts_with("loading,");
    phis += line.starts_with("phi,");
    // The rows of the rotation matrix carry the MR names of the factors as read, while the columns
    // are the new F1 to F5; the prefix checks that the rows have not taken the new names.
    rotations += line.starts_with("rotation,MR");
  }
  // One row for each of the 25 variables, and one for each of the 5 factors in the two square
  // tables.
  EXPECT_EQ(loadings, 25u);
  EXPECT_EQ(phis, 5u);
  EXPECT_EQ(rotations, 5u);

  arguments = common;
  arguments.insert(arguments.end(), {"--format", "json"});
  const json report = ParseJson(RunCalc(arguments));
  EXPECT_EQ(report["gamma"], 0.5);
  // Neither the seed, the iteration limit nor the tolerance is among the arguments, so these three
  // lines fix the program's defaults. A change of default has to be made here too.
  EXPECT_EQ(report["seed"], 1);
  EXPECT_EQ(report["max_iterations"], 10000);
  EXPECT_EQ(report["tolerance"], 1e-10);
}

// A best start that takes every step allowed is still reported, and said on standard error.
TEST(RotateCommand, SaysWhenTheBestStartDidNotConverge) {
  const CalcRun run = RunCalc({"rotate", Data("bfi_a.csv"), "--criterion", "geomin", "--max-iterations", "1",
                               "--starts", "2", "--format", "json"});
  ASSERT_EQ(run.exitStatus, kRotated) << run.standardError;
  EXPECT_NE(run.standardError.find("the best start did not converge within 1 iteration (gradient norm "),
            std::string::npos)
      << run.standardError;
  const json report = ParseJson(run);
  EXPECT_EQ(report["converged"], false);
  // With one step allowed no start may count as converged, including those the program adds to the
  // two asked for, so the comparison is with the reported total and not with 2.
  EXPECT_EQ(report["starts_not_converged"], report["starts"]);
}

// The block of the README's text that follows the line `command`, with its indent taken
// off: every line up to the next command or the end of the indented block.
std::string ReadmeBlockAfter(const std::string& command) {
  const std::string readme = ReadBytes(TANDELO_README);
  // The line break belongs to the search, so a command that merely begins with this one is passed
  // over. The position found is that of the indent, and the block starts after the next line
  // break.
  const std::size_t start = readme.find("    $ " + command + "\n");
  // Returned as text, so that a README without the command fails the caller's comparison with a
  // readable reason.
  if (start == std::string::npos) return "(no such command in the README)";
  std::istringstream lines(readme.substr(readme.find('\n', start) + 1));
  std::string block;
  std::string blanks;  // blank lines, kept only when the block goes on after them
  for (std::string line; std::getline(lines, line);) {
    // Blank lines wait here until an indented line follows. The lines "    a", "", "    b", "",
    // "Text" give "a\n\nb\n": the first blank is written before b, the second is dropped when
    // "Text" ends the block.
    if (line.empty()) {
      blanks += '\n';
      continue;
    }
    if (!line.starts_with("    ") || line.starts_with("    $ ")) break;
    block += blanks + line.substr(4) + '\n';
    blanks.clear();
  }
  return block;
}

// The README's worked example, every character: its input file and the report, which the
// program writes (but for the folder it names the file by).
TEST(RotateCommand, WritesTheReadmesWorkedExample) {
  const std::string folder = TANDELO_ROTATE_DATA;
  EXPECT_EQ(ReadmeBlockAfter("cat unrotated.csv"), ReadBytes(folder + "/unrotated.csv"));
  const CalcRun run = RunCalc({"rotate", folder + "/unrotated.csv", "--criterion", "quartimin"});
  ASSERT_EQ(run.exitStatus, kRotated) << run.standardError;
  std::string report = run.standardOutput;
  // Takes the folder and its slash out wherever they occur, so that the report names unrotated.csv
  // as the README does. The search starts from the beginning each time and the loop ends when
  // nothing is found.
  for (std::size_t at; (at = report.find(folder + "/")) != std::string::npos;) report.erase(at, folder.size() + 1);
  EXPECT_EQ(report, ReadBytes(folder + "/report.txt"));
  // The README is compared with the program's output, which the line before has matched to
  // report.txt, so a change to the report's wording needs both the file and the README brought up
  // to date.
  EXPECT_EQ(ReadmeBlockAfter("tandelo-calc rotate unrotated.csv --criterion quartimin"), report);
}

// The arguments go through WithFiles as in the oblique tests, and the message may be any part of
// standard error. Cases that give a whole line, with "tandelo-calc: " and the line break, fix the
// full wording.
struct RotateFaultCase {
  const char* name;
  std::vector<std::string> arguments;  // after "rotate"
  const char* message;                 // a part of standard error
};

class RotateFault : public testing::TestWithParam<RotateFaultCase> {};

TEST_P(RotateFault, ExitsWithTwoAndWritesNothing) {
  ScratchDirectory scratch;
  std::vector<std::string> arguments = WithFiles(scratch, GetParam().arguments);
  arguments.insert(arguments.begin(), "rotate");
  const CalcRun run = RunCalc(arguments);
  EXPECT_EQ(run.exitStatus, kUsageError);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_NE(run.standardError.find(GetParam().message), std::string::npos) << run.standardError;
}

// The limits are tried just outside their range: 100001 starts where 100000 are allowed, a
// tolerance of 0 where it must be above 0, and 0 iterations. Positions are line and character: in
// AFaultInTheSolution the second line is "v1,.6,x", whose x is character 7, hence "s.csv:2:7".
// Names with neither "@" nor "bfi_" in front, such as no-such-phi.csv and "-", reach the program
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Faults, RotateFault,
    testing::Values(
        RotateFaultCase{"TargetMissing", {"bfi_a.csv", "--criterion", "target"},
                        "tandelo-calc: --target: a rotation toward a target needs the target's loadings\n"},
        RotateFaultCase{"TargetWithoutATargetCriterion", {"bfi_a.csv", "--target", "bfi_b.csv"},
                        "tandelo-calc: --target: oblimin rotates toward no target; give one only with target or "
                        "partial-target\n"},
        RotateFaultCase{"OrthogonalOblimin", {"bfi_a.csv", "--orthogonal"},
                        "tandelo-calc: --orthogonal: oblimin is always oblique;"},
        RotateFaultCase{"TooManyStarts", {"bfi_a.csv", "--starts", "100001"},
                        "tandelo-calc: --starts: '100001' is more than the 100000 random starts allowed\n"},
        RotateFaultCase{"ToleranceOfZero", {"bfi_a.csv", "--rotation-tolerance", "0"},
                        "tandelo-calc: --rotation-tolerance: '0' is not above 0; enter one such as 1e-10\n"},
        RotateFaultCase{"NoIterations", {"bfi_a.csv", "--max-iterations", "0"}, "tandelo-calc: --max-iterations: "},
        RotateFaultCase{"UnknownCriterion", {"bfi_a.csv", "--criterion", "equamax"}, "--criterion"},
        RotateFaultCase{"UnknownFormat", {"bfi_a.csv", "--format", "xml"}, "--format"},
        RotateFaultCase{"NAInAFullTarget", {"bfi_b.csv", "--criterion", "target", "--target", "bfi_a_partial.csv"},
                        "bfi_a_partial.csv: 28 loadings are NA (unspecified); --criterion target needs every loading"},
        RotateFaultCase{"TargetOfOtherVariables",
                        {"bfi_a.csv", "--criterion", "partial-target", "--target",
                   "@t.csv=,MR1,MR2,MR5,MR3,MR4\nA1,.5,0,0,0,0\nX2,0,.5,0,0,0\n"},
                        "the two files name different variables"},
        RotateFaultCase{"TargetOfOtherFactors",
                        {"@s.csv=,F1,F2\nv1,.6,.2\nv2,.5,.1\nv3,.1,.7\nv4,.2,.6\n", "--criterion", "target", "--target",
                   "@t.csv=,T1\nv1,.7\nv2,.6\nv3,0\nv4,0\n"},
                        ""},
        RotateFaultCase{"PhiOfOtherFactors",
                        {"bfi_a.csv", "--phi", "@phi.csv=,F1,F2\nF1,1,.2\nF2,.2,1\n"},
                        "phi.csv: the factor correlations do not name the factors of"},
        RotateFaultCase{"AFaultInTheSolution", {"@s.csv=,F1,F2\nv1,.6,x\nv2,.5,.1\n"}, "s.csv:2:7: 'x' is not a number"},
        RotateFaultCase{"NoSuchFile", {"@s.csv=,F1\nv1,.6\nv2,.5\n", "--phi", "no-such-phi.csv"},
                        "cannot read 'no-such-phi.csv'"},
        RotateFaultCase{"StandardInputTwice", {"-", "--criterion", "target", "--target", "-"}, "standard input"}),
    [](const testing::TestParamInfo<RotateFaultCase>& info) { return std::string(info.param.name); });

// The option stands before the command's name, so it has been read before the program meets rotate
// and must still be refused. The whole of standard error is compared, which rules out a second
// message.
TEST(RotateCommand, RefusesAnOptionOfTheSinglePairCalculation) {
  const CalcRun run = RunCalc({"--factor1", "f1.txt", "rotate", Data("bfi_a.csv")});
  EXPECT_EQ(run.exitStatus, kUsageError);
  EXPECT_EQ(run.standardError, "tandelo-calc: --factor1 belongs to the single-pair calculation, not to rotate\n");
}

// The options are valid and the failure comes from writing the report, so the status must be
// kWriteFailed and not kUsageError. The text searched for is the system's own message for a full
// device.
TEST(RotateCommand, ExitsWithThreeWhenTheReportCannotBeWritten) {
  const CalcRun run = RunCalc({"rotate", Data("bfi_a.csv"), "--starts", "2"}, "", Output::FullDisk);
  EXPECT_EQ(run.exitStatus, kWriteFailed);
  EXPECT_NE(run.standardError.find("No space left on device"), std::string::npos) << run.standardError;
}

}  // namespace
}  // namespace tandelo::test
