// The texts a fuzz input stands for: its bytes cut at a separator the input chooses itself,
// so that any other byte can appear inside any text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tandelo::fuzz {

// At most `count` texts cut from `input` at `separator`, as many as it holds (at least one):
// the last takes everything after the separator before it (separators included).
inline std::vector<std::string_view> CutUpTo(std::string_view input, char separator, std::size_t count) {
  std::vector<std::string_view> texts;
  while (texts.size() + 1 < count) {
    const std::size_t end = input.find(separator);
    texts.push_back(input.substr(0, end));
    if (end == std::string_view::npos) return texts;
    input.remove_prefix(end + 1);
  }
  if (count > 0) texts.push_back(input);
  return texts;
}

// `count` texts cut from `input` at `separator`: missing ones are empty, and the last takes
// everything after the separator before it (separators included).
inline std::vector<std::string_view> CutAt(std::string_view input, char separator, std::size_t count) {
  std::vector<std::string_view> texts = CutUpTo(input, separator, count);
  texts.resize(count);
  return texts;
}

}  // namespace tandelo::fuzz
