// tandelo-calc compare seen from outside: matching, reflection, the same numbers as the
// single calculation, the chance baseline, the three formats and the input faults.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/tandelo_engine.h"
#include "tests/cli/calc_runner.h"
#include "tests/cli/json_output.h"

namespace tandelo::test {
namespace {

using nlohmann::json;

// Six variables, three factors; B holds A's factors in another order, its rows in another
// order, F1 reflected, and every loading a little changed.
const char* const kFileA =
    ",F1,F2,F3\n"
    "v1,.71,.02,.30\n"
    "v2,.65,.11,-.40\n"
    "v3,.80,-.08,.20\n"
    "v4,.05,.76,.10\n"
    "v5,-.10,.69,.35\n"
    "v6,.12,.58,-.45\n";
const char* const kFileB =
    "\"\";\"G1\";\"G2\";\"G3\"\r\n"
    "\"v6\";0,55;-0,15;-0,41\r\n"
    "\"v5\";0,72;0,08;0,30\r\n"
    "\"v4\";0,70;-0,02;0,15\r\n"
    "\"v3\";-0,11;-0,77;0,25\r\n"
    "\"v2\";0,05;-0,60;-0,38\r\n"
    "\"v1\";0,00;-0,69;0,33\r\n";

class CompareTest : public testing::Test {
 protected:
  CalcRun Compare(const std::string& a, const std::string& b, std::vector<std::string> options = {}) const {
    std::vector<std::string> arguments = {"compare", scratch_.Write("a.csv", a), scratch_.Write("b.csv", b)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunCalc(arguments);
  }

  ScratchDirectory scratch_;
};

const std::vector<std::string> kSizes = {"--subjects1", "120", "--subjects2", "95", "--salience", ".30"};

TEST_F(CompareTest, MatchesByNameInAnotherOrderAndReflects) {
  std::vector<std::string> options = kSizes;
  options.insert(options.end(), {"--format", "json"});
  const CalcRun run = Compare(kFileA, kFileB, options);
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  EXPECT_EQ(run.standardError, "");
  const json report = ParseJson(run);
  EXPECT_EQ(report["variables_matched_by"], "name");
  ASSERT_EQ(report["matched"].size(), 3u);
  const std::vector<std::tuple<std::string, std::string, bool>> expected = {
      {"F1", "G2", true}, {"F2", "G1", false}, {"F3", "G3", false}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const json& pair = report["matched"][i];
    EXPECT_EQ(pair["a"], std::get<0>(expected[i]));
    EXPECT_EQ(pair["b"], std::get<1>(expected[i]));
    EXPECT_EQ(pair["reflected"], std::get<2>(expected[i]));
    EXPECT_GT(pair["rc"].get<double>(), 0.9) << "after reflection";
    EXPECT_GT(pair["s"].get<double>(), 0.0) << "after reflection";
  }
  EXPECT_EQ(report["unmatched_a"], json::array());
  EXPECT_EQ(report["unmatched_b"], json::array());
}

// The columns of a file without variable names as the window's loading texts, one loading
// per line; negated, the texts of the reflected loadings.
std::vector<std::string> Columns(const std::string& file, char separator, bool negate = false) {
  std::istringstream in(file);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> columns;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream cells(line);
    std::string cell;
    for (std::size_t f = 0; std::getline(cells, cell, separator); ++f) {
      if (columns.size() <= f) columns.emplace_back();
      std::replace(cell.begin(), cell.end(), ',', '.');
      columns[f] += (negate ? GeneralText(-ParseNumber(cell)) : cell) + "\n";
    }
  }
  return columns;
}

CalculationResult Calculate(const std::string& column1, const std::string& column2) {
  const CalculationRequest request{"6", "120", "95", ".30", column1, column2};
  return tandelo::Calculate(request, [](std::string_view) {});
}

void ExpectSameTexts(const json& pair, const CalculationResult& expected) {
  EXPECT_EQ(pair["rc_text"], *expected.rOutFld);
  EXPECT_EQ(pair["chi_text"], *expected.ChiOutFld);
  EXPECT_EQ(pair["p_text"], *expected.pOutFld);
  EXPECT_EQ(pair["s_text"], *expected.sOutFld);
}

TEST_F(CompareTest, EveryPairGivesTheSingleCalculationsTexts) {
  // Both files by position with the same row order, so the columns line up as typed.
  const std::string a = "F1,F2,F3\n.71,.02,.30\n.65,.11,-.40\n.80,-.08,.20\n.05,.76,.10\n-.10,.69,.35\n.12,.58,-.45\n";
  const std::string b = "G1,G2\n.00,-.69\n.05,-.60\n-.11,-.77\n.70,-.02\n.72,.08\n.55,-.15\n";
  std::vector<std::string> options = kSizes;
  options.insert(options.end(), {"--format", "json"});
  const json report = ParseJson(Compare(a, b, options));
  const auto columnsA = Columns(a, ',');
  const auto columnsB = Columns(b, ',');
  const auto reflectedB = Columns(b, ',', /*negate=*/true);

  ASSERT_EQ(report["pairs"].size(), 6u);
  for (const json& pair : report["pairs"]) {
    const auto fa = static_cast<std::size_t>(pair["a"].get<std::string>()[1] - '1');
    const auto fb = static_cast<std::size_t>(pair["b"].get<std::string>()[1] - '1');
    SCOPED_TRACE(pair.dump());
    ExpectSameTexts(pair, Calculate(columnsA[fa], columnsB[fb]));
  }
  for (const json& pair : report["matched"]) {
    const auto fa = static_cast<std::size_t>(pair["a"].get<std::string>()[1] - '1');
    const auto fb = static_cast<std::size_t>(pair["b"].get<std::string>()[1] - '1');
    SCOPED_TRACE(pair.dump());
    ExpectSameTexts(pair, Calculate(columnsA[fa], pair["reflected"] ? reflectedB[fb] : columnsB[fb]));
  }
}

struct UnequalCase {
  const char* name;
  std::string a;
  std::string b;
  std::vector<std::string> unmatchedA;
  std::vector<std::string> unmatchedB;
};

void PrintTo(const UnequalCase& c, std::ostream* out) { *out << c.name; }

class UnequalFactorsTest : public CompareTest, public testing::WithParamInterface<UnequalCase> {};

TEST_P(UnequalFactorsTest, LeavesTheLeftoverFactorsUnmatched) {
  const UnequalCase& c = GetParam();
  const json report = ParseJson(Compare(c.a, c.b, {"--format", "json"}));
  EXPECT_EQ(report["matched"].size(), 2u);
  EXPECT_EQ(report["unmatched_a"], json(c.unmatchedA));
  EXPECT_EQ(report["unmatched_b"], json(c.unmatchedB));
}

const std::string kThreeFactors = "F1,F2,F3\n.8,.1,.3\n.7,-.2,.5\n.1,.9,-.4\n.0,.8,.2\n";
const std::string kTwoFactors = "G1,G2\n.1,.75\n-.1,.8\n.85,.0\n.7,.1\n";

INSTANTIATE_TEST_SUITE_P(Compare, UnequalFactorsTest,
                         testing::Values(UnequalCase{"MoreInA", kThreeFactors, kTwoFactors, {"F3"}, {}},
                                         UnequalCase{"MoreInB", kTwoFactors, kThreeFactors, {}, {"F3"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompareTest, TextReportShowsTheMatrixThenTheMatchedPairs) {
  const CalcRun run = Compare(kThreeFactors, kTwoFactors, {"--subjects1", "100", "--subjects2", "100"});
  EXPECT_EQ(run.exitStatus, kCompared);
  const std::string matrix =
      "Coefficient of congruence rc (rows: factors of A, columns: factors of B)\n\n"
      "         G1       G2\n"
      "F1  + .0801  + .9867\n"
      "F2  + .9966  - .0037\n"
      "F3  - .2697  + .7971\n";
  EXPECT_NE(run.standardOutput.find(matrix), std::string::npos) << run.standardOutput;
  const std::string matched =
      "A   B   reflected  rc       chi-square  p <=  p exact  s      verdict\n"
      "F1  G2  no         + .9867  1.084       .50   0.298    0.667  equal\n"
      "F2  G1  no         + .9966  1.342       .25   0.247    1.000  equal\n";
  EXPECT_NE(run.standardOutput.find(matched), std::string::npos) << run.standardOutput;
  EXPECT_NE(run.standardOutput.find("Not matched in A: F3\n"), std::string::npos);
}

TEST_F(CompareTest, CsvHasOneRowPerPairThenMatchedAndUnmatched) {
  const CalcRun run = Compare(kThreeFactors, kTwoFactors, {"--format", "csv"});
  EXPECT_EQ(run.exitStatus, kCompared);
  std::istringstream in(run.standardOutput);
  std::string line;
  std::vector<std::string> kinds;
  while (std::getline(in, line)) {
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 14) << line;
    kinds.push_back(line.substr(0, line.find(',')));
  }
  const std::vector<std::string> expected = {"table", "pair", "pair", "pair", "pair", "pair", "pair",
                                             "matched", "matched", "unmatched"};
  EXPECT_EQ(kinds, expected);
  // Without sample sizes the chi-square cells stay empty and standard error says why.
  EXPECT_NE(run.standardOutput.find("pair,F1,G1,,0.0801"), std::string::npos);
  EXPECT_NE(run.standardError.find("Chi-Square"), std::string::npos);
}

TEST_F(CompareTest, PermutationsAreReproducibleWithASeed) {
  const std::vector<std::string> options = {"--format", "json", "--permutations", "200", "--seed", "42"};
  const json first = ParseJson(Compare(kFileA, kFileB, options));
  const json second = ParseJson(Compare(kFileA, kFileB, options));
  ASSERT_EQ(first["matched"].size(), 3u);
  EXPECT_EQ(first["matched"], second["matched"]);
  for (const json& pair : first["matched"]) {
    EXPECT_LE(pair["chance_rc"].get<double>(), 0.05) << "six well matched loadings rarely reach their rc by chance";
  }
}

// Pinned so that a change of the random sequence (another library, another shuffle) shows.
TEST_F(CompareTest, PermutationSharesStayTheSameAcrossPlatforms) {
  const json report = ParseJson(Compare(kFileA, kFileB, {"--format", "json", "--permutations", "1000"}));
  std::vector<double> shares;
  for (const json& pair : report["matched"]) {
    shares.push_back(pair["chance_rc"].get<double>());
    shares.push_back(pair["chance_s"].get<double>());
  }
  // b of the 1000 orders reached the observed value; the share is (b + 1) / (K + 1).
  std::vector<double> expected;
  for (const double reached : {1, 59, 4, 132, 3, 68}) expected.push_back((reached + 1) / 1001.0);
  EXPECT_EQ(shares, expected);
}

struct FaultCase {
  const char* name;
  std::string a;
  std::string b;
  std::vector<std::string> options;
  std::string message;  // "{A}" and "{B}" stand for the two files' paths
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

const FaultCase kFaultCases[] = {
    {"BadCellInB", kFileA, "\"\";\"G1\"\nv1;0,5\nv2;x\n", {}, "{B}:3:4: 'x' is not a number (factor 'G1')\n"},
    {"NamesMissingOnBothSides", ",F1\nv1,.5\nv2,.4\nv3,.3\n", ",G1\nv1,.5\nv3,.4\nv4,.3\nv5,.2\n",
     {"--require-same-variables"},
     "the two files name different variables: missing from {B}: 'v2'; missing from {A}: 'v4', 'v5'\n"},
    {"OneVariableInCommon", ",F1\nv1,.5\nv2,.4\n", ",G1\nv1,.5\nv4,.3\n", {},
     "the two files share 1 variable, at least 2 are needed: missing from {B}: 'v2'; missing from {A}: 'v4'\n"},
    {"DifferentCountsByPosition", "F1\n.5\n.4\n.3\n", "G1\n.5\n.4\n", {},
     "the two files hold different numbers of variables: {A} 3, {B} 2\n"},
    {"DuplicateVariableName", ",F1\nv1,.5\nv1,.4\n", ",G1\nv1,.5\nv2,.4\n", {}, "{A}: variable 'v1' appears twice\n"},
    {"SalienceTooLarge", kFileA, kFileB, {"--salience", "1"},
     "tandelo-calc: Salience must be > .00 and less than .9999\n"},
    {"SalienceNotANumber", kFileA, kFileB, {"--salience", ".3x"}, "tandelo-calc: --salience: '.3x' is not a number\n"},
    // The settings follow the window's rules (requests/compare_request.h), named by option.
    {"NegativePermutations", kFileA, kFileB, {"--permutations", "-5"},
     "tandelo-calc: --permutations: '-5' is negative; enter 0 (none) to 1000000 random orders\n"},
    {"PermutationsBeyondTheLargest", kFileA, kFileB, {"--permutations", "99999999999999999999"},
     "tandelo-calc: --permutations: '99999999999999999999' is more than the 1000000 random orders allowed\n"},
    {"NegativeSubjects", kFileA, kFileB, {"--subjects2", "-100"},
     "tandelo-calc: --subjects2: '-100' is negative; enter the number of subjects, or nothing to skip the "
     "chi-square\n"},
    {"RotationWithUnequalFactorCounts", kThreeFactors, kTwoFactors, {"--rotate", "procrustes"},
     "the two files hold different numbers of factors: {A} 3, {B} 2; a Procrustes rotation needs the same number\n"},
    {"RotationWithFewerVariablesThanFactors", "F1,F2,F3\n.5,.4,.3\n.1,.2,.3\n", "G1,G2,G3\n.5,.4,.3\n.1,.2,.4\n",
     {"--rotate", "procrustes"},
     "the two files hold 2 variables and 3 factors; a Procrustes rotation needs at least as many variables as "
     "factors\n"},
    {"RotationOfZeros", kTwoFactors, "G1,G2\n0,0\n0,0\n0,0\n0,0\n", {"--rotate", "procrustes"},
     "{B}: every loading is 0, so there is nothing to rotate\n"},
    {"UnknownRotation", kFileA, kFileB, {"--rotate", "varimax"}, "tandelo-calc: --rotate: varimax not in {none,procrustes,oblique-target}\n"},
    {"RotatedOutWithoutRotation", kFileA, kFileB, {"--rotated-out", "r.csv"},
     "tandelo-calc: --rotated-out needs --rotate procrustes or --rotate oblique-target\n"},
    {"RotatedOutOnStandardOutput", kFileA, kFileB, {"--rotate", "procrustes", "--rotated-out", "-"},
     "tandelo-calc: --rotated-out: standard output holds the report; give a file name\n"},
};

class FaultTest : public CompareTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, ExitsWithTwoAndTellsWhereAndComputesNothing) {
  const FaultCase& c = GetParam();
  const CalcRun run = Compare(c.a, c.b, c.options);
  EXPECT_EQ(run.exitStatus, kUsageError);
  EXPECT_EQ(run.standardOutput, "");
  std::string message = c.message;
  for (const auto& [mark, name] : {std::pair{"{A}", "a.csv"}, std::pair{"{B}", "b.csv"}}) {
    for (std::size_t at; (at = message.find(mark)) != std::string::npos;) {
      message.replace(at, 3, (scratch_.path() / name).string());
    }
  }
  EXPECT_EQ(run.standardError, message);
}

INSTANTIATE_TEST_SUITE_P(Compare, FaultTest, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A full disk is told on one line with its own exit status; a reader that went away (| head)
// ends the program as quietly, with the same status. Both for compare and the single pair.
struct WriteFailureCase {
  const char* name;
  Output output;
  const char* message;
};

void PrintTo(const WriteFailureCase& c, std::ostream* out) { *out << c.name; }

class WriteFailureTest : public CompareTest, public testing::WithParamInterface<WriteFailureCase> {};

TEST_P(WriteFailureTest, EndsWithItsOwnStatus) {
  const WriteFailureCase& c = GetParam();
  for (const std::string format : {"text", "csv", "json"}) {
    const CalcRun run = RunCalc({"compare", scratch_.Write("a.csv", kFileA), scratch_.Write("b.csv", kFileB),
                                 "--subjects1", "100", "--subjects2", "100", "--format", format},
                                "", c.output);
    EXPECT_EQ(run.exitStatus, kWriteFailed) << format;
    EXPECT_EQ(run.standardError, c.message) << format;
  }
  const CalcRun single = RunCalc({"--variables", "2", "--subjects1", "100", "--subjects2", "100", "--factor1",
                                  scratch_.Write("f1", ".5\n.6\n"), "--factor2", scratch_.Write("f2", ".4\n.6\n")},
                                 "", c.output);
  EXPECT_EQ(single.exitStatus, kWriteFailed);
  EXPECT_EQ(single.standardError, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Output, WriteFailureTest,
    testing::Values(WriteFailureCase{"FullDisk", Output::FullDisk,
                                     "tandelo-calc: cannot write standard output: No space left on device\n"},
                    WriteFailureCase{"ClosedPipe", Output::ClosedPipe, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompareHelp, NamesTheSourcesTheFormatsAndTheRotation) {
  const CalcRun run = RunCalc({"compare", "--help"});
  EXPECT_EQ(run.exitStatus, 0);
  for (const char* text : {"Lorenzo-Seva and ten Berge (2006)", "--permutations", "--seed", "--format",
                           "FILE:LINE:COLUMN", "Exit status", "(b + 1) / (K + 1)", "3  standard output",
                           "--rotate", "--rotated-out FILE", "Schönemann (1966)", "(Paunonen, 1997)"}) {
    EXPECT_NE(run.standardOutput.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace tandelo::test
