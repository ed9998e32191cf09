/*
 * Passes the typed texts on to the library, which does the reading and checking; what is added
 * here is the wording for each field.
 */
#include "ui/compare/settings_reading.h"

namespace tandelo::ui {

std::variant<solutions::CompareSettings, SettingsFault> ReadSettings(const SettingsTexts& texts) {
  static constexpr solutions::SettingsNames kLabels{
      .subjectsA = "Subjects in A",
      .subjectsB = "Subjects in B",
      .cutoff = "Salience cut-off",
      .permutations = "Permutations",
      .seed = "Seed",
  };
  return solutions::ReadCompareSettings(texts, kLabels);
}

}  // namespace tandelo::ui
