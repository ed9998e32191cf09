// What the windows' tests check of a settings field made from an option row: it says what the
// row says (as the command line's --help and the page do), and Alt with its label's letter
// reaches it.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "requests/option_table.h"
#include "ui/shared/qt_text.h"

namespace tandelo::test {

// Alt and `letter`, pressed while `elsewhere` has the focus, focus the field. Call it from a
// test function, which stops after a failed check.
inline void CheckLetterFocuses(QWidget& window, Qt::Key letter, QWidget& field, QWidget& elsewhere) {
  elsewhere.setFocus();
  QTest::keyClick(&window, letter, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), &field);
}

// The row's label as the field's accessible name and, with a colon, as its label's words; the
// row's help as its tooltip; Alt and `letter`, pressed while `elsewhere` has the focus, focus
// the field. Call it from a test function, which stops after a failed check.
template <typename Request>
void CheckRowField(QWidget& window, const requests::OptionRow<Request>& row, Qt::Key letter, QWidget& elsewhere) {
  auto* field = window.findChild<QWidget*>(ui::Utf8(row.key));
  QVERIFY(field);
  QCOMPARE(field->accessibleName(), ui::Utf8(row.label));
  QCOMPARE(field->toolTip(), ui::Utf8(row.help));
  QLabel* label = nullptr;
  for (QLabel* each : window.findChildren<QLabel*>()) {
    if (each->buddy() == field) label = each;
  }
  QVERIFY(label);
  QCOMPARE(label->text().remove(QLatin1Char('&')), ui::Utf8(row.label) + QLatin1Char(':'));
  CheckLetterFocuses(window, letter, *field, elsewhere);
}

}  // namespace tandelo::test
