// The command line's options made of the request layer's option rows: each option stores its
// text by the row's key, a choice is checked against its keys, a flag stores "true".
#pragma once

#include <span>
#include <string>

#include <CLI/CLI.hpp>

#include "requests/option_table.h"

namespace tandelo::cli {

// Adds one option a row to `command`, bound to texts[row.key] (which starts as the row's
// default text, shown in the help when there is one).
template <typename Request>
void AddRequestOptions(CLI::App& command, std::span<const requests::OptionRow<Request>> rows,
                       requests::RequestTexts& texts) {
  for (const requests::OptionRow<Request>& row : rows) {
    std::string& text = texts[std::string(row.key)] = row.defaultText;
    const std::string flag(row.flag);
    if (row.kind == requests::OptionKind::Flag) {
      command.add_flag_callback(flag, [&text] { text = "true"; }, row.help);
      continue;
    }
    CLI::Option* option = command.add_option(flag, text, row.help);
    if (!row.typeName.empty()) option->type_name(std::string(row.typeName));
    if (!row.defaultText.empty()) option->capture_default_str();
    if (row.kind == requests::OptionKind::Choice) {
      std::vector<std::string> keys;
      for (const requests::ChoiceText& choice : row.choices) keys.emplace_back(choice.key);
      option->check(CLI::IsMember(keys));
    }
  }
}

}  // namespace tandelo::cli
