// The rules for typed keys in the main window's entry fields. Each takes a key text (see
// KeyText) and says whether the key may reach the field; they check no values.
#pragma once

#include <QStringView>

#include "ui/shared/count_keys.h"

namespace tandelo::ui {

// Nvariables, Nsubjects1, Nsubjects2: CountKeyPasses (digits, every control character and
// Delete), as every count field of the windows.
// sFld: digits, ".", Backspace and Tab only.
bool SalienceKeyPasses(QStringView key);
// InputFld1, InputFld2: digits, "-", ".", Backspace, Delete, line feed and Return.
bool LoadingKeyPasses(QStringView key);

// Whether a key text types a character into the field (editing and movement keys do not).
bool TypesACharacter(QStringView key);

// How many characters the user may type into the count and salience fields. Only typing is
// held to them: text pasted, dropped or set through the accessibility interface goes in
// whole, and Calculate's checks judge it.
inline constexpr int kVariablesTypedLimit = 2;
inline constexpr int kSubjectsTypedLimit = 5;
inline constexpr int kSalienceTypedLimit = 3;

}  // namespace tandelo::ui
