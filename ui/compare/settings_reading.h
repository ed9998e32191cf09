// The settings of a comparison as the user typed them, checked and read into the
// library's CompareSettings. Numbers never depend on the locale.
#pragma once

#include <string>
#include <variant>

#include "solutions/comparison.h"

namespace tandelo::ui {

struct SettingsTexts {
  std::string subjectsA;
  std::string subjectsB;
  std::string cutoff;
  std::string permutations;
  std::string seed;
  bool procrustes = false;
};

enum class SettingsField { SubjectsA, SubjectsB, Cutoff, Permutations, Seed };

struct SettingsFault {
  SettingsField field;
  std::string message;  // a sentence for the user
};

// Blank sample sizes are 0 (no chi-square), blank permutations 0 and a blank seed 1; the
// cut-off must be given. After Procrustes rotation factors pair by position.
std::variant<solutions::CompareSettings, SettingsFault> ReadSettings(const SettingsTexts& texts);

}  // namespace tandelo::ui
