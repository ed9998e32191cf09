// A comparison's request read from the texts of its fields by the rules every front end uses:
// what each text gives, and which field a text that breaks a rule is blamed on, named as the
// command line or a window names it.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <variant>

#include "requests/compare_request.h"
#include "tests/requests/fault_expectations.h"

namespace tandelo::requests {
namespace {

struct Read {
  std::int64_t subjectsA = 0;
  std::int64_t subjectsB = 0;
  double cutoff = 0.0;
  std::uint64_t permutations = 0;
  std::uint64_t seed = 1;
};

struct RequestCase {
  const char* name;
  RequestTexts texts;
  std::variant<Read, Refused> expected;
  friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
};

RequestTexts Texts(const char* subjectsA, const char* subjectsB, const char* cutoff, const char* permutations,
                   const char* seed) {
  return {{"subjectsA", subjectsA}, {"subjectsB", subjectsB}, {"cutoff", cutoff}, {"permutations", permutations},
          {"seed", seed}};
}

class ReadCompareRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(ReadCompareRequestTest, GivesTheSettingsOrBlamesOneField) {
  const RequestCase& c = GetParam();
  for (const Naming naming : {Naming::Flag, Naming::Label}) {
    const auto read = ReadCompareRequest(c.texts, naming);
    if (const auto* expected = std::get_if<Read>(&c.expected)) {
      ASSERT_TRUE(std::holds_alternative<CompareRequest>(read)) << std::get<RequestFault>(read).message;
      const solutions::CompareSettings& settings = std::get<CompareRequest>(read).settings;
      EXPECT_EQ(settings.sizes.subjects1, expected->subjectsA);
      EXPECT_EQ(settings.sizes.subjects2, expected->subjectsB);
      EXPECT_EQ(settings.cutoff, expected->cutoff);
      EXPECT_EQ(settings.permutations, expected->permutations);
      EXPECT_EQ(settings.seed, expected->seed);
      continue;
    }
    const Refused& expected = std::get<Refused>(c.expected);
    ASSERT_TRUE(std::holds_alternative<RequestFault>(read));
    ExpectFault(std::get<RequestFault>(read), CompareOptions(), expected.key, expected.problem, naming);
  }
}

using enum FieldProblem;

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCompareRequestTest,
    testing::Values(
        RequestCase{"AsTyped", Texts("300", "250", ".30", "1000", "42"), Read{300, 250, 0.30, 1000, 42}},
        RequestCase{"BlanksAround", Texts(" 12 ", "\t7", " .5 ", " 0 ", " 9 "), Read{12, 7, 0.5, 0, 9}},
        RequestCase{"BlankSizesPermutationsAndSeed", Texts("", "", ".10", "", ""), Read{0, 0, 0.10, 0, 1}},
        RequestCase{"EveryDefault", {}, Read{0, 0, 0.10, 0, 1}},
        RequestCase{"DecimalCommaNegativeCutoffTakenAsItsSize", Texts("5", "5", "-0,25", "1", "1"), Read{5, 5, 0.25, 1, 1}},
        RequestCase{"LargestOfEach", Texts("9223372036854775807", "0", ".9999", "1000000", "18446744073709551615"),
                    Read{9223372036854775807, 0, 0.9999, kMostPermutations, 18446744073709551615u}},
        RequestCase{"SubjectsWithAPoint", Texts("30.5", "250", ".1", "", ""), Refused{"subjectsA", NotWholeNumber}},
        RequestCase{"NegativeSubjects", Texts("300", "-5", ".1", "", ""), Refused{"subjectsB", Negative}},
        RequestCase{"SubjectsBeyondACount", Texts("300", "9223372036854775808", ".1", "", ""), Refused{"subjectsB", TooLarge}},
        RequestCase{"CutoffLeftEmpty", Texts("300", "250", " ", "", ""), Refused{"cutoff", CutoffMissing}},
        RequestCase{"CutoffInWords", Texts("300", "250", "ten", "", ""), Refused{"cutoff", CutoffNotNumber}},
        RequestCase{"CutoffWithACommaAndAPoint", Texts("300", "250", "0,1.5", "", ""), Refused{"cutoff", CutoffNotNumber}},
        RequestCase{"CutoffOfOne", Texts("300", "250", "1", "", ""), Refused{"cutoff", CutoffOutOfRange}},
        RequestCase{"CutoffBelowMinusOne", Texts("300", "250", "-1.2", "", ""), Refused{"cutoff", CutoffOutOfRange}},
        RequestCase{"NegativePermutations", Texts("", "", ".1", "-5", ""), Refused{"permutations", Negative}},
        RequestCase{"PermutationsBeyondTheLargest", Texts("", "", ".1", "1000001", ""), Refused{"permutations", TooLarge}},
        RequestCase{"PermutationsBeyond64Bits", Texts("", "", ".1", "99999999999999999999", ""),
                    Refused{"permutations", TooLarge}},
        RequestCase{"PermutationsInScientificNotation", Texts("", "", ".1", "1e3", ""),
                    Refused{"permutations", NotWholeNumber}},
        RequestCase{"SeedWithASign", Texts("", "", ".1", "", "+3"), Refused{"seed", NotWholeNumber}},
        RequestCase{"NegativeSeed", Texts("", "", ".1", "", "-1"), Refused{"seed", Negative}},
        RequestCase{"SeedBeyond64Bits", Texts("", "", ".1", "", "18446744073709551616"), Refused{"seed", TooLarge}},
        RequestCase{"FirstFaultInFieldOrder", Texts("x", "", "1", "-5", "y"), Refused{"subjectsA", NotWholeNumber}},
        RequestCase{"UnknownRotation", {{"rotation", "varimax"}}, Refused{"rotation", UnknownChoice}},
        RequestCase{"UnknownFormat", {{"format", "xml"}}, Refused{"format", UnknownChoice}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every choice row reads each of its keys into the value the list gives it, and the list
// shown is the one read: no index has to follow another list's order.
TEST(ReadCompareRequest, ReadsEveryChoiceByItsKey) {
  for (const auto& choice : Rotations()) {
    const auto read = ReadCompareRequest({{"rotation", std::string(choice.text.key)}}, Naming::Label);
    ASSERT_TRUE(std::holds_alternative<CompareRequest>(read));
    EXPECT_EQ(std::get<CompareRequest>(read).method.rotation, choice.value);
  }
  for (const auto& choice : Matrices()) {
    const auto read = ReadCompareRequest({{"matrix", std::string(choice.text.key)}}, Naming::Label);
    EXPECT_EQ(std::get<CompareRequest>(read).method.matrix, choice.value);
  }
  for (const auto& choice : Layouts()) {
    const auto read = ReadCompareRequest({{"layout", std::string(choice.text.key)}}, Naming::Flag);
    EXPECT_EQ(std::get<CompareRequest>(read).layout, choice.value);
  }
  for (const auto& choice : ReportFormats()) {
    const auto read = ReadCompareRequest({{"format", std::string(choice.text.key)}}, Naming::Flag);
    EXPECT_EQ(std::get<CompareRequest>(read).format, choice.value);
  }
  const auto* rotation = FindRow(CompareOptions(), "rotation");
  ASSERT_NE(rotation, nullptr);
  EXPECT_EQ(rotation->choices.size(), Rotations().size());
}

// The rows describe each option once: keys and flags differ, every row can read its default.
TEST(CompareOptions, DescribeEachOptionOnce) {
  std::set<std::string_view> keys;
  std::set<std::string_view> flags;
  for (const auto& row : CompareOptions()) {
    EXPECT_TRUE(keys.insert(row.key).second) << row.key;
    EXPECT_TRUE(flags.insert(row.flag).second) << row.flag;
    EXPECT_TRUE(row.flag.starts_with("--")) << row.flag;
    EXPECT_FALSE(row.label.empty()) << row.key;
    EXPECT_FALSE(row.help.empty()) << row.key;
  }
  EXPECT_TRUE(std::holds_alternative<CompareRequest>(ReadCompareRequest({}, Naming::Flag)));
}

// The oblique rotation's starts and limits, its seed the comparison's.
TEST(ReadCompareRequest, TakesTheObliqueRotationsStartsAndLimits) {
  const auto read = ReadCompareRequest(
      {{"starts", "5"}, {"rotationTolerance", "1e-5"}, {"maxIterations", "1000"}, {"seed", "42"}}, Naming::Flag);
  ASSERT_TRUE(std::holds_alternative<CompareRequest>(read)) << std::get<RequestFault>(read).message;
  const solutions::RotationSettings& target = std::get<CompareRequest>(read).method.target;
  EXPECT_EQ(target.randomStarts, 5u);
  EXPECT_EQ(target.tolerance, 1e-5);
  EXPECT_EQ(target.maxIterations, 1000u);
  EXPECT_EQ(target.seed, 42u);
  const auto defaults = std::get<CompareRequest>(ReadCompareRequest({}, Naming::Flag)).method.target;
  EXPECT_EQ(defaults.randomStarts, solutions::kDefaultRandomStarts);
  EXPECT_EQ(defaults.tolerance, solutions::kDefaultRotationTolerance);
  EXPECT_EQ(defaults.maxIterations, solutions::kDefaultMaxIterations);

  const struct {
    const char* key;
    const char* text;
    FieldProblem problem;
  } refusals[] = {{"starts", "100001", FieldProblem::TooLarge},
                  {"rotationTolerance", "0", FieldProblem::NumberOutOfRange},
                  {"maxIterations", "0", FieldProblem::TooSmall}};
  for (const auto& refusal : refusals) {
    for (const Naming naming : {Naming::Flag, Naming::Label}) {
      const auto refused = ReadCompareRequest({{refusal.key, refusal.text}}, naming);
      ASSERT_TRUE(std::holds_alternative<RequestFault>(refused)) << refusal.key;
      ExpectFault(std::get<RequestFault>(refused), CompareOptions(), refusal.key, refusal.problem, naming);
    }
  }
}

TEST(ReadCompareRequest, FlagsAreOnOnlyWhenSet) {
  const auto set = ReadCompareRequest({{"sameVariables", "true"}}, Naming::Flag);
  EXPECT_EQ(std::get<CompareRequest>(set).overlap, solutions::VariableOverlap::kSameVariablesOnly);
  const auto unset = ReadCompareRequest({}, Naming::Flag);
  EXPECT_EQ(std::get<CompareRequest>(unset).overlap, solutions::VariableOverlap::kCommonVariables);
}

}  // namespace
}  // namespace tandelo::requests
