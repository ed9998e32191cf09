#include "ui/shared/menu_table.h"

#include <array>

namespace tandelo::shell {

namespace {

using enum MenuItemKind;

// The items without a caption (UntitledMenu2 to UntitledMenu7, EditClear) and the two entries
// without one are never shown or served; they keep their places because the bar's vocabulary
// and order are fixed, item by item, and accessibility tools and tests find items by name.

constexpr std::array<MenuItemSpec, 3> kFileItems{{
    {"Print", Plain, "Print", "", true},
    {"FileQuit", Quit, "Quit", "Ctrl+Q", true},
    {"UntitledMenu7", Plain, "", "", false},
}};

constexpr std::array<MenuItemSpec, 7> kEditItems{{
    {"EditUndo", Plain, "Undo", "Ctrl+Z", false},
    {"UntitledMenu1", Plain, kSeparatorCaption, "", false},
    {"EditCut", Plain, "Cut", "Ctrl+X", false},
    {"EditCopy", Plain, "Copy", "Ctrl+C", false},
    {"EditPaste", Plain, "Paste", "Ctrl+V", false},
    {"EditClear", Plain, "", "", false},
    {"UntitledMenu6", Plain, "", "", false},
}};

constexpr std::array<MenuItemSpec, 8> kWindowItems{{
    {"ControlMenuItem", Plain, "Control", "", false},
    {"DescriptionMenuItem", Plain, "Description", "", false},
    {"CompareMenuItem", Plain, "Compare Solutions\u2026", "Ctrl+Shift+C", false},
    {"CompareGroupsMenuItem", Plain, "Compare Groups\u2026", "Ctrl+Shift+G", false},
    {"AboutMenuItem", Plain, "About Tandelo", "", false},
    {"UntitledMenu5", Plain, "", "", false},
    {"AboutHalm", ApplicationMenu, "About Tandelo", "", false},
    {"UntitledMenu4", ApplicationMenu, "", "", false},
}};

constexpr std::array<MenuEntrySpec, 5> kEntries{{
    {"UntitledMenu3", "", {}},
    {"FileMenu", "File", kFileItems},
    {"UntitledMenu0", "Edit", kEditItems},
    {"WindowMenu", "Window", kWindowItems},
    {"UntitledMenu2", "", {}},
}};

}  // namespace

std::span<const MenuEntrySpec> MenuTable() { return kEntries; }

}  // namespace tandelo::shell
