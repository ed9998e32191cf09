#include "ui/main/key_text.h"

#include <QKeyEvent>

namespace tandelo::ui {
namespace {

std::optional<char16_t> ControlCode(int key) {
  using namespace key_code;
  switch (key) {
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kTab;  // Shift+Tab is Tab with Shift held
    case Qt::Key_Return: return kReturn;
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Delete: return kDelete;
    case Qt::Key_Escape: return kEscape;
    case Qt::Key_Left: return kLeft;
    case Qt::Key_Right: return kRight;
    case Qt::Key_Up: return kUp;
    case Qt::Key_Down: return kDown;
    case Qt::Key_Home: return kHome;
    case Qt::Key_End: return kEnd;
    case Qt::Key_PageUp: return kPageUp;
    case Qt::Key_PageDown: return kPageDown;
    default: return std::nullopt;
  }
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_unknown: return true;
    default: return false;
  }
}

bool IsEditingShortcut(const QKeyEvent& event) {
  for (const QKeySequence::StandardKey command :
       {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
        QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Deselect})
    if (event.matches(command)) return true;
  return false;
}

// Whether a Qt text field would insert the key's text: a printable character, unless Ctrl is
// the only modifier held besides Shift.
bool InsertsText(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty() || text.front() < QLatin1Char(' ') || text.front() == QChar(key_code::kDelete))
    return false;
  const Qt::KeyboardModifiers held = event.modifiers();
  return held != Qt::ControlModifier && held != (Qt::ControlModifier | Qt::ShiftModifier);
}

}  // namespace

std::optional<QString> KeyText(const QKeyEvent& event) {
  const int key = event.key();
  if (IsModifierKey(key) || IsEditingShortcut(event)) return std::nullopt;
  if (const auto code = ControlCode(key)) return QString(QChar(*code));
  if (InsertsText(event)) return event.text();
  return QString(QChar(key_code::kOtherKey));
}

}  // namespace tandelo::ui
