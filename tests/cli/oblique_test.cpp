// tandelo-calc compare with factor correlations seen from outside: the oblique rotation toward
// a full or a partially specified target against R's GPArotation through the JSON report and
// the --rotated-out file, structures said in every report, and the faults of oblique inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/calc_runner.h"
#include "tests/cli/json_output.h"
#include "tests/cli/oblique_files.h"

namespace tandelo::test {
namespace {

using nlohmann::json;

// One run of the rotation test: the pattern given as A, which is the target, the stem of the names
// of R's two files, and the step count the report must show. The stem "bechtoldt_rotated_full"
// leads to bechtoldt_rotated_full.csv for the loadings and bechtoldt_rotated_full_phi.csv for the
// correlations.
struct TargetCase {
  const char* name;
  const char* fileA;
  const char* expected;  // R's figures: NAME.csv, NAME_phi.csv
  // Compared for equality, not as an upper limit, so a change to the step rule, the stopping
  // tolerance or the starting point can fail the test even while the rotated figures stay within
  // 1e-10.
  int iterations;
};

class ObliqueTarget : public testing::TestWithParam<TargetCase> {};

// One run is checked by two routes: the factor correlations through the JSON report, the loadings
// through the CSV file that --rotated-out writes. The two cases differ in the target, in R's
// figures and in the step count; B, both Phi files and the options are shared.
TEST_P(ObliqueTarget, AgreesWithGPArotationInTheReportAndTheRotatedFile) {
  const TargetCase& c = GetParam();
  ScratchDirectory scratch;
  const std::string rotatedOut = (scratch.path() / "rotated.csv").string();
  const CalcRun run = RunCalc({"compare", Data(c.fileA), Data("bechtoldt_b.csv"), "--phi1", Data("bechtoldt_a_phi.csv"),
                               "--phi2", Data("bechtoldt_b_phi.csv"), "--rotate", "oblique-target", "--format", "json",
                               "--subjects1", "212", "--subjects2", "213", "--rotated-out", rotatedOut,
                               // GPArotation's tolerance and iteration limit, from the identity alone.
                               "--rotation-tolerance", "1e-5", "--max-iterations", "1000", "--starts", "0"});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const json report = ParseJson(run);
  EXPECT_EQ(report["matrix"], "pattern");
  const json& rotation = report["rotation"];
  EXPECT_EQ(rotation["method"], "oblique-target");
  EXPECT_EQ(rotation["converged"], true);
  EXPECT_EQ(rotation["iterations"], c.iterations);
  EXPECT_EQ(rotation["max_iterations"], 1000);
  EXPECT_LE(LargestDifference(CsvNumbers(ReadBytes(Data(std::string(c.expected) + "_phi.csv"))), report["rotated_phi"]),
            1e-10);
  // The rotated file reads back to R's rotated pattern, in B's layout.
  const std::string rotated = ReadBytes(rotatedOut);
  // CsvNumbers drops the header and the column of names, so the factor order is checked on the raw
  // text. That order settles which factor each column f stands for in the comparison of numbers
  // below.
  EXPECT_TRUE(rotated.starts_with(",MR1,MR3,MR2,MR4\nFirst_Names,")) << rotated.substr(0, 80);
  const auto expected = CsvNumbers(ReadBytes(Data(std::string(c.expected) + ".csv")));
  const auto written = CsvNumbers(rotated);
  // Fatal rather than EXPECT, because the loop indexes the written rows by R's row count and would
  // run past the end of a shorter file.
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    for (std::size_t f = 0; f < expected[r].size(); ++f) EXPECT_NEAR(written[r][f], expected[r][f], 1e-10);
  }
}

// The last argument turns the case's name into the end of the test's name, as in
// Bechtoldt/ObliqueTarget.AgreesWithGPArotationInTheReportAndTheRotatedFile/Full. GoogleTest wants
// such names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bechtoldt, ObliqueTarget,
    testing::Values(TargetCase{"Full", "bechtoldt_a.csv", "bechtoldt_rotated_full", 22},
                    TargetCase{"Partial", "bechtoldt_a_partial.csv", "bechtoldt_rotated_partial", 17}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST(CompareOblique, SaysWhichMatricesWereComparedInEveryReport) {
  const std::vector<std::string> common = {"compare", Data("bfi_a.csv"), Data("bfi_b.csv"), "--phi1",
                                           Data("bfi_a_phi.csv"), "--phi2", Data("bfi_b_phi.csv"), "--matrix",
                                           "structure"};
  std::vector<std::string> arguments = common;
  const CalcRun text = RunCalc(arguments);
  ASSERT_EQ(text.exitStatus, kCompared) << text.standardError;
  // The line breaks at both ends make the search match a whole line of the report, not a part of a
  // longer one.
  EXPECT_NE(text.standardOutput.find("\ncompared: structure matrices (pattern times factor correlations)\n"),
            std::string::npos);
  EXPECT_NE(text.standardOutput.find("\nFactor correlations of B's matched factors"), std::string::npos);

  arguments.insert(arguments.end(), {"--format", "csv"});
  const CalcRun csv = RunCalc(arguments);
  // Pins the 26 column names and their order, then the start of the first pair row. The two rows
  // searched for below depend on this width.
  EXPECT_TRUE(csv.standardOutput.starts_with(
      "table,a,b,reflected,rc,rc_text,chi_square,chi_text,p_text,p_exact,s,s_text,verdict,chance_rc,chance_s,"
      "rmsr,beyond_one,p_permutation,correlation,iterations,criterion,gradient_norm,converged,starts,"
      "starts_reaching_best,next_best_criterion\npair,MR1,MR2,"))
      << csv.standardOutput.substr(0, 300);
  EXPECT_NE(csv.standardOutput.find("\nmatrix,structure,,,,,,,,,,,,,,,,,,,,,,,,\n"), std::string::npos);
  // The diagonal cell of B's matched correlations: its 1 falls in the nineteenth column,
  // "correlation", and the other cells of the row after the two factor names stay empty.
  EXPECT_NE(csv.standardOutput.find("\nphi_b_matched,MR1,MR1,,,,,,,,,,,,,,,,1,,,,,,,\n"), std::string::npos);

  // Start again from the shared arguments; appending to the last list would leave --format csv in
  // it beside --format json.
  arguments = common;
  arguments.insert(arguments.end(), {"--format", "json"});
  const json report = ParseJson(RunCalc(arguments));
  EXPECT_EQ(report["matrix"], "structure");
  EXPECT_EQ(report["phi_a"].size(), 5u);
  EXPECT_EQ(report["matched_phi_b"]["factors"], json({"MR1", "MR2", "MR5", "MR3", "MR4"}));
  EXPECT_EQ(report["unspecified_in_a"], 0);
}

// The chance test after rotation holds for solutions with factor correlations as for any:
// structures rotated orthogonally toward A, each pair and the whole given a p.
TEST(CompareOblique, TestsRotatedStructuresByPermutation) {
  const json report = ParseJson(RunCalc({"compare", Data("bfi_a.csv"), Data("bfi_b.csv"), "--phi1",
                                         Data("bfi_a_phi.csv"), "--phi2", Data("bfi_b_phi.csv"), "--matrix",
                                         "structure", "--rotate", "procrustes", "--permutations", "19", "--seed",
                                         "3", "--format", "json"}));
  EXPECT_EQ(report["matrix"], "structure");
  const json& whole = report["rotation"]["whole_p_permutation"];
  // Fatal, because get<double>() throws when the value is null or missing, and that would hide
  // which check failed.
  ASSERT_TRUE(whole.is_number());
  // The lower bound is strict and the upper one is not: a p of exactly 0 fails, a p of exactly 1
  // passes.
  EXPECT_GT(whole.get<double>(), 0.0);
  EXPECT_LE(whole.get<double>(), 1.0);
  ASSERT_EQ(report["matched"].size(), 5u);
  for (const json& pair : report["matched"]) EXPECT_TRUE(pair["p_permutation"].is_number()) << pair.dump();
}

// The arguments go through WithFiles, so "@name=text" and "bfi_..." may be used in them. The test
// looks for messageStart anywhere in standard error, which lets a case give a piece from the
// middle of a message, such as "; an oblique rotation toward A needs the same number".
struct ObliqueFaultCase {
  const char* name;
  std::vector<std::string> arguments;  // after "compare"
  const char* messageStart;
};

class ObliqueFault : public testing::TestWithParam<ObliqueFaultCase> {};

TEST_P(ObliqueFault, ExitsWithTwoAndComputesNothing) {
  ScratchDirectory scratch;
  std::vector<std::string> arguments = WithFiles(scratch, GetParam().arguments);
  // Added after WithFiles has replaced the file arguments, so that the cases hold just what
  // follows the command's name.
  arguments.insert(arguments.begin(), "compare");
  const CalcRun run = RunCalc(arguments);
  EXPECT_EQ(run.exitStatus, kUsageError);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_NE(run.standardError.find(GetParam().messageStart), std::string::npos) << run.standardError;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ObliqueFault,
    testing::Values(
        ObliqueFaultCase{"PhiNotPositiveDefinite",
                         {"@a.csv=,F1,F2\nv1,.5,.1\nv2,.1,.6\nv3,.2,.3\n", "@b.csv=,F1,F2\nv1,.5,.1\nv2,.1,.6\nv3,.2,.3\n",
                   "--phi1", "@phi.csv=,F1,F2\nF1,1,1\nF2,1,1\n"},
                         "phi.csv: the correlations among 'F1' and 'F2' are not positive definite"},
        ObliqueFaultCase{"PhiNotSymmetric",
                         {"bfi_a.csv", "bfi_b.csv", "--phi2", "@phi.csv=,F1,F2\nF1,1,.3\nF2,.4,1\n"},
                         "phi.csv:3:4: the matrix is not symmetric"},
        ObliqueFaultCase{"PhiOfOtherFactors",
                         {"bfi_a.csv", "bfi_b.csv", "--phi2", "@phi.csv=,MR1,MR2\nMR1,1,.2\nMR2,.2,1\n", "--rotate",
                   "oblique-target"},
                         "phi.csv: the factor correlations do not name the factors of"},
        ObliqueFaultCase{"StructureWithoutPhi",
                         {"bfi_a.csv", "bfi_b.csv", "--phi1", "bfi_a_phi.csv", "--matrix", "structure"},
                         "bfi_b.csv: has no factor correlations (Phi): comparing structure matrices needs them"},
        ObliqueFaultCase{"UnequalFactorCounts",
                         {"@a.csv=,F1,F2\nv1,.5,.1\nv2,.1,.6\nv3,.2,.3\n", "@b.csv=,F1\nv1,.5\nv2,.1\nv3,.2\n", "--rotate",
                   "oblique-target"},
                         "; an oblique rotation toward A needs the same number"},
        ObliqueFaultCase{"NAWithoutObliqueRotation",
                         {"bfi_a_partial.csv", "bfi_b.csv", "--rotate", "procrustes"},
                         "bfi_a_partial.csv:3:48: 'NA' is not a number (factor 'MR5')"},
        ObliqueFaultCase{"PartialTargetForStructures",
                         {"bfi_a_partial.csv", "bfi_b.csv", "--phi1", "bfi_a_phi.csv", "--rotate", "oblique-target", "--matrix",
                   "structure"},
                         "bfi_a_partial.csv: leaves 28 loadings unspecified (NA)"},
        ObliqueFaultCase{"StandardInputTwice", {"-", "bfi_b.csv", "--phi1", "-"}, "standard input"}),
    [](const testing::TestParamInfo<ObliqueFaultCase>& info) { return std::string(info.param.name); });

std::string Printout(const std::string& name) { return std::string(TANDELO_CORRELATION_DATA) + "/" + name; }

// The same printout serves as A and as B, so the two Phi matrices must be equal, and any
// difference comes from how each side is read.
TEST(CompareOblique, TakesAPrintoutsFactorCorrelationsUnlessOthersAreGiven) {
  const std::string printout = Printout("psych_fa_bfi.txt");
  const CalcRun both = RunCalc({"compare", printout, printout, "--format", "json"});
  ASSERT_EQ(both.exitStatus, kCompared) << both.standardError;
  const json report = ParseJson(both);
  EXPECT_EQ(report["phi_a"], report["phi_b"]);
  ASSERT_EQ(report["phi_a"].size(), 5u);
  EXPECT_EQ(report["phi_a"][0][1], -0.21);
  EXPECT_NE(both.standardError.find(printout + ": factor correlations read from the psych printout too"),
            std::string::npos)
      << both.standardError;

  // --phi2 names others (here as R prints them), and B's printout keeps its own to itself.
  const CalcRun given = RunCalc({"compare", printout, printout, "--phi2", Printout("phi_lower.txt"), "--format", "json"});
  ASSERT_EQ(given.exitStatus, kCompared) << given.standardError;
  // The file given by --phi2 holds the same correlations, so equal figures show that its layout
  // was read correctly; the count of notes below shows that B's own were not taken.
  EXPECT_EQ(ParseJson(given)["phi_b"], report["phi_b"]);
  std::size_t told = 0;
  // Counts the notes. Each find starts at the position after the last hit, since without the ++at
  // it would return the same hit for ever. A still takes its correlations from the printout, so
  // one note remains.
  for (std::size_t at = 0; (at = given.standardError.find("factor correlations read from", at)) != std::string::npos; ++at) {
    ++told;
  }
  EXPECT_EQ(told, 1u) << given.standardError;

  // An SPSS table of them, beside SPSS's loadings.
  const std::string spss = std::string(TANDELO_LAYOUT_DATA) + "/spss_english.tsv";
  // The loadings are the same on both sides and the two Phi tables come from differently named
  // files, so equal matrices show that both tables were read to the same numbers.
  const CalcRun copied = RunCalc({"compare", spss, spss, "--phi1", Printout("spss_german.tsv"), "--phi2",
                                  Printout("spss_english.tsv"), "--matrix", "structure", "--format", "json"});
  ASSERT_EQ(copied.exitStatus, kCompared) << copied.standardError;
  EXPECT_EQ(ParseJson(copied)["phi_a"], ParseJson(copied)["phi_b"]);
}

}  // namespace
}  // namespace tandelo::test
