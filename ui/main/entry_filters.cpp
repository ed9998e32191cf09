#include "ui/main/entry_filters.h"

#include "ui/main/key_text.h"

namespace tandelo::ui {
namespace {

char16_t FirstCode(QStringView key) { return key.isEmpty() ? 0 : key.front().unicode(); }

bool IsDigit(char16_t code) { return code >= u'0' && code <= u'9'; }

}  // namespace

bool SalienceKeyPasses(QStringView key) {
  const char16_t code = FirstCode(key);
  return IsDigit(code) || code == u'.' || code == key_code::kBackspace || code == key_code::kTab;
}

bool LoadingKeyPasses(QStringView key) {
  using namespace key_code;
  const char16_t code = FirstCode(key);
  return IsDigit(code) || code == u'-' || code == u'.' || code == kDelete || code == kLineFeed ||
         code == kReturn || code == kBackspace;
}

bool TypesACharacter(QStringView key) {
  const char16_t code = FirstCode(key);
  return code >= 32 && code != key_code::kDelete;
}

}  // namespace tandelo::ui
