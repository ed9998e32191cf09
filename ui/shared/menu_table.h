// The menu bar's vocabulary: every top-level entry and every item, with its name, kind,
// caption, shortcut and auto-enable setting, in the order the bar shows them. Windows and
// the application find items only by these names.
#pragma once

#include <span>
#include <string_view>

namespace tandelo::shell {

enum class MenuItemKind {
  Plain,
  Quit,             // quits the application by itself; no handler of ours serves it
  ApplicationMenu,  // belongs in a desktop's application menu where there is one
};

struct MenuItemSpec {
  std::string_view name;
  MenuItemKind kind;
  std::string_view caption;   // empty: a placeholder that is never shown; "-": a separator
  std::string_view shortcut;  // portable text such as "Ctrl+Q"; empty: none
  bool autoEnable;            // on: enabled without any enabling handler
};

struct MenuEntrySpec {
  std::string_view name;
  std::string_view caption;  // empty: the entry keeps its place but is not shown
  std::span<const MenuItemSpec> items;
};

inline constexpr std::string_view kSeparatorCaption = "-";

// The five top-level entries, left to right.
std::span<const MenuEntrySpec> MenuTable();

}  // namespace tandelo::shell
