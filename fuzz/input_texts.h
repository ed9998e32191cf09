// The texts a fuzz input stands for: its bytes cut at a separator the input chooses itself,
// so that any other byte can appear inside any text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tandelo::fuzz {

// `count` texts cut from `input` at `separator`: missing ones are empty, and the last takes
// everything after the separator before it (separators included).
inline std::vector<std::string_view> CutAt(std::string_view input, char separator, std::size_t count) {
  std::vector<std::string_view> texts(count);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const std::size_t end = input.find(separator);
    texts[i] = input.substr(0, end);
    if (end == std::string_view::npos) return texts;
    input.remove_prefix(end + 1);
  }
  if (count > 0) texts[count - 1] = input;
  return texts;
}

}  // namespace tandelo::fuzz
