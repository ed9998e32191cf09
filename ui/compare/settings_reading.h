// The settings of a comparison as the user typed them into the window, read by the solutions
// library's rules (the command line's too), with the window's labels in its messages.
#pragma once

#include <variant>

#include "solutions/settings_texts.h"

namespace tandelo::ui {

using solutions::SettingsFault;
using solutions::SettingsField;
using solutions::SettingsTexts;

std::variant<solutions::CompareSettings, SettingsFault> ReadSettings(const SettingsTexts& texts);

}  // namespace tandelo::ui
