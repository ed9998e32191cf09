// Turns a Qt key press into the one-character key text the entry filters judge.
#pragma once

#include <QString>
#include <optional>

class QKeyEvent;

namespace tandelo::ui {

// Control codes for keys that type nothing. Backspace, Tab, Return and Delete keep their
// ASCII codes; the others get codes the filters treat as "any other control character".
namespace key_code {
inline constexpr char16_t kHome = 1;
inline constexpr char16_t kEnter = 3;  // the keypad's Enter, distinct from Return
inline constexpr char16_t kEnd = 4;
inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kTab = 9;
inline constexpr char16_t kLineFeed = 10;
inline constexpr char16_t kPageUp = 11;
inline constexpr char16_t kPageDown = 12;
inline constexpr char16_t kReturn = 13;
inline constexpr char16_t kOtherKey = 16;  // function keys, Insert and the like
inline constexpr char16_t kEscape = 27;
inline constexpr char16_t kLeft = 28;
inline constexpr char16_t kRight = 29;
inline constexpr char16_t kUp = 30;
inline constexpr char16_t kDown = 31;
inline constexpr char16_t kDelete = 127;
}  // namespace key_code

// The key text of a typed key; nothing for presses the filters must not see: a modifier
// key alone, and the editing shortcuts (undo, redo, cut, copy, paste, select all and
// deselect, in every binding the platform has for them), which the field performs itself.
// Any other key meets the filter, with whatever modifiers are held: a navigation or deletion
// key by its own code (Ctrl+Delete as Delete, Ctrl+Left as Left), a key whose character the
// field would insert by that character (Alt and Meta still type their letter), and any
// other chord as a control character.
std::optional<QString> KeyText(const QKeyEvent& event);

}  // namespace tandelo::ui
