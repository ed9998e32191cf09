// Count fields (numbers of subjects, permutations, seeds) take digits alone as they are typed:
// a key that would type anything else is refused at once, where it was typed. Text pasted,
// dropped or set through the accessibility interface goes in whole; the request's reader
// judges it.
#pragma once

#include <QString>
#include <QStringView>
#include <functional>

class QWidget;

namespace tandelo::ui {

// Whether a key's text may reach a count field: digits, every control character (Backspace,
// Tab, Return, Ctrl+V and the other shortcuts) and Delete; a key that types no text (an
// arrow) always may.
bool CountKeyPasses(QStringView key);

// Makes `field` swallow every typed key CountKeyPasses refuses (shortcuts such as Ctrl+V
// pass), calling `refused` with the key's text (to beep and say why).
void RefuseNonDigitKeys(QWidget& field, std::function<void(const QString& key)> refused);

// Why a key was refused, naming the field: "Number of subjects in sample A: digits only; ','
// was not typed (1200, not 1,200)."
QString RefusedKeyText(const QString& field, const QString& key);

}  // namespace tandelo::ui
