// The settings of a comparison as a user gives them, typed into the window's fields or
// written on the command line, read into CompareSettings by one set of rules for both.
// Numbers never depend on the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/input_rules.h"
#include "solutions/comparison.h"

namespace tandelo::solutions {

// The most random orders per matched pair: ample for a chance share, and still minutes of
// work on a large comparison rather than days.
inline constexpr std::uint64_t kMostPermutations = 1'000'000;

struct SettingsTexts {
  std::string subjectsA;  // blank: 0, no chi-square
  std::string subjectsB;
  std::string cutoff = std::string(kDefaultSalienceText);  // must be given
  std::string permutations;  // blank: 0, no chance baseline
  std::string seed;          // blank: 1
  bool procrustes = false;   // after a rotation (Procrustes or oblique) factors pair by position
};

enum class SettingsField { SubjectsA, SubjectsB, Cutoff, Permutations, Seed };

// What a front end calls each field in its messages: the window its labels, the command line
// its options.
struct SettingsNames {
  std::string_view subjectsA;
  std::string_view subjectsB;
  std::string_view cutoff;
  std::string_view permutations;
  std::string_view seed;
};

// Why a text was refused.
enum class SettingsProblem {
  NotWholeNumber,   // sizes, permutations and seed are digits alone
  Negative,
  TooLarge,         // beyond kMostPermutations, or beyond what the count can hold
  CutoffMissing,
  CutoffNotNumber,
  CutoffOutOfRange, // its size beyond .9999
};

struct SettingsFault {
  SettingsField field;
  std::string message;  // one line that begins with the field's name
  SettingsProblem problem = SettingsProblem::NotWholeNumber;
};

// Blanks around every text are ignored. Sample sizes, permutations and the seed are whole
// numbers written in digits alone, none negative; the cut-off is a decimal number (with a
// full stop or a decimal comma) whose size is taken, at most .9999. The first text that breaks
// a rule gives the fault, in the order of SettingsField.
std::variant<CompareSettings, SettingsFault> ReadCompareSettings(const SettingsTexts& texts,
                                                                 const SettingsNames& names);

}  // namespace tandelo::solutions
