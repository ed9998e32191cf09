// The rules for typed keys in the main window's entry fields. Each takes a key text (see
// KeyText) and says whether the key may reach the field; they check no values.
#pragma once

#include <QStringView>

namespace tandelo::ui {

// Nvariables, Nsubjects1, Nsubjects2: digits, every control character and Delete.
bool CountKeyPasses(QStringView key);
// sFld: digits, ".", Backspace and Tab only.
bool SalienceKeyPasses(QStringView key);
// InputFld1, InputFld2: digits, "-", ".", Backspace, Delete, line feed and Return.
bool LoadingKeyPasses(QStringView key);

}  // namespace tandelo::ui
