#include "ui/compare/settings_reading.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/input_rules.h"
#include "solutions/cell_number.h"

namespace tandelo::ui {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Digits only, up to `largest`; nothing for anything else.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t largest) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > largest) return std::nullopt;
  return value;
}

struct Count {
  std::optional<std::uint64_t> value;
  bool blank = false;
};

Count ReadCount(std::string_view typed, std::uint64_t largest) {
  const std::string_view text = Trimmed(typed);
  if (text.empty()) return {std::nullopt, true};
  return {WholeNumber(text, largest), false};
}

constexpr auto kLargestSubjects = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr auto kLargestCount = std::numeric_limits<std::uint64_t>::max();

}  // namespace

std::variant<solutions::CompareSettings, SettingsFault> ReadSettings(const SettingsTexts& texts) {
  solutions::CompareSettings settings;
  settings.pairing = texts.procrustes ? solutions::Pairing::SameOrder : solutions::Pairing::LargestCongruence;

  const Count subjectsA = ReadCount(texts.subjectsA, kLargestSubjects);
  if (!subjectsA.blank && !subjectsA.value)
    return SettingsFault{SettingsField::SubjectsA,
                         "Subjects in A: enter a whole number, or leave it empty to skip the chi-square."};
  const Count subjectsB = ReadCount(texts.subjectsB, kLargestSubjects);
  if (!subjectsB.blank && !subjectsB.value)
    return SettingsFault{SettingsField::SubjectsB,
                         "Subjects in B: enter a whole number, or leave it empty to skip the chi-square."};
  settings.sizes = {static_cast<std::int64_t>(subjectsA.value.value_or(0)),
                    static_cast<std::int64_t>(subjectsB.value.value_or(0))};

  const std::optional<double> cutoff = solutions::ReadCellNumber(Trimmed(texts.cutoff), /*commaIsDecimal=*/true);
  if (!cutoff || !IsCutoffInRange(std::fabs(*cutoff)))
    return SettingsFault{SettingsField::Cutoff, "Salience cut-off: enter a number from 0 to .9999, such as .30."};
  settings.cutoff = std::fabs(*cutoff);

  const Count permutations = ReadCount(texts.permutations, kLargestCount);
  if (!permutations.blank && !permutations.value)
    return SettingsFault{SettingsField::Permutations,
                         "Permutations: enter a whole number of random orders, or 0 for none."};
  settings.permutations = permutations.value.value_or(0);

  const Count seed = ReadCount(texts.seed, kLargestCount);
  if (!seed.blank && !seed.value)
    return SettingsFault{SettingsField::Seed, "Seed: enter a whole number, such as 1."};
  settings.seed = seed.value.value_or(1);
  return settings;
}

}  // namespace tandelo::ui
