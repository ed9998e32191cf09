// tandelo-calc groups seen from outside: psych's figures for a reference group through the
// files, labels and order, the three formats, the same output on one thread and on many, the
// faults a user meets; and the chance test after rotation joining compare --rotate procrustes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/calc_runner.h"
#include "tests/cli/json_output.h"

namespace tandelo::test {
namespace {

using nlohmann::json;

const std::vector<std::string> kLabels = {"some_hs", "high_school", "some_college", "college", "graduate"};

std::string DataFile(const std::string& label) { return std::string(TANDELO_GROUP_DATA) + "/" + label + ".csv"; }

CalcRun Groups(std::vector<std::string> options) {
  std::vector<std::string> arguments = {"groups"};
  for (const std::string& label : kLabels) arguments.push_back(DataFile(label));
  arguments.insert(arguments.end(), options.begin(), options.end());
  return RunCalc(arguments);
}

// psych's figures of one group toward the target group, from the test data.
std::map<std::string, std::vector<double>> ReferenceFigures(const std::string& group) {
  std::map<std::string, std::vector<double>> figures;
  std::istringstream lines(ReadBytes(std::string(TANDELO_GROUP_DATA) + "/reference_figures.csv"));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    if (cells[0] == group) figures[cells[1]].push_back(std::stod(cells[3]));
  }
  return figures;
}

TEST(GroupsCommand, GivesPsychsFiguresTowardAReferenceGroup) {
  const CalcRun run = Groups({"--target", "some_college", "--subjects", "224,292,1249,394,418", "--salience", ".3",
                              "--format", "json"});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  EXPECT_EQ(run.standardError, "");
  const json report = ParseJson(run);
  EXPECT_EQ(report["target"]["label"], "some_college");
  EXPECT_EQ(report["target"]["iterations"], nullptr);
  ASSERT_EQ(report["groups"].size(), 5u);
  for (std::size_t g = 0; g < kLabels.size(); ++g) {
    const json& group = report["groups"][g];
    EXPECT_EQ(group["label"], kLabels[g]) << "labels from the file names, in the order given";
    EXPECT_EQ(group["is_target"], kLabels[g] == "some_college");
    EXPECT_EQ(group["whole_p_permutation"], nullptr);
    const auto reference = ReferenceFigures(kLabels[g]);
    ASSERT_EQ(group["factors"].size(), 5u);
    for (std::size_t f = 0; f < 5; ++f) {
      const json& factor = group["factors"][f];
      EXPECT_NEAR(factor["rc"].get<double>(), reference.at("rc")[f], 1e-12);
      EXPECT_NEAR(factor["chi_square"].get<double>(), reference.at("chi_square")[f], 1e-11);
      EXPECT_NEAR(factor["s"].get<double>(), reference.at("s")[f], 1e-12);
      EXPECT_EQ(factor["p_permutation"], nullptr);
    }
    EXPECT_NEAR(group["whole_congruence"].get<double>(), reference.at("whole")[0], 1e-12);
    EXPECT_NEAR(group["rmsr"].get<double>(), reference.at("rmsr")[0], 1e-12);
    ASSERT_EQ(group["variable_congruence"].size(), 25u);
    EXPECT_EQ(group["variable_congruence"][0]["variable"], "A1");
    EXPECT_NEAR(group["variable_congruence"][0]["congruence"].get<double>(), reference.at("variable")[0], 1e-12);
    EXPECT_EQ(group["rotation"].size(), 5u);
  }
}

TEST(GroupsCommand, WritesTheSameReportOnOneThreadAndOnMany) {
  for (const char* format : {"text", "csv", "json"}) {
    const CalcRun one = Groups({"--permutations", "300", "--seed", "4", "--threads", "1", "--format", format});
    const CalcRun many = Groups({"--permutations", "300", "--seed", "4", "--threads", "3", "--format", format});
    ASSERT_EQ(one.exitStatus, kCompared) << one.standardError;
    EXPECT_EQ(one.standardOutput, many.standardOutput) << format;
  }
}

TEST(GroupsCommand, WritesEachFormat) {
  const CalcRun text = Groups({"--permutations", "99", "--subjects", "224,292,1249,394,418"});
  ASSERT_EQ(text.exitStatus, kCompared) << text.standardError;
  for (const char* part :
       {"target: the consensus of all groups (orthogonal generalized Procrustes): ", "Each group against the target",
        "Chance test after rotation", "Each group and factor", "Flagged cells", "(Gower, 1975; ten Berge, 1977)",
        "McCrae, Zonderman, Costa, Bond and Paunonen (1996)", "(Paunonen, 1997)"}) {
    EXPECT_NE(text.standardOutput.find(part), std::string::npos) << part << "\n" << text.standardOutput;
  }

  const CalcRun csv = Groups({"--format", "csv", "--permutations", "99"});
  ASSERT_EQ(csv.exitStatus, kCompared) << csv.standardError;
  std::istringstream lines(csv.standardOutput);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 1u + 5 * 5) << "a header, then a row per group and factor";
  EXPECT_EQ(rows[0].rfind("group,source,subjects,target,factor,rc,", 0), 0u);
  EXPECT_EQ(rows[1].rfind("some_hs,", 0), 0u);
  EXPECT_EQ(rows[25].rfind("graduate,", 0), 0u);

  const CalcRun consensus = Groups({"--format", "json"});
  const json report = ParseJson(consensus);
  const json& target = report["target"];
  EXPECT_EQ(target["label"], "consensus");
  EXPECT_GT(target["iterations"].get<int>(), 1);
  EXPECT_GT(target["fit"].get<double>(), 0.9);
  EXPECT_EQ(target["converged"], true);
  EXPECT_EQ(target["matrix"].size(), 25u);
  EXPECT_EQ(target["factors"], json({"MR2", "MR1", "MR5", "MR3", "MR4"})) << "the first group's names";
}

TEST(GroupsCommand, RefusesWithTheReason) {
  ScratchDirectory scratch;
  const std::string two = ",F1,F2\na,.7,.1\nb,.6,.2\nc,.1,.8\n";
  const std::string three = ",F1,F2,F3\na,.7,.1,.2\nb,.6,.2,.1\nc,.1,.8,.3\nd,.2,.1,.7\n";
  const std::string a = scratch.Write("a.csv", two);
  const std::string b = scratch.Write("b.csv", two);
  std::filesystem::create_directory(scratch.path() / "other");
  const std::string aAgain = scratch.Write("other/a.csv", two);
  const std::string c3 = scratch.Write("c.csv", three);
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{a}, "a comparison of groups needs at least 2 groups, not 1"},
      {{a, aAgain}, "two groups are labelled 'a'; every group needs a label of its own"},
      {{a, b, "--target", "z"}, "no group is labelled 'z'; the groups are 'a', 'b'"},
      {{a, b, c3}, "the groups hold different numbers of factors: a 2, b 2, c 3"},
      {{a, b, "--subjects", "100"}, "--subjects: 1 numbers for 2 files"},
      {{a, b, "--labels", "x,consensus"}, "'consensus' is the name of the consensus target"},
      {{a, b, "--flag-threshold", "-1"}, "--flag-threshold: '-1' is not a number of 0 or more"},
      {{a, b, "--picture-out", "-"}, "--picture-out: standard output holds the report; give a file name"},
      {{a, b, "--picture-out", b}, "--picture-out: '" + b + "' is an input file; give another name"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"groups"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CalcRun run = RunCalc(arguments);
    EXPECT_EQ(run.exitStatus, kUsageError) << c.message;
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
    EXPECT_EQ(run.standardOutput, "") << c.message;
  }
}

// Labels from --labels, subjects left out for one group: no chi-square for it.
TEST(GroupsCommand, TakesLabelsAndSubjectsInTheOrderOfTheFiles) {
  const CalcRun run = Groups({"--labels", "a,b,c,d,e", "--target", "c", "--subjects", "224,,1249,394,418",
                              "--format", "json"});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const json report = ParseJson(run);
  EXPECT_EQ(report["target"]["label"], "c");
  EXPECT_EQ(report["groups"][1]["label"], "b");
  EXPECT_EQ(report["groups"][1]["subjects"], nullptr);
  EXPECT_EQ(report["groups"][1]["factors"][0]["chi_square"], nullptr);
  EXPECT_NE(report["groups"][0]["factors"][0]["chi_square"], nullptr);
}

// The README's worked example, every character: four groups toward their consensus.
TEST(GroupsCommand, WritesTheReadmesWorkedExample) {
  const std::string folder = TANDELO_FOUR_GROUPS;
  std::vector<std::string> arguments = {"groups"};
  for (const char* group : {"north", "south", "east", "west"}) arguments.push_back(folder + "/" + group + ".csv");
  arguments.insert(arguments.end(), {"--subjects", "210,185,240,160", "--salience", ".30", "--permutations", "999"});
  const CalcRun run = RunCalc(arguments);
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  EXPECT_EQ(run.standardOutput, ReadBytes(folder + "/report.txt"));
}

// The rc table as a picture beside the report: each group's rc with its verdict on its colour.
TEST(GroupsCommand, WritesThePictureBesideTheReport) {
  ScratchDirectory scratch;
  const std::string picture = (scratch.path() / "groups.svg").string();
  const CalcRun run = Groups({"--target", "college", "--picture-out", picture, "--format", "json"});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const json report = ParseJson(run);
  const std::string svg = ReadBytes(picture);
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_NE(svg.find(">college (target)</text>"), std::string::npos);
  for (const json& group : report["groups"]) {
    const std::string rc = group["factors"][0]["rc_text"].get<std::string>();
    EXPECT_NE(svg.find(">" + rc + "  "), std::string::npos) << group["label"] << " " << rc;
  }
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// B is A with its rows reversed and turned: every row order of B stays below it.
TEST(CompareWithPermutations, AddsTheChanceTestAfterRotation) {
  ScratchDirectory scratch;
  const std::string a = scratch.Write("a.csv",
                                      ",F1,F2\nv1,.8,.1\nv2,.7,.2\nv3,.1,.9\nv4,.2,.6\nv5,.5,.5\nv6,.6,-.1\nv7,-.2,.7\n");
  // A turned by 30 degrees, rows reversed.
  std::string bText = ",G1,G2\n";
  const double rows[7][2] = {{.8, .1}, {.7, .2}, {.1, .9}, {.2, .6}, {.5, .5}, {.6, -.1}, {-.2, .7}};
  const double c = std::cos(0.5235987755982988);
  const double s = std::sin(0.5235987755982988);
  for (int v = 6; v >= 0; --v) {
    std::ostringstream row;
    row.precision(17);
    row << 'v' << v + 1 << ',' << rows[v][0] * c - rows[v][1] * s << ',' << rows[v][0] * s + rows[v][1] * c << '\n';
    bText += row.str();
  }
  const std::string b = scratch.Write("b.csv", bText);
  const CalcRun run =
      RunCalc({"compare", a, b, "--rotate", "procrustes", "--permutations", "999", "--format", "json"});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const json report = ParseJson(run);
  for (const json& pair : report["matched"]) EXPECT_DOUBLE_EQ(pair["p_permutation"].get<double>(), 1.0 / 1000.0);
  EXPECT_DOUBLE_EQ(report["rotation"]["whole_p_permutation"].get<double>(), 1.0 / 1000.0);
  EXPECT_EQ(report["rotation"]["permutations"], 999);

  const CalcRun csv = RunCalc({"compare", a, b, "--rotate", "procrustes", "--permutations", "999", "--format", "csv"});
  EXPECT_NE(csv.standardOutput.find(",p_permutation\n"), std::string::npos) << csv.standardOutput;
  const CalcRun text = RunCalc({"compare", a, b, "--rotate", "procrustes", "--permutations", "999"});
  EXPECT_NE(text.standardOutput.find("p permuted (whole congruence)      0.001\n"), std::string::npos)
      << text.standardOutput;
  const CalcRun none = RunCalc({"compare", a, b, "--rotate", "procrustes", "--format", "json"});
  EXPECT_FALSE(ParseJson(none)["rotation"].contains("whole_p_permutation")) << "only with permutations";
}

}  // namespace
}  // namespace tandelo::test
