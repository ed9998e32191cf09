#include "ui/shared/edit_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tandelo::shell {

namespace {

bool CanPerform(const QLineEdit& field, EditCommand command) {
  const bool copyable = field.hasSelectedText() && field.echoMode() == QLineEdit::Normal;
  switch (command) {
    case EditCommand::Undo: return field.isUndoAvailable();
    case EditCommand::Cut: return copyable && !field.isReadOnly();
    case EditCommand::Copy: return copyable;
    case EditCommand::Paste:
      return !field.isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty();
  }
  return false;
}

// QTextEdit and QPlainTextEdit offer the same editing interface without a common base.
template <typename TextArea>
bool CanPerformInArea(const TextArea& area, EditCommand command) {
  const bool selected = area.textCursor().hasSelection();
  switch (command) {
    case EditCommand::Undo: return !area.isReadOnly() && area.document()->isUndoAvailable();
    case EditCommand::Cut: return selected && !area.isReadOnly();
    case EditCommand::Copy: return selected;
    case EditCommand::Paste: return area.canPaste();
  }
  return false;
}

template <typename Editor>
void PerformOn(Editor& editor, EditCommand command) {
  switch (command) {
    case EditCommand::Undo: editor.undo(); return;
    case EditCommand::Cut: editor.cut(); return;
    case EditCommand::Copy: editor.copy(); return;
    case EditCommand::Paste: editor.paste(); return;
  }
}

}  // namespace

bool CanPerform(const QWidget* focus, EditCommand command) {
  if (const auto* field = qobject_cast<const QLineEdit*>(focus)) return CanPerform(*field, command);
  if (const auto* area = qobject_cast<const QPlainTextEdit*>(focus))
    return CanPerformInArea(*area, command);
  if (const auto* area = qobject_cast<const QTextEdit*>(focus))
    return CanPerformInArea(*area, command);
  return false;
}

void Perform(QWidget* focus, EditCommand command) {
  if (!CanPerform(focus, command)) return;
  if (auto* field = qobject_cast<QLineEdit*>(focus)) PerformOn(*field, command);
  else if (auto* area = qobject_cast<QPlainTextEdit*>(focus)) PerformOn(*area, command);
  else if (auto* area = qobject_cast<QTextEdit*>(focus)) PerformOn(*area, command);
}

}  // namespace tandelo::shell
