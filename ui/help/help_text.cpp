/*
 * Decodes the UTF-8 help text once, on the first call, and returns that stored string thereafter.
 */
#include "ui/help/help_text.h"

#include "help/help_text_utf8.h"

namespace tandelo {

const QString& HelpText() {
  static const QString text = [] {
    const std::string_view utf8 = HelpTextUtf8();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  }();
  return text;
}

}  // namespace tandelo
