// The settings of a comparison read from text by the rules both front ends use: what each
// text gives, and which field a text that breaks a rule is blamed on.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "solutions/settings_texts.h"

namespace tandelo::solutions {
namespace {

// Passes rows of typed texts to ReadCompareSettings and checks which alternative comes back, the
// settings or a single fault. Each SettingsCase holds either a Read or a Refused, and that choice
// decides which half of the test body runs. The short names here stand for the labels a front end
// gives its fields, and a fault's message must begin with the label of the field it blames.
constexpr SettingsNames kNames{"SA", "SB", "C", "P", "S"};

// The values expected from texts that are accepted. A seed left blank is read as 1, the other
// whole numbers as 0.
struct Read {
  std::int64_t subjectsA = 0;
  std::int64_t subjectsB = 0;
  double cutoff = 0.0;
  std::uint64_t permutations = 0;
  std::uint64_t seed = 1;
};

// The field blamed and the reason. The wording of the message is left open apart from its
// beginning and its being one line.
struct Refused {
  SettingsField field;
  SettingsProblem problem;
};

// The texts stand in the order subjects of A, subjects of B, cutoff, permutations, seed; those
// left out keep the defaults of SettingsTexts.
struct SettingsCase {
  const char* name;
  SettingsTexts texts;
  std::variant<Read, Refused> expected;
  friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

class ReadCompareSettingsTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(ReadCompareSettingsTest, GivesTheSettingsOrBlamesOneField) {
  const SettingsCase& c = GetParam();
  const auto read = ReadCompareSettings(c.texts, kNames);
  if (const auto* expected = std::get_if<Read>(&c.expected)) {
    // The message is evaluated only when the assertion fails, and then read does hold a fault, so
    // std::get does not throw.
    ASSERT_TRUE(std::holds_alternative<CompareSettings>(read)) << std::get<SettingsFault>(read).message;
    const CompareSettings& settings = std::get<CompareSettings>(read);
    EXPECT_EQ(settings.sizes.subjects1, expected->subjectsA);
    EXPECT_EQ(settings.sizes.subjects2, expected->subjectsB);
    // Exact equality holds when the text and the literal are both rounded to the nearest double.
    EXPECT_EQ(settings.cutoff, expected->cutoff);
    EXPECT_EQ(settings.permutations, expected->permutations);
    EXPECT_EQ(settings.seed, expected->seed);
    return;
  }
  const Refused& expected = std::get<Refused>(c.expected);
  ASSERT_TRUE(std::holds_alternative<SettingsFault>(read));
  const SettingsFault& fault = std::get<SettingsFault>(read);
  EXPECT_EQ(fault.field, expected.field);
  EXPECT_EQ(fault.problem, expected.problem);
  // One line, beginning with the name the front end gave the field.
  const std::string_view names[] = {kNames.subjectsA, kNames.subjectsB, kNames.cutoff, kNames.permutations,
                                    kNames.seed};
  // The field's number picks its label, so the array above must keep the order of SettingsField.
  EXPECT_TRUE(fault.message.starts_with(std::string(names[static_cast<int>(expected.field)]) + ": ")) << fault.message;
  EXPECT_EQ(fault.message.find('\n'), std::string::npos) << fault.message;
}

using enum SettingsField;
using enum SettingsProblem;

// The limits are tried from both sides: 9223372036854775807 subjects are accepted and one more is
// too large, as with 1000000 permutations and the largest 64-bit seed. A cutoff loses its sign
// before its range is checked, so -0,25 gives .25 while -1.2 is refused. A cutoff never given
// takes .10, but one typed as a blank is missing. In the last case four fields are wrong, and only
// the first is blamed.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCompareSettingsTest,
    testing::Values(
        SettingsCase{"AsTyped", {"300", "250", ".30", "1000", "42"}, Read{300, 250, 0.30, 1000, 42}},
        SettingsCase{"BlanksAround", {" 12 ", "\t7", " .5 ", " 0 ", " 9 "}, Read{12, 7, 0.5, 0, 9}},
        SettingsCase{"BlankSizesPermutationsAndSeed", {"", "", ".10", "", ""}, Read{0, 0, 0.10, 0, 1}},
        SettingsCase{"DefaultCutoff", {}, Read{0, 0, 0.10, 0, 1}},
        SettingsCase{"DecimalCommaNegativeCutoffTakenAsItsSize", {"5", "5", "-0,25", "1", "1"}, Read{5, 5, 0.25, 1, 1}},
        SettingsCase{"LargestOfEach",
                     {"9223372036854775807", "0", ".9999", "1000000", "18446744073709551615"},
                     Read{9223372036854775807, 0, 0.9999, kMostPermutations, 18446744073709551615u}},
        SettingsCase{"SubjectsWithAPoint", {"30.5", "250", ".1", "", ""}, Refused{SubjectsA, NotWholeNumber}},
        SettingsCase{"NegativeSubjects", {"300", "-5", ".1", "", ""}, Refused{SubjectsB, Negative}},
        SettingsCase{"SubjectsBeyondACount", {"300", "9223372036854775808", ".1", "", ""}, Refused{SubjectsB, TooLarge}},
        SettingsCase{"CutoffLeftEmpty", {"300", "250", " ", "", ""}, Refused{Cutoff, CutoffMissing}},
        SettingsCase{"CutoffInWords", {"300", "250", "ten", "", ""}, Refused{Cutoff, CutoffNotNumber}},
        SettingsCase{"CutoffWithACommaAndAPoint", {"300", "250", "0,1.5", "", ""}, Refused{Cutoff, CutoffNotNumber}},
        SettingsCase{"CutoffOfOne", {"300", "250", "1", "", ""}, Refused{Cutoff, CutoffOutOfRange}},
        SettingsCase{"CutoffBelowMinusOne", {"300", "250", "-1.2", "", ""}, Refused{Cutoff, CutoffOutOfRange}},
        SettingsCase{"NegativePermutations", {"", "", ".1", "-5", ""}, Refused{Permutations, Negative}},
        SettingsCase{"PermutationsBeyondTheLargest", {"", "", ".1", "1000001", ""}, Refused{Permutations, TooLarge}},
        SettingsCase{"PermutationsBeyond64Bits", {"", "", ".1", "99999999999999999999", ""},
                     Refused{Permutations, TooLarge}},
        SettingsCase{"PermutationsInScientificNotation", {"", "", ".1", "1e3", ""},
                     Refused{Permutations, NotWholeNumber}},
        SettingsCase{"SeedWithASign", {"", "", ".1", "", "+3"}, Refused{Seed, NotWholeNumber}},
        SettingsCase{"NegativeSeed", {"", "", ".1", "", "-1"}, Refused{Seed, Negative}},
        SettingsCase{"SeedBeyond64Bits", {"", "", ".1", "", "18446744073709551616"}, Refused{Seed, TooLarge}},
        SettingsCase{"FirstFaultInFieldOrder", {"x", "", "1", "-5", "y"}, Refused{SubjectsA, NotWholeNumber}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadCompareSettings, PairsByPositionAfterARotation) {
  // A Procrustes rotation has already laid B's factors on A's, so they are paired by position;
  // without it they are paired by largest congruence. If the texts were refused, std::get would
  // throw and fail the test.
  EXPECT_EQ(std::get<CompareSettings>(ReadCompareSettings({.procrustes = true}, kNames)).pairing, Pairing::SameOrder);
  EXPECT_EQ(std::get<CompareSettings>(ReadCompareSettings({}, kNames)).pairing, Pairing::LargestCongruence);
}

}  // namespace
}  // namespace tandelo::solutions
