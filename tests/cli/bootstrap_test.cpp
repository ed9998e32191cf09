// compare --data and groups --data with --bootstrap seen from outside: the intervals in every
// report, the same bytes on one thread and two, the rows each replicate drew, and the options
// refused where they have no use.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/calc_runner.h"
#include "tests/cli/json_output.h"

namespace tandelo::test {
namespace {

using nlohmann::json;

const std::string kSurveyData = std::string(TANDELO_EFA_DATA) + "/survey.csv";

std::vector<std::string> BootstrapCompare(std::vector<std::string> more) {
  std::vector<std::string> arguments = {"compare", "--data", kSurveyData, "--variables", "v1-v6", "--group-by",
                                        "sex", "--factors", "2", "--rotate", "oblique-target", "--bootstrap", "8"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

std::vector<std::string> BootstrapGroupsCommand(std::vector<std::string> more) {
  std::vector<std::string> arguments = {"groups", "--data", kSurveyData, "--variables", "v1-v6", "--group-by",
                                        "site", "--factors", "2", "--bootstrap", "8"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(BootstrapOption, JsonGivesEachGroupsIntervalsAndVerdicts) {
  const CalcRun run = RunCalc(BootstrapCompare({"--format", "json", "--level", ".9"}));
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  const json bootstrap = ParseJson(run)["bootstrap"];
  EXPECT_EQ(bootstrap["replicates"], 8);
  EXPECT_EQ(bootstrap["level"], 0.9);
  EXPECT_EQ(bootstrap["parametric"], false);
  EXPECT_NE(bootstrap["quantile"].get<std::string>().find("quantile type 7"), std::string::npos);
  ASSERT_EQ(bootstrap["groups"].size(), 2u);
  EXPECT_EQ(bootstrap["groups"][0]["group"], "1");
  EXPECT_EQ(bootstrap["groups"][0]["target"], "2");
  EXPECT_EQ(bootstrap["groups"][1]["target"], "1");
  for (const json& group : bootstrap["groups"]) {
    EXPECT_EQ(group["used"].get<int>() + group["failed"].get<int>(), 8);
    ASSERT_EQ(group["factors"].size(), 2u);
    for (const json& factor : group["factors"]) {
      EXPECT_LE(factor["rc_low"].get<double>(), factor["rc_high"].get<double>());
      EXPECT_TRUE(factor["verdict_low"].is_string());
    }
    EXPECT_TRUE(group["whole"]["rc"].is_number());
    EXPECT_EQ(group["variables"].size(), 6u);
    EXPECT_EQ(group["loadings"].size(), 12u);
    EXPECT_EQ(group["failed_by"].size(), 4u);
  }
}

TEST(BootstrapOption, EveryFormatOnOneThreadAndTwoGivesTheSameBytes) {
  for (const std::string format : {"text", "csv", "json"}) {
    for (const bool groups : {false, true}) {
      SCOPED_TRACE(format + (groups ? " groups" : " compare"));
      const auto run = [&](const std::string& threads) {
        return RunCalc(groups ? BootstrapGroupsCommand({"--format", format, "--threads", threads})
                              : BootstrapCompare({"--format", format, "--threads", threads}));
      };
      const CalcRun one = run("1");
      const CalcRun two = run("2");
      ASSERT_EQ(one.exitStatus, kCompared) << one.standardError;
      EXPECT_EQ(one.standardOutput, two.standardOutput);
      EXPECT_NE(one.standardOutput.find(format == "text" ? "Bootstrap: 8 replicates" : "bootstrap"), std::string::npos);
    }
  }
}

TEST(BootstrapOption, TableForAPaperGivesEachPairsIntervalOfRc) {
  const CalcRun run = RunCalc(BootstrapCompare({"--format", "markdown"}));
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  EXPECT_NE(run.standardOutput.find("| *rc* 95% CI | \\["), std::string::npos) << run.standardOutput;
  EXPECT_NE(run.standardOutput.find("bootstrap replicates of B's cases"), std::string::npos);
}

TEST(BootstrapOption, RowsFileHoldsEachReplicatesDrawnRows) {
  const ScratchDirectory scratch;
  const std::string rows = (scratch.path() / "rows.csv").string();
  const CalcRun run = RunCalc(BootstrapGroupsCommand({"--bootstrap-rows", rows}));
  ASSERT_EQ(run.exitStatus, kCompared) << run.standardError;
  std::istringstream lines(ReadBytes(rows));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "group,replicate,rows");
  std::size_t count = 0;
  for (; std::getline(lines, line); ++count) {
    const std::string group = line.substr(0, line.find(','));
    EXPECT_TRUE(group == "east" || group == "north" || group == "south") << line;
    std::istringstream numbers(line.substr(line.rfind(',') + 1));
    std::size_t drawn = 0;
    for (int row = 0; numbers >> row; ++drawn) EXPECT_TRUE(row >= 1 && row <= 240) << row;
    EXPECT_GT(drawn, 60u);
  }
  EXPECT_EQ(count, 3u * 8u);
}

TEST(BootstrapOption, RefusedWhereItHasNoUse) {
  const std::string loadings = std::string(TANDELO_FOUR_GROUPS) + "/north.csv";
  struct Case {
    std::vector<std::string> arguments;
    const char* told;
  };
  const std::vector<Case> cases = {
      {{"compare", loadings, loadings, "--bootstrap", "5", "--rotate", "procrustes"}, "give --data"},
      {{"groups", loadings, loadings, "--bootstrap", "5"}, "give --data"},
      {{"compare", "--data", kSurveyData, "--variables", "v1-v6", "--group-by", "sex", "--factors", "2", "--bootstrap",
        "5"},
       "--rotate procrustes or --rotate oblique-target"},
      {{"compare", "--data", kSurveyData, "--variables", "v1-v6", "--group-by", "sex", "--factors", "2", "--rotate",
        "procrustes", "--level", ".9"},
       "--level: belongs to the bootstrap"},
      {BootstrapCompare({"--level", "1"}), "--level: '1' is not below 1"},
      {BootstrapCompare({"--bootstrap", "100001"}), "--bootstrap"},
      {BootstrapCompare({"--bootstrap-rows", "-"}), "--bootstrap-rows: standard output"},
      {BootstrapCompare({"--bootstrap-rows", kSurveyData}), "is an input file"},
  };
  for (const Case& refused : cases) {
    const CalcRun run = RunCalc(refused.arguments);
    EXPECT_EQ(run.exitStatus, kUsageError) << refused.told << ": " << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_NE(run.standardError.find(refused.told), std::string::npos) << run.standardError;
  }
}

}  // namespace
}  // namespace tandelo::test
