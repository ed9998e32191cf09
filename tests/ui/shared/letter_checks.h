// What the windows' tests check of their Alt letters: no two controls of one window answer the
// same Alt+letter, counting the field labels, the buttons, the tabs and the menu bar's menus
// (a letter taken twice reaches only one of them, or a menu no longer opens with it).
#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QWidget>

namespace tandelo::test {

// A control's Alt letter, and the words it is on.
struct AltLetter {
  QKeySequence keys;
  QString text;
};

// Every Alt letter of the window's own controls (not of a dialog it holds), hidden or not.
inline QList<AltLetter> AltLetters(QWidget& window) {
  QList<AltLetter> letters;
  const auto add = [&](const QString& text) {
    const QKeySequence keys = QKeySequence::mnemonic(text);
    if (!keys.isEmpty()) letters.append({keys, text});
  };
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->window() != &window) continue;
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) add(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(button->text());
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
    }
    if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
      for (const QAction* menu : bar->actions()) add(menu->text());
    }
  }
  return letters;
}

// No two of the window's Alt letters alike (Alt+e is Alt+E). Call it from a test function,
// which stops after a failed check.
inline void CheckLettersDiffer(QWidget& window) {
  const QList<AltLetter> letters = AltLetters(window);
  for (qsizetype i = 0; i < letters.size(); ++i) {
    for (qsizetype j = i + 1; j < letters.size(); ++j) {
      QVERIFY2(letters[i].keys != letters[j].keys,
               qPrintable(letters[i].text + QStringLiteral(" and ") + letters[j].text + QStringLiteral(" share ") +
                          letters[i].keys.toString()));
    }
  }
}

}  // namespace tandelo::test
