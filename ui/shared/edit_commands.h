// The Edit menu's commands, performed by the focused text field or text area the way its
// own keyboard shortcuts would.
#pragma once

class QWidget;

namespace tandelo::shell {

enum class EditCommand { Undo, Cut, Copy, Paste };

// Whether `focus` (a line edit, text edit or plain text edit; anything else: no) can
// perform the command now.
bool CanPerform(const QWidget* focus, EditCommand command);

// Performs the command on `focus` when it can; otherwise does nothing.
void Perform(QWidget* focus, EditCommand command);

}  // namespace tandelo::shell
