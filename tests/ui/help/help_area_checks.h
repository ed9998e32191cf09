// What the Description window's tests look at: its help text area, the help text as that
// area hands it back, and which characters are bold.
#pragma once

#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "ui/help/help_text.h"

namespace tandelo::test {

inline QTextEdit* HelpArea(const QWidget& window) {
  auto* area = window.findChild<QTextEdit*>(QStringLiteral("DescribeFld2"));
  if (!area) qFatal("no help text area");
  return area;
}

// The help text as a text area hands it back: one line break per CR LF.
inline QString HelpTextAsShown() {
  return QString(tandelo::HelpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Positions [from, to) of the text whose characters are bold, or (when `bold` is false) not.
inline bool AllCharactersAre(const QTextDocument& document, int from, int to, bool bold) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int start = std::max(from, fragment.position());
      const int end = std::min(to, fragment.position() + fragment.length());
      if (start < end && (fragment.charFormat().fontWeight() >= QFont::Bold) != bold) return false;
    }
  }
  return true;
}

}  // namespace tandelo::test
