/*
 * Runs the engine over the entry fields, writes back its results and filters what is typed. The
 * form must be built before events and commands are bound, because binding uses the controls. The
 * window is the event filter of the six entry fields: key presses go to filterTypedKey and
 * input-method commits to filterCommit. Both ask keyDown for the verdict of the field's own
 * handler and then hasRoomFor for the length. A refusal beeps through refuseKeyIf, and text set by
 * the program does not pass these filters.
 */
#include "ui/main/control_wnd.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <string>
#include <utility>

#include "engine/tandelo_engine.h"
#include "ui/main/entry_filters.h"
#include "ui/main/key_text.h"

namespace tandelo::ui {
namespace {

// Nothing is compared here: a missing value leaves the field as it stands, while a present but
// empty string clears it.
void WriteIfChanged(QLineEdit* field, const std::optional<std::string>& text) {
  if (text) field->setText(QString::fromStdString(*text));
}

// Replacing the text of a column also resets its undo history.
void WriteIfChanged(QPlainTextEdit* field, const std::optional<std::string>& text) {
  if (text) field->setPlainText(QString::fromStdString(*text));
}

}  // namespace

ControlWnd::ControlWnd(UserAlerts alerts, QWidget* parent)
    : QMainWindow(parent), alerts_(std::move(alerts)) {
  buildForm();
  bindEvents();
  bindCommands();
}

void ControlWnd::bindEvents() {
  // The casts give the braced list one element type, since it mixes two control classes.
  for (QWidget* field : {static_cast<QWidget*>(Nvariables), static_cast<QWidget*>(Nsubjects1),
                         static_cast<QWidget*>(Nsubjects2), static_cast<QWidget*>(sFld),
                         static_cast<QWidget*>(InputFld1), static_cast<QWidget*>(InputFld2)})
    field->installEventFilter(this);
  connect(CalculateBtn, &QPushButton::clicked, this, &ControlWnd::CalculateBtn_Action);
  // Return in a count field answers like the default button of a dialog.
  for (QLineEdit* count : {Nvariables, Nsubjects1, Nsubjects2})
    connect(count, &QLineEdit::returnPressed, CalculateBtn, &QPushButton::click);
}

// The texts go through the fields and are read back from them, so the window shows what was
// calculated. The key filters and typed limits do not apply to them.
void ControlWnd::CalculateWith(const CalculationRequest& request) {
  Nvariables->setText(QString::fromStdString(request.Nvariables));
  Nsubjects1->setText(QString::fromStdString(request.Nsubjects1));
  Nsubjects2->setText(QString::fromStdString(request.Nsubjects2));
  sFld->setText(QString::fromStdString(request.sFld));
  InputFld1->setPlainText(QString::fromStdString(request.InputFld1));
  InputFld2->setPlainText(QString::fromStdString(request.InputFld2));
  CalculateBtn_Action();
}

void ControlWnd::CalculateBtn_Action() {
  // toPlainText() separates lines with a bare LF, whatever line ends were put in.
  const CalculationRequest request{
      .Nvariables = Nvariables->text().toStdString(),
      .Nsubjects1 = Nsubjects1->text().toStdString(),
      .Nsubjects2 = Nsubjects2->text().toStdString(),
      .sFld = sFld->text().toStdString(),
      .InputFld1 = InputFld1->toPlainText().toStdString(),
      .InputFld2 = InputFld2->toPlainText().toStdString(),
  };
  const CalculationResult result = Calculate(request, [this](std::string_view text) {
    alerts_.showMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  });
  WriteIfChanged(rOutFld, result.rOutFld);
  WriteIfChanged(ChiOutFld, result.ChiOutFld);
  WriteIfChanged(pOutFld, result.pOutFld);
  WriteIfChanged(sOutFld, result.sOutFld);
  // The loading columns are input and output at once: the engine may hand back new text for them.
  WriteIfChanged(InputFld1, result.InputFld1);
  WriteIfChanged(InputFld2, result.InputFld2);
}

// Hands its argument back, so a handler can beep and return its verdict in one step; true keeps
// the key from the field.
bool ControlWnd::refuseKeyIf(bool refused) {
  if (refused) alerts_.beep();
  return refused;
}

// The handlers negate their rule: a key that passes gives false, so there is no beep and the field
// receives it.
bool ControlWnd::Nvariables_KeyDown(QWidget*, const QString& key) {
  return refuseKeyIf(!CountKeyPasses(key));
}
bool ControlWnd::Nsubjects1_KeyDown(QWidget*, const QString& key) {
  return refuseKeyIf(!CountKeyPasses(key));
}
bool ControlWnd::Nsubjects2_KeyDown(QWidget*, const QString& key) {
  return refuseKeyIf(!CountKeyPasses(key));
}
bool ControlWnd::sFld_KeyDown(QWidget*, const QString& key) {
  return refuseKeyIf(!SalienceKeyPasses(key));
}
bool ControlWnd::InputFld1_KeyDown(QWidget*, const QString& key) {
  return refuseKeyIf(!LoadingKeyPasses(key));
}
bool ControlWnd::InputFld2_KeyDown(QWidget*, const QString& key) {
  return refuseKeyIf(!LoadingKeyPasses(key));
}

// The cast holds because bindEvents installs this filter on widgets alone. Returning true for a
// key press stops it before the field sees it. The input-method event always goes on, with its
// commit text possibly emptied, so that the field can finish the composition.
bool ControlWnd::eventFilter(QObject* watched, QEvent* event) {
  auto* field = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::KeyPress: return filterTypedKey(field, *static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
      filterCommit(field, *static_cast<QInputMethodEvent*>(event));
      return false;
    default: return QMainWindow::eventFilter(watched, event);
  }
}

bool ControlWnd::keyDown(QWidget* field, const QString& key) {
  if (field == Nvariables) return Nvariables_KeyDown(field, key);
  if (field == Nsubjects1) return Nsubjects1_KeyDown(field, key);
  if (field == Nsubjects2) return Nsubjects2_KeyDown(field, key);
  if (field == sFld) return sFld_KeyDown(field, key);
  if (field == InputFld1) return InputFld1_KeyDown(field, key);
  if (field == InputFld2) return InputFld2_KeyDown(field, key);
  return false;
}

int ControlWnd::typedLimit(const QWidget* field) const {
  if (field == Nvariables) return kVariablesTypedLimit;
  if (field == Nsubjects1 || field == Nsubjects2) return kSubjectsTypedLimit;
  if (field == sFld) return kSalienceTypedLimit;
  return 0;
}

bool ControlWnd::hasRoomFor(const QWidget* field, qsizetype typed) const {
  const int limit = typedLimit(field);
  // This test must precede the cast below: a limit of 0 also stands for the loading columns, which
  // are no QLineEdit.
  if (limit == 0) return true;
  // What is typed replaces the selection.
  const auto* line = static_cast<const QLineEdit*>(field);
  // Were the limit 2, typing one character over the selected "2" of "12" gives 2 - 1 + 1 = 2 and
  // fits; with nothing selected it gives 3 and is refused.
  return line->text().size() - line->selectedText().size() + typed <= limit;
}

bool ControlWnd::filterTypedKey(QWidget* field, const QKeyEvent& event) {
  const std::optional<QString> key = KeyText(event);
  if (!key) return false;
  // The handler has already beeped if it refused, so returning here keeps it to one beep.
  if (keyDown(field, *key)) return true;
  // The length counts for keys that type a character; other keys must still work in a full field.
  return refuseKeyIf(TypesACharacter(*key) && !hasRoomFor(field, key->size()));
}

void ControlWnd::filterCommit(QWidget* field, QInputMethodEvent& event) {
  const QString commit = event.commitString();
  // Commits into the loading columns leave here, so their key handlers never see them.
  if (commit.isEmpty() || typedLimit(field) == 0) return;
  bool refused = false;
  // Goes through UTF-16 units, so a character outside the basic plane is tested as two halves.
  for (const QChar character : commit) {
    const QString key(character);
    // An input method commits text; an editing key's code inside it types nothing we want.
    refused = TypesACharacter(key) ? keyDown(field, key) : refuseKeyIf(true);
    // Stopping at the first refusal, and testing the length only when there was none, gives one
    // beep per commit.
    if (refused) break;
  }
  if (!refused) refused = refuseKeyIf(!hasRoomFor(field, commit.size()));
  // Refused whole: the event still ends the composition, but inserts and replaces nothing.
  if (refused) event.setCommitString(QString());
}

}  // namespace tandelo::ui
