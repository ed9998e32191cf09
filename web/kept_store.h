// What the page holds in the module, each under a handle it names it by: a request the module
// refuses leaves everything kept before as it was, and only a few are kept at once, so that a
// page that never releases one cannot fill the module's memory.
#pragma once

#include <cstddef>
#include <map>
#include <utility>

namespace tandelo::web {

// How many of a kind are kept; keeping one more lets go of the oldest.
inline constexpr std::size_t kMostKept = 4;

template <typename Kept>
class KeptStore {
 public:
  // Keeps `kept` and gives its handle: 1, 2, 3, ... never given twice.
  int Keep(Kept kept) {
    while (kept_.size() >= kMostKept) kept_.erase(kept_.begin());  // handles grow: the first is the oldest
    const int handle = ++lastHandle_;
    kept_.emplace(handle, std::move(kept));
    return handle;
  }

  // What a handle names, or null when it was released or let go of.
  const Kept* Find(int handle) const {
    const auto found = kept_.find(handle);
    return found == kept_.end() ? nullptr : &found->second;
  }

  void Release(int handle) { kept_.erase(handle); }

 private:
  std::map<int, Kept> kept_;
  int lastHandle_ = 0;
};

}  // namespace tandelo::web
