// Counting the characters of UTF-8 text, where a character takes one to four bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace tandelo::solutions {

// Whether the byte starts a character rather than continuing one (10xxxxxx).
constexpr bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The characters of the text: its bytes less the continuation bytes. Bytes that are not
// valid UTF-8 count as characters of their own.
inline std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

}  // namespace tandelo::solutions
