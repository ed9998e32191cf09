// What a fuzz target does when a check fails.
#pragma once

namespace tandelo::fuzz {

// Stops the process (so the fuzzer records the input) when the condition fails.
inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace tandelo::fuzz
