// The library's UTF-8 texts as Qt strings.
#pragma once

#include <QString>
#include <string_view>

namespace tandelo::ui {

inline QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text shown as itself on a control that takes "&" for an Alt letter (a label, a button, a
// tab): each ampersand doubled, so that the text makes none.
inline QString ShownAsItself(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace tandelo::ui
