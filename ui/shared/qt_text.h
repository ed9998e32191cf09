// The library's UTF-8 texts as Qt strings.
#pragma once

#include <QString>
#include <string_view>

namespace tandelo::ui {

inline QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tandelo::ui
