/*
 * Keeps non-digit keys out of a field by an event filter that sees each key press before the field
 * does. The filter lets through what CountKeyPasses accepts and shortcuts, and swallows the rest
 * after telling the caller's callback.
 */
#include "ui/shared/count_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace tandelo::ui {
namespace {

// Ctrl+V and the like, whatever text a platform gives them; AltGr, which types characters,
// comes as Ctrl+Alt on some desktops.
bool IsShortcut(const QKeyEvent& press) {
  const Qt::KeyboardModifiers held = press.modifiers();
  return (held & (Qt::ControlModifier | Qt::MetaModifier)) && !(held & Qt::AltModifier);
}

class DigitKeysOnly : public QObject {
 public:
  DigitKeysOnly(QWidget& field, std::function<void(const QString&)> refused)
      : QObject(&field), refused_(std::move(refused)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    const QString key = press->text();
    // False hands the press on to the field; true, below, ends it here.
    if (CountKeyPasses(key) || IsShortcut(*press)) return false;
    if (refused_) refused_(key);
    return true;
  }

 private:
  std::function<void(const QString&)> refused_;
};

}  // namespace

bool CountKeyPasses(QStringView key) {
  if (key.isEmpty()) return true;
  // The first UTF-16 unit decides, and only ASCII digits count; 127 is Delete.
  const char16_t code = key.front().unicode();
  return (code >= u'0' && code <= u'9') || code < 32 || code == 127;
}

QString RefusedKeyText(const QString& field, const QString& key) {
  return QStringLiteral("%1: digits only; '%2' was not typed (1200, not 1,200).").arg(field, key);
}

void RefuseNonDigitKeys(QWidget& field, std::function<void(const QString& key)> refused) {
  // The field is the filter's parent and deletes it, so nobody else may.
  field.installEventFilter(new DigitKeysOnly(field, std::move(refused)));
}

}  // namespace tandelo::ui
