/*
 * Turns the texts typed for a comparison's settings into values, or into one message that says
 * what is wrong. A Reader takes the fields in a fixed order; a refused text yields 0 and records a
 * fault, and only the first fault is kept. Those zeros never get out, because the settings are
 * returned only when no fault was recorded.
 */
#include "solutions/settings_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/parse_number.h"
#include "solutions/cell_number.h"

namespace tandelo::solutions {
namespace {

// Strips blanks and tabs only, so a line break at either end stays in the text. The result is a
// view into the caller's text, not a copy.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The typed text in quotes, its line breaks as blanks so that the message stays one line.
std::string Quoted(std::string_view text) {
  std::string quoted = std::string("'").append(text).append("'");
  std::replace_if(quoted.begin(), quoted.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return quoted;
}

bool AllDigits(std::string_view text) { return !text.empty() && SkipDigits(text, 0) == text.size(); }

// A whole number of digits alone, up to `largest`; blank gives `blank`.
struct WholeNumber {
  // Of use only while `problem` is empty; a refused text leaves 0 here.
  std::uint64_t value = 0;
  std::optional<SettingsProblem> problem;
};

WholeNumber ReadWholeNumber(std::string_view typed, std::uint64_t largest, std::uint64_t blank) {
  const std::string_view text = Trimmed(typed);
  if (text.empty()) return {blank, std::nullopt};
  // Tested before the general case so that -5 is told as negative. A lone minus sign, 2.5 and +5
  // all fall to the next line, as not whole numbers.
  if (text.front() == '-' && AllDigits(text.substr(1))) return {0, SettingsProblem::Negative};
  if (!AllDigits(text)) return {0, SettingsProblem::NotWholeNumber};
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits beyond 64 bits, such as 18446744073709551616, fail in from_chars; values that fit are
  // held to `largest`. For the seed, whose limit is the 64-bit maximum, only the first test can
  // refuse.
  if (error != std::errc() || value > largest) return {0, SettingsProblem::TooLarge};
  return {value, std::nullopt};
}

// The subject counts end up in std::int64_t, so anything above its maximum is refused before the
// cast.
constexpr auto kMostSubjects = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr auto kLargestSeed = std::numeric_limits<std::uint64_t>::max();

// The words after the field's name, for each field and problem.
std::string Told(SettingsField field, SettingsProblem problem, std::string_view typed) {
  const std::string text = Quoted(Trimmed(typed));
  switch (field) {
    case SettingsField::SubjectsA:
    case SettingsField::SubjectsB:
      if (problem == SettingsProblem::TooLarge) return text + " is more subjects than can be counted";
      return text + (problem == SettingsProblem::Negative ? " is negative" : " is not a whole number") +
             "; enter the number of subjects, or nothing to skip the chi-square";
    case SettingsField::Cutoff:
      if (problem == SettingsProblem::CutoffMissing) return "enter a number from 0 to .9999, such as .30";
      if (problem == SettingsProblem::CutoffNotNumber) return text + " is not a number";
      return text + " lies outside -.9999 to .9999; enter a number from 0 to .9999, such as .30";
    case SettingsField::Permutations:
      if (problem == SettingsProblem::TooLarge) {
        return text + " is more than the " + std::to_string(kMostPermutations) + " random orders allowed";
      }
      return text + (problem == SettingsProblem::Negative ? " is negative" : " is not a whole number") +
             "; enter 0 (none) to " + std::to_string(kMostPermutations) + " random orders";
    case SettingsField::Seed:
      if (problem == SettingsProblem::TooLarge) return text + " is beyond the largest seed, " + std::to_string(kLargestSeed);
      return text + (problem == SettingsProblem::Negative ? " is negative" : " is not a whole number") +
             "; enter a whole number, such as 1";
  }
  return text;
}

class Reader {
 public:
  explicit Reader(const SettingsNames& names) : names_(names) {}

  std::optional<SettingsFault> fault;

  std::uint64_t Whole(SettingsField field, std::string_view typed, std::uint64_t largest, std::uint64_t blank) {
    const WholeNumber number = ReadWholeNumber(typed, largest, blank);
    if (number.problem) Refuse(field, *number.problem, typed);
    return number.value;
  }

  // Blank is a fault here, unlike in the whole-number fields. The sign is dropped and the range
  // tested on the absolute value, so -.30 gives .30.
  double Cutoff(std::string_view typed) {
    const std::string_view text = Trimmed(typed);
    if (text.empty()) return Refuse(SettingsField::Cutoff, SettingsProblem::CutoffMissing, typed);
    const std::optional<double> value = ReadCellNumber(text, /*commaIsDecimal=*/true);
    if (!value) return Refuse(SettingsField::Cutoff, SettingsProblem::CutoffNotNumber, typed);
    if (!IsCutoffInRange(std::fabs(*value))) return Refuse(SettingsField::Cutoff, SettingsProblem::CutoffOutOfRange, typed);
    return std::fabs(*value);
  }

 private:
  // Keeps the first fault; what is read after it no longer matters.
  double Refuse(SettingsField field, SettingsProblem problem, std::string_view typed) {
    // The 0.0 lets Cutoff refuse and return in one statement; Whole ignores it and returns the 0
    // that ReadWholeNumber gives with a problem.
    if (!fault) fault = SettingsFault{field, std::string(NameOf(field)) + ": " + Told(field, problem, typed), problem};
    return 0.0;
  }

  std::string_view NameOf(SettingsField field) const {
    switch (field) {
      case SettingsField::SubjectsA: return names_.subjectsA;
      case SettingsField::SubjectsB: return names_.subjectsB;
      case SettingsField::Cutoff: return names_.cutoff;
      case SettingsField::Permutations: return names_.permutations;
      case SettingsField::Seed: return names_.seed;
    }
    return {};
  }

  // Held by reference, so the names must live as long as the Reader.
  const SettingsNames& names_;
};

}  // namespace

std::variant<CompareSettings, SettingsFault> ReadCompareSettings(const SettingsTexts& texts,
                                                                 const SettingsNames& names) {
  Reader read(names);
  CompareSettings settings;
  // The order of these reads decides which of several faults is reported: a bad subjects text
  // hides a bad seed. Left blank, the subjects and the random orders give 0 and the seed gives 1.
  settings.sizes.subjects1 = static_cast<std::int64_t>(read.Whole(SettingsField::SubjectsA, texts.subjectsA, kMostSubjects, 0));
  settings.sizes.subjects2 = static_cast<std::int64_t>(read.Whole(SettingsField::SubjectsB, texts.subjectsB, kMostSubjects, 0));
  settings.cutoff = read.Cutoff(texts.cutoff);
  settings.permutations = read.Whole(SettingsField::Permutations, texts.permutations, kMostPermutations, 0);
  settings.seed = read.Whole(SettingsField::Seed, texts.seed, kLargestSeed, 1);
  // A Procrustes rotation fits factor k to target factor k, so the pairs follow the given order
  // instead of being matched by congruence.
  settings.pairing = texts.procrustes ? Pairing::SameOrder : Pairing::LargestCongruence;
  if (read.fault) return *std::move(read.fault);
  return settings;
}

}  // namespace tandelo::solutions
