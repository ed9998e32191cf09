// A rotation's request read from the texts of its fields: what each text gives, which field a
// text that breaks a rule is blamed on, and the fields refused for what the rest of the
// request says (a target criterion without a target, orthogonal asked of a criterion that
// has one form only).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <variant>

#include "requests/rotate_request.h"
#include "tests/requests/fault_expectations.h"

namespace tandelo::requests {
namespace {

using solutions::NamedCriterion;

// The defaults stand for what a request without texts must give, so a case names just the members
// its texts change. Designated initializers must follow the order of declaration, so moving a
// member here means moving it in the cases too.
struct RotateRead {
  NamedCriterion criterion = NamedCriterion::Oblimin;
  double gamma = 0.0;
  double delta = 0.01;
  double power = 4.0;
  bool orthogonal = false;
  bool normalize = false;
  std::size_t starts = 30;
  double tolerance = 1e-10;
  std::size_t maxIterations = 10000;
  std::uint64_t seed = 1;
  unsigned threads = 0;
  std::string target;
};

// The alternative held in `expected` decides the check: a RotateRead asks for a request, a Refused
// for a fault. googletest finds PrintTo by argument-dependent lookup and prints the case's name in
// place of its raw bytes.
struct RotateRequestCase {
  const char* name;
  RequestTexts texts;
  std::variant<RotateRead, Refused> expected;
  friend void PrintTo(const RotateRequestCase& c, std::ostream* os) { *os << c.name; }
};

class ReadRotateRequestTest : public testing::TestWithParam<RotateRequestCase> {};

// Gives each case's texts to the reader and compares either the whole request or the one fault. A
// request is compared member by member, so a text that changed a setting it does not belong to
// fails here as well.
TEST_P(ReadRotateRequestTest, GivesTheRequestOrBlamesOneField) {
  const RotateRequestCase& c = GetParam();
  // Each case is read under both namings, since the naming may change the wording of a fault but
  // neither the values read nor the field blamed.
  for (const Naming naming : {Naming::Flag, Naming::Label}) {
    const auto read = ReadRotateRequest(c.texts, naming);
    if (const auto* expected = std::get_if<RotateRead>(&c.expected)) {
      // The streamed message is evaluated only when the assertion fails. In the passing case
      // `read` holds no RequestFault, and std::get would throw.
      ASSERT_TRUE(std::holds_alternative<RotateRequest>(read)) << std::get<RequestFault>(read).message;
      const RotateRequest& request = std::get<RotateRequest>(read);
      const solutions::SolutionRotationRequest& rotation = request.rotation;
      EXPECT_EQ(rotation.criterion, expected->criterion);
      // Exact equality is meant for the doubles: \"-.5\" must become the very number the literal
      // -0.5 gives, and \" 0,05 \" with its blanks and decimal comma the same number as 0.05.
      EXPECT_EQ(rotation.gamma, expected->gamma);
      EXPECT_EQ(rotation.delta, expected->delta);
      EXPECT_EQ(rotation.power, expected->power);
      EXPECT_EQ(rotation.orthogonal, expected->orthogonal);
      EXPECT_EQ(rotation.settings.normalize, expected->normalize);
      EXPECT_EQ(rotation.settings.randomStarts, expected->starts);
      EXPECT_EQ(rotation.settings.tolerance, expected->tolerance);
      EXPECT_EQ(rotation.settings.maxIterations, expected->maxIterations);
      EXPECT_EQ(rotation.settings.seed, expected->seed);
      EXPECT_EQ(rotation.settings.threads, expected->threads);
      EXPECT_EQ(request.target, expected->target);
      // Reading the request gives the target's name only, with the blanks around it removed: \"
      // hypothesis.csv \" becomes \"hypothesis.csv\". The matrix inside the rotation stays unset
      // until someone has read that file.
      EXPECT_FALSE(rotation.target) << "the front end reads the target";
      continue;
    }
    // Reached only when the case expects a refusal, because the branch above ends in `continue`.
    // Without that, std::get would throw here for each case that expects a request.
    const Refused& expected = std::get<Refused>(c.expected);
    ASSERT_TRUE(std::holds_alternative<RequestFault>(read));
    ExpectFault(std::get<RequestFault>(read), RotateOptions(), expected.key, expected.problem, naming);
  }
}

using enum FieldProblem;

// The cases sit on both sides of a limit where there is one: 100000 starts are read and 100001 are
// TooLarge; 1 iteration is read, 0 is TooSmall and 1000001 TooLarge. A number too big for a
// double, 1e999, counts as NotANumber and not as out of range. A target of blanks counts as none
// given, so it is Missing under the target criterion. The names become parts of test names, so
// they must be unique and hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadRotateRequestTest,
    testing::Values(
        // The engine's own defaults, every one.
        RotateRequestCase{"EveryDefault", {}, RotateRead{}},
        RotateRequestCase{"GeominAsTyped",
                          {{"criterion", "geomin"}, {"delta", " 0,05 "}, {"orthogonal", "true"}, {"normalize", "true"},
                     {"starts", "100000"}, {"rotationTolerance", "1e-8"}, {"maxIterations", "1"}, {"seed", "7"},
                     {"threads", "2"}},
                          RotateRead{.criterion = NamedCriterion::Geomin, .delta = 0.05, .orthogonal = true, .normalize = true,
                               .starts = 100000, .tolerance = 1e-8, .maxIterations = 1, .seed = 7, .threads = 2}},
        RotateRequestCase{"NegativeGammaNoStarts", {{"gamma", "-.5"}, {"starts", "0"}},
                          RotateRead{.gamma = -0.5, .starts = 0}},
        RotateRequestCase{"PromaxOfPowerOne", {{"criterion", "promax"}, {"power", "1"}},
                          RotateRead{.criterion = NamedCriterion::Promax, .power = 1.0}},
        RotateRequestCase{"PartialTargetOrthogonal",
                          {{"criterion", "partial-target"}, {"target", " hypothesis.csv "}, {"orthogonal", "true"}},
                          RotateRead{.criterion = NamedCriterion::PartialTarget, .orthogonal = true, .target = "hypothesis.csv"}},
        RotateRequestCase{"UnknownCriterion", {{"criterion", "equamax"}}, Refused{"criterion", UnknownChoice}},
        RotateRequestCase{"GammaInWords", {{"gamma", "half"}}, Refused{"gamma", NotANumber}},
        RotateRequestCase{"DeltaOfZero", {{"delta", "0"}}, Refused{"delta", NumberOutOfRange}},
        RotateRequestCase{"PowerBelowOne", {{"power", ".5"}}, Refused{"power", NumberOutOfRange}},
        RotateRequestCase{"StartsBeyondTheMost", {{"starts", "100001"}}, Refused{"starts", TooLarge}},
        RotateRequestCase{"NegativeStarts", {{"starts", "-3"}}, Refused{"starts", Negative}},
        RotateRequestCase{"ToleranceOfZero", {{"rotationTolerance", "0"}}, Refused{"rotationTolerance", NumberOutOfRange}},
        RotateRequestCase{"NegativeTolerance", {{"rotationTolerance", "-1e-10"}},
                          Refused{"rotationTolerance", NumberOutOfRange}},
        RotateRequestCase{"InfiniteTolerance", {{"rotationTolerance", "1e999"}}, Refused{"rotationTolerance", NotANumber}},
        RotateRequestCase{"NoIterations", {{"maxIterations", "0"}}, Refused{"maxIterations", TooSmall}},
        RotateRequestCase{"IterationsLeftBlank", {{"maxIterations", " "}}, Refused{"maxIterations", TooSmall}},
        RotateRequestCase{"IterationsBeyondTheMost", {{"maxIterations", "1000001"}}, Refused{"maxIterations", TooLarge}},
        RotateRequestCase{"SeedWithAPoint", {{"seed", "1.5"}}, Refused{"seed", NotWholeNumber}},
        RotateRequestCase{"UnknownFormat", {{"format", "xml"}}, Refused{"format", UnknownChoice}},
        RotateRequestCase{"TargetCriterionWithoutTarget", {{"criterion", "target"}, {"target", "  "}},
                          Refused{"target", Missing}},
        RotateRequestCase{"TargetGivenToVarimax", {{"criterion", "varimax"}, {"target", "t.csv"}},
                          Refused{"target", NotApplicable}},
        RotateRequestCase{"OrthogonalOblimin", {{"orthogonal", "true"}}, Refused{"orthogonal", NotApplicable}},
        RotateRequestCase{"OrthogonalPromax", {{"criterion", "promax"}, {"orthogonal", "true"}},
                          Refused{"orthogonal", NotApplicable}},
        RotateRequestCase{"OrthogonalVarimax", {{"criterion", "varimax"}, {"orthogonal", "true"}},
                          Refused{"orthogonal", NotApplicable}},
        // A text that breaks its own rule is found before what the fields say together.
        RotateRequestCase{"OwnRuleFirst", {{"criterion", "target"}, {"orthogonal", "true"}, {"seed", "x"}},
                          Refused{"seed", NotWholeNumber}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the fields say together is told with the criterion as the front end names it.
TEST(ReadRotateRequest, NamesTheCriterionAsTheFrontEndDoes) {
  // Quartimin has an oblique form only, so \"orthogonal\" clashes with it. The two readings differ
  // in every name they use: flag and keys in one, label and display names in the other, including
  // the list of criteria that would have been accepted.
  const RequestTexts texts = {{"criterion", "quartimin"}, {"orthogonal", "true"}};
  EXPECT_EQ(std::get<RequestFault>(ReadRotateRequest(texts, Naming::Flag)).message,
            "--orthogonal: quartimin is always oblique; only geomin, target or partial-target may be either");
  EXPECT_EQ(std::get<RequestFault>(ReadRotateRequest(texts, Naming::Label)).message,
            "Orthogonal: Quartimin is always oblique; only Geomin, Toward a target or Toward a partially specified "
            "target may be either");
  EXPECT_EQ(std::get<RequestFault>(ReadRotateRequest({{"criterion", "varimax"}, {"target", "t.csv"}}, Naming::Flag))
                .message,
            "--target: varimax rotates toward no target; give one only with target or partial-target");
}

// Every criterion is read by its key, and only the two target criteria take a target.
TEST(ReadRotateRequest, ReadsEveryCriterionByItsKey) {
  // Walks the table of criteria itself, so a criterion added there is tested without a change
  // here, as long as its key alone, or its key with a target, makes a whole request.
  for (const auto& choice : Criteria()) {
    const std::string key(choice.text.key);
    RequestTexts texts = {{"criterion", key}};
    // A target has to be given exactly where it is taken: left out it would be refused as Missing,
    // and given to another criterion as NotApplicable. Either would hide whether the key was
    // understood.
    if (TakesTarget(choice.value)) texts["target"] = "t.csv";
    const auto read = ReadRotateRequest(texts, Naming::Flag);
    ASSERT_TRUE(std::holds_alternative<RotateRequest>(read)) << key << ": " << std::get<RequestFault>(read).message;
    EXPECT_EQ(std::get<RotateRequest>(read).rotation.criterion, choice.value) << key;
    // States the two keys by hand, because the line that adds the target trusts TakesTarget and
    // could not notice a wrong answer from it.
    EXPECT_EQ(TakesTarget(choice.value), key == "target" || key == "partial-target") << key;
  }
  // The option's row must offer as many choices as there are criteria; otherwise a criterion could
  // be readable and yet absent from what the row offers.
  EXPECT_EQ(FindRow(RotateOptions(), "criterion")->choices.size(), Criteria().size());
}

// The rows describe each option once, every one with a flag, a label and help.
TEST(RotateOptions, DescribeEachOptionOnce) {
  std::set<std::string_view> keys;
  std::set<std::string_view> flags;
  for (const auto& row : RotateOptions()) {
    // insert reports false in `second` when the key is already there, so a repeated key fails at
    // its second row and is named. Flags are checked apart, since two rows with different keys
    // could still share one.
    EXPECT_TRUE(keys.insert(row.key).second) << row.key;
    EXPECT_TRUE(flags.insert(row.flag).second) << row.flag;
    EXPECT_TRUE(row.flag.starts_with("--")) << row.flag;
    EXPECT_FALSE(row.label.empty()) << row.key;
    EXPECT_FALSE(row.help.empty()) << row.key;
  }
}

}  // namespace
}  // namespace tandelo::requests
