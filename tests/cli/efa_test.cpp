// tandelo-calc efa, parallel, compare --data and groups --data seen from outside: each group
// of a data file factored with its cases counted, solutions written as files that compare
// reads back to the same report, the same figures on any number of threads, and every fault
// of the data ending with status 2 before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/calc_runner.h"
#include "tests/cli/json_output.h"

namespace tandelo::test {
namespace {

using nlohmann::json;

const std::string kSurvey = std::string(TANDELO_EFA_DATA) + "/survey.csv";

std::vector<std::string> Efa(std::vector<std::string> more) {
  std::vector<std::string> arguments = {"efa", kSurvey, "--variables", "v1-v6", "--factors", "2"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(EfaCommand, FactorsEachGroupWithItsCompleteCases) {
  const CalcRun run = RunCalc(Efa({"--group-by", "sex", "--format", "json"}));
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const json report = ParseJson(run);
  EXPECT_EQ(report["method"], "minres");
  EXPECT_EQ(report["rotation"], "oblimin");
  ASSERT_EQ(report["groups"].size(), 2u);
  // Case 6 (group 2) misses v3 and case 18 (group 2) misses v5: listwise, group 2 loses both.
  EXPECT_EQ(report["groups"][0]["label"], "1");
  EXPECT_EQ(report["groups"][0]["n"], 120);
  EXPECT_EQ(report["groups"][1]["n"], 118);
  for (const json& group : report["groups"]) {
    EXPECT_EQ(group["factors"], json::array({"MR1", "MR2"}));
    ASSERT_EQ(group["loadings"].size(), 6u);
    // v1-v3 on one factor, v4-v6 on the other.
    const std::size_t first = std::fabs(group["loadings"][0][0].get<double>()) > 0.4 ? 0 : 1;
    for (std::size_t v = 0; v < 6; ++v) {
      EXPECT_GT(std::fabs(group["loadings"][v][v < 3 ? first : 1 - first].get<double>()), 0.4) << v;
      const double h2 = group["communalities"][v].get<double>();
      EXPECT_NEAR(h2 + group["uniquenesses"][v].get<double>(), 1.0, 1e-12);
    }
    EXPECT_EQ(group["phi"][0][0], 1.0);
    EXPECT_EQ(group["rotation"]["starts"], 31);
    EXPECT_TRUE(group["fit"].contains("rmsea_high"));
    EXPECT_EQ(group["fit"]["df"], 4.0);
  }
}

TEST(EfaCommand, PairwiseCountsTheCasesOfEachCorrelation) {
  const CalcRun run = RunCalc(Efa({"--group-by", "sex", "--groups", "2", "--missing", "pairwise", "--format", "json"}));
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const json group = ParseJson(run)["groups"][0];
  EXPECT_EQ(group["n"], 120);
  EXPECT_EQ(group["fewest_pair_cases"], 118);  // v3 with v5
  EXPECT_EQ(group["most_pair_cases"], 120);
}

TEST(EfaCommand, SolutionsWrittenAsFilesCompareAsTheDataDoes) {
  const ScratchDirectory scratch;
  const std::string folder = (scratch.path() / "fits").string();
  ASSERT_EQ(RunCalc(Efa({"--group-by", "sex", "--solutions-out", folder})).exitStatus, kCompared);
  const CalcRun fromFiles = RunCalc({"compare", folder + "/1.csv", folder + "/2.csv", "--phi1", folder + "/1-phi.csv",
                                     "--phi2", folder + "/2-phi.csv", "--subjects1", "120", "--subjects2", "118",
                                     "--format", "json"});
  const CalcRun fromData = RunCalc({"compare", "--data", kSurvey, "--variables", "v1-v6", "--group-by", "sex",
                                    "--factors", "2", "--format", "json"});
  ASSERT_EQ(fromData.exitStatus, kCompared) << fromData.standardError;
  json a = ParseJson(fromFiles);
  json b = ParseJson(fromData);
  // Only the names of the inputs differ.
  for (json* report : {&a, &b}) {
    for (const char* key : {"a", "b", "read_a", "read_b"}) report->erase(key);
  }
  EXPECT_EQ(a, b);
}

TEST(EfaCommand, GroupsFromDataTakeTheGroupsLabelsAndCases) {
  const CalcRun run = RunCalc({"groups", "--data", kSurvey, "--variables", "v1-v6", "--group-by", "site", "--factors",
                               "2", "--format", "json"});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const json report = ParseJson(run);
  ASSERT_EQ(report["groups"].size(), 3u);
  EXPECT_EQ(report["groups"][0]["label"], "east");
  EXPECT_EQ(report["groups"][0]["subjects"], 78);  // cases 6 and 18 miss a value
}

TEST(ParallelCommand, SameFiguresOnOneThreadAndTwo) {
  const std::vector<std::string> base = {"parallel", kSurvey, "--variables", "v1-v6", "--format", "json",
                                         "--simulations", "30"};
  std::vector<std::string> one = base;
  one.insert(one.end(), {"--threads", "1"});
  std::vector<std::string> two = base;
  two.insert(two.end(), {"--threads", "2"});
  const CalcRun first = RunCalc(one);
  ASSERT_EQ(first.exitStatus, kCompared) << first.standardError;
  EXPECT_EQ(first.standardOutput, RunCalc(two).standardOutput);
  const json group = ParseJson(first)["groups"][0];
  EXPECT_EQ(group["n"], 238);
  EXPECT_EQ(group["suggested_factors"], 2);
}

struct DataFault {
  const char* name;
  std::string data;                // empty: the survey
  std::vector<std::string> options;
  const char* told;                // part of the message on standard error
};

TEST(EfaCommand, FaultsOfTheDataEndWithStatus2AndNothingWritten) {
  const std::string constant = "a,b,c,d\n1,2,5,1\n2,1,5,3\n3,3,5,2\n4,5,5,4\n5,4,5,6\n6,6,5,5\n";
  const std::string fewCases = "g,a,b,c,d\n1,1,2,3,4\n1,2,1,4,3\n1,3,4,1,2\n2,1,2,3,4\n2,2,1,4,3\n2,3,4,1,2\n";
  const std::string oneGroup = "g,a,b,c,d\n1,1,2,3,4\n1,2,1,4,3\n1,3,4,1,2\n1,4,3,2,2\n1,5,5,5,1\n1,2,3,3,5\n";
  const DataFault faults[] = {
      {"text column", "", {"--variables", "v1,site"}, "site"},
      {"constant column", constant, {"--variables", "a-d"}, "'c'"},
      {"fewer cases than variables", fewCases, {"--group-by", "g"}, "group '1'"},
      {"grouping column with one value", oneGroup, {"--group-by", "g"}, "'g'"},
      {"too many factors", "", {"--variables", "v1-v6", "--factors", "4"}, "survey.csv: 4 factors of 6 variables leave"},
      {"unknown group", "", {"--variables", "v1-v6", "--group-by", "sex", "--groups", "3"}, "'3'"},
      {"unknown column", "", {"--variables", "v1-v9"}, "v9"},
  };
  const ScratchDirectory scratch;
  for (const DataFault& fault : faults) {
    const std::string path = fault.data.empty() ? kSurvey : scratch.Write("data.csv", fault.data);
    std::vector<std::string> arguments = {"efa", path};
    arguments.insert(arguments.end(), fault.options.begin(), fault.options.end());
    if (std::find(arguments.begin(), arguments.end(), "--factors") == arguments.end()) {
      arguments.insert(arguments.end(), {"--factors", "1"});
    }
    const CalcRun run = RunCalc(arguments);
    EXPECT_EQ(run.exitStatus, kUsageError) << fault.name << ": " << run.standardError;
    EXPECT_EQ(run.standardOutput, "") << fault.name;
    EXPECT_NE(run.standardError.find(fault.told), std::string::npos) << fault.name << ": " << run.standardError;
  }
}

// Four variables, the last the sum of two others: smoothed, one factor, and an RMSEA whose
// upper bound is beyond where it is looked for, which the text gives as NA as psych prints it.
TEST(EfaCommand, AFigureNotFoundIsNAInTheText) {
  const ScratchDirectory scratch;
  const std::string path = scratch.Write(
      "dependent.csv", "a,b,c,d\n1,2,3,3\n2,4,1,6\n3,1,2,4\n4,8,5,12\n5,1,4,6\n1,2,2,3\n6,5,4,11\n2,2,2,4\n");
  const CalcRun run = RunCalc({"efa", path, "--factors", "1"});
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  EXPECT_NE(run.standardOutput.find("were smoothed"), std::string::npos) << run.standardOutput;
  EXPECT_NE(run.standardOutput.find(" to NA; TLI"), std::string::npos) << run.standardOutput;
  EXPECT_EQ(run.standardOutput.find("nan"), std::string::npos) << run.standardOutput;
}

TEST(EfaCommand, OptionsAtFaultAreNamed) {
  struct Case {
    std::vector<std::string> arguments;
    const char* told;
  };
  const Case cases[] = {
      {{"efa", kSurvey}, "--factors"},
      {{"efa", kSurvey, "--factors", "2", "--method", "uls"}, "--method"},
      {{"compare", "--data", kSurvey, "--factors", "2"}, "--group-by"},
      {{"compare", "--data", kSurvey, "--variables", "v1-v6", "--group-by", "site", "--factors", "2"}, "two groups"},
      {{"compare", kSurvey, kSurvey, "--factors", "2"}, "--factors belongs to --data"},
      {{"groups", "--data", kSurvey, "--variables", "v1-v6", "--group-by", "site"}, "--factors"},
  };
  for (const Case& test : cases) {
    const CalcRun run = RunCalc(test.arguments);
    EXPECT_EQ(run.exitStatus, kUsageError) << test.told << ": " << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_NE(run.standardError.find(test.told), std::string::npos) << run.standardError;
  }
}

}  // namespace
}  // namespace tandelo::test
