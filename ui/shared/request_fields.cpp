#include "ui/shared/request_fields.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/shared/qt_text.h"

namespace tandelo::ui {

QComboBox* MakeChoiceBox(QWidget* parent, std::string_view key, std::string_view label, std::string_view defaultKey,
                         std::span<const requests::ChoiceText> choices) {
  auto* box = new QComboBox(parent);
  box->setObjectName(Utf8(key));
  box->setAccessibleName(Utf8(label));
  for (const requests::ChoiceText& choice : choices) box->addItem(Utf8(choice.label), Utf8(choice.key));
  SelectChoice(*box, defaultKey);
  return box;
}

QLineEdit* MakeTextField(QWidget* parent, std::string_view key, std::string_view label, std::string_view defaultText,
                         std::string_view help) {
  auto* field = new QLineEdit(Utf8(defaultText), parent);
  field->setObjectName(Utf8(key));
  field->setAccessibleName(Utf8(label));
  field->setToolTip(Utf8(help));
  return field;
}

void FitDigits(QLineEdit& field, int widthInDigits) {
  field.setAlignment(Qt::AlignRight);
  field.setFixedWidth(field.fontMetrics().horizontalAdvance(QString(widthInDigits, QLatin1Char('0'))) + 16);
}

QString FieldLabelText(std::string_view label, char mnemonic) {
  QString text = ShownAsItself(Utf8(label));
  const qsizetype at = mnemonic == 0 || mnemonic == '&' ? -1 : text.indexOf(QLatin1Char(mnemonic));
  if (at >= 0) text.insert(at, QLatin1Char('&'));
  return text + QLatin1Char(':');
}

char LetterOf(std::span<const FieldLetter> letters, std::string_view key) {
  for (const FieldLetter& each : letters) {
    if (each.key == key) return each.letter;
  }
  return 0;
}

QLabel* MakeFieldLabel(QWidget* parent, std::string_view label, QWidget* field, char mnemonic) {
  auto* shown = new QLabel(FieldLabelText(label, mnemonic), parent);
  shown->setBuddy(field);
  return shown;
}

void SelectChoice(QComboBox& box, std::string_view key) {
  const int index = box.findData(Utf8(key));
  if (index >= 0) box.setCurrentIndex(index);
}

requests::RequestTexts FieldTexts(const QList<QWidget*>& fields) {
  requests::RequestTexts texts;
  for (const QWidget* field : fields) {
    const std::string key = field->objectName().toStdString();
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
      texts[key] = line->text().toStdString();
    } else if (const auto* box = qobject_cast<const QComboBox*>(field)) {
      texts[key] = box->currentData().toString().toStdString();
    }
  }
  return texts;
}

QWidget* FieldWithKey(const QList<QWidget*>& fields, std::string_view key) {
  for (QWidget* field : fields) {
    if (field->objectName() == Utf8(key)) return field;
  }
  return nullptr;
}

void OnAnyEdit(const QList<QWidget*>& fields, QObject* context, const std::function<void()>& edited) {
  for (QWidget* field : fields) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
      QObject::connect(line, &QLineEdit::textEdited, context, edited);
    } else if (auto* box = qobject_cast<QComboBox*>(field)) {
      QObject::connect(box, &QComboBox::currentIndexChanged, context, edited);
    }
  }
}

}  // namespace tandelo::ui
