#include "ui/shared/form_controls.h"

#include <QLineEdit>
#include <QPushButton>

namespace tandelo::ui {

QLineEdit* MakeField(QWidget* parent, const char* name, const QString& text, const QString& accessibleName,
                     const QString& tip, int widthInDigits) {
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setAccessibleName(accessibleName);
  field->setToolTip(tip);
  field->setAlignment(Qt::AlignRight);
  // Never narrower: a layout short of room would otherwise cut the digits off.
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(widthInDigits, QLatin1Char('0'))) + 16);
  return field;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& accessibleName) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(accessibleName);
  button->setAutoDefault(true);
  return button;
}

}  // namespace tandelo::ui
