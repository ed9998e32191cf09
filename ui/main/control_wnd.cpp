#include "control_wnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>
#include <string>
#include <utility>

#include "engine/tandelo_engine.h"
#include "ui/main/entry_filters.h"
#include "ui/main/key_text.h"

namespace tandelo::ui {
namespace {

void WriteIfChanged(QLineEdit* field, const std::optional<std::string>& text) {
  if (text) field->setText(QString::fromStdString(*text));
}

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
  for (QWidget* field : {static_cast<QWidget*>(Nvariables), static_cast<QWidget*>(Nsubjects1),
                         static_cast<QWidget*>(Nsubjects2), static_cast<QWidget*>(sFld),
                         static_cast<QWidget*>(InputFld1), static_cast<QWidget*>(InputFld2)})
    field->installEventFilter(this);
  connect(CalculateBtn, &QPushButton::clicked, this, &ControlWnd::CalculateBtn_Action);
  // Return in a count field answers like the default button of a dialog.
  for (QLineEdit* count : {Nvariables, Nsubjects1, Nsubjects2})
    connect(count, &QLineEdit::returnPressed, CalculateBtn, &QPushButton::click);
}

void ControlWnd::CalculateBtn_Action() {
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
  WriteIfChanged(InputFld1, result.InputFld1);
  WriteIfChanged(InputFld2, result.InputFld2);
}

bool ControlWnd::refuseKeyIf(bool refused) {
  if (refused) alerts_.beep();
  return refused;
}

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

bool ControlWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  const std::optional<QString> key = KeyText(*static_cast<QKeyEvent*>(event));
  if (!key) return false;
  auto* field = static_cast<QWidget*>(watched);
  if (watched == Nvariables) return Nvariables_KeyDown(field, *key);
  if (watched == Nsubjects1) return Nsubjects1_KeyDown(field, *key);
  if (watched == Nsubjects2) return Nsubjects2_KeyDown(field, *key);
  if (watched == sFld) return sFld_KeyDown(field, *key);
  if (watched == InputFld1) return InputFld1_KeyDown(field, *key);
  if (watched == InputFld2) return InputFld2_KeyDown(field, *key);
  return false;
}

}  // namespace tandelo::ui

namespace tandelo {

ui::ControlWnd& ControlWnd() {
  static QPointer<ui::ControlWnd> window;
  if (!window) {
    window = new ui::ControlWnd(ui::DesktopAlerts());
    // The window lives until the event loop ends; it goes before the application object.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(),
                     [w = window.data()] { delete w; });
    window->show();
  }
  return *window;
}

}  // namespace tandelo
