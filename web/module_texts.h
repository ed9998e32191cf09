// How the module's functions take texts and give one back (see module.cpp).
#pragma once

#include <cstddef>
#include <string>

namespace tandelo::web {

// The function's answer, kept until the next call; returns its first byte.
const char* Answer(std::string text);

// A text handed in as a pointer and a byte count.
inline std::string Text(const char* data, std::size_t size) { return size == 0 ? std::string() : std::string(data, size); }

}  // namespace tandelo::web
