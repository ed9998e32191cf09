// The windows' settings fields made from and read through the request layer's option rows:
// each field's object name is its row's key, a list's items are its choices with their keys
// as item data, so that a window reads its fields into the texts a request reader takes.
#pragma once

#include <QComboBox>
#include <QString>
#include <QList>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "requests/option_table.h"
#include "ui/shared/qt_text.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace tandelo::ui {

// A list of a Choice row: its key as the object name, its label as the accessible name, each
// choice's label shown with its key as the item's data, the row's default chosen.
template <typename Request>
QComboBox* MakeChoiceBox(QWidget* parent, const requests::OptionRow<Request>& row);

// A line edit of a Text row: its key as the object name, its label as the accessible name, its
// help as the tooltip, its default text.
template <typename Request>
QLineEdit* MakeTextField(QWidget* parent, const requests::OptionRow<Request>& row);

// A line edit of a Text row for a number, as MakeTextField makes it, right-aligned and as wide
// as `widthInDigits` digits (never narrower, so that a layout short of room cuts no digit off).
template <typename Request>
QLineEdit* MakeNumberField(QWidget* parent, const requests::OptionRow<Request>& row, int widthInDigits);

// The label of a row's field: the row's label and a colon, its buddy `field`. Alt+`mnemonic`
// focuses the field, `mnemonic` being a letter of the label the window picks so that its
// labels' letters differ; none when it is left out.
template <typename Request>
QLabel* MakeFieldLabel(QWidget* parent, const requests::OptionRow<Request>& row, QWidget* field, char mnemonic = 0);

// A window's Alt letter of a field, by its row's key.
struct FieldLetter {
  std::string_view key;
  char letter;
};

// The letter the list gives the key, or none (0) when it leaves the key out.
char LetterOf(std::span<const FieldLetter> letters, std::string_view key);

// What such a label reads: "Subjects in &B:" of "Subjects in B" and 'B', the mnemonic on the
// first letter that is `mnemonic` in the same case, none when the label has no such letter; an
// ampersand of the label doubled, so that it shows as itself and makes no mnemonic.
QString FieldLabelText(std::string_view label, char mnemonic);

// The text a row's field starts with.
template <typename Request>
QString DefaultText(const requests::OptionRow<Request>& row) {
  return Utf8(row.defaultText);
}

// Chooses the item with this key; nothing changes when no item has it.
void SelectChoice(QComboBox& box, std::string_view key);

// The value of the choice a list made by MakeChoiceBox shows; the first when it shows none.
template <typename E>
E ChosenOf(const QComboBox& box, std::span<const requests::Choice<E>> choices) {
  const std::string key = box.currentData().toString().toStdString();
  for (const requests::Choice<E>& choice : choices) {
    if (choice.text.key == key) return choice.value;
  }
  return choices.front().value;
}

// The fields' texts by their keys: a line edit's text as typed, a list's chosen key.
requests::RequestTexts FieldTexts(const QList<QWidget*>& fields);

// The field whose key (object name) is `key`, or null.
QWidget* FieldWithKey(const QList<QWidget*>& fields, std::string_view key);

// Calls `edited` whenever the user changes any of the fields.
void OnAnyEdit(const QList<QWidget*>& fields, QObject* context, const std::function<void()>& edited);

// What MakeChoiceBox does for any row.
QComboBox* MakeChoiceBox(QWidget* parent, std::string_view key, std::string_view label, std::string_view defaultKey,
                         std::span<const requests::ChoiceText> choices);

template <typename Request>
QComboBox* MakeChoiceBox(QWidget* parent, const requests::OptionRow<Request>& row) {
  QComboBox* box = MakeChoiceBox(parent, row.key, row.label, row.defaultText, row.choices);
  box->setToolTip(Utf8(row.help));
  return box;
}

// What MakeTextField does for any row.
QLineEdit* MakeTextField(QWidget* parent, std::string_view key, std::string_view label, std::string_view defaultText,
                         std::string_view help);

template <typename Request>
QLineEdit* MakeTextField(QWidget* parent, const requests::OptionRow<Request>& row) {
  return MakeTextField(parent, row.key, row.label, row.defaultText, row.help);
}

// What MakeNumberField adds to a line edit.
void FitDigits(QLineEdit& field, int widthInDigits);

template <typename Request>
QLineEdit* MakeNumberField(QWidget* parent, const requests::OptionRow<Request>& row, int widthInDigits) {
  QLineEdit* field = MakeTextField(parent, row);
  FitDigits(*field, widthInDigits);
  return field;
}

// What MakeFieldLabel does for any label.
QLabel* MakeFieldLabel(QWidget* parent, std::string_view label, QWidget* field, char mnemonic);

template <typename Request>
QLabel* MakeFieldLabel(QWidget* parent, const requests::OptionRow<Request>& row, QWidget* field, char mnemonic) {
  return MakeFieldLabel(parent, row.label, field, mnemonic);
}

}  // namespace tandelo::ui
