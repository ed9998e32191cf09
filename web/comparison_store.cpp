#include "web/comparison_store.h"

#include <map>
#include <utility>

namespace tandelo::web {
namespace {

// By handle; handles grow, so the first is the oldest.
std::map<int, KeptComparison>& Kept() {
  static std::map<int, KeptComparison> kept;
  return kept;
}

int lastHandle = 0;

}  // namespace

int Keep(KeptComparison kept) {
  auto& all = Kept();
  while (all.size() >= kMostKept) all.erase(all.begin());
  const int handle = ++lastHandle;
  all.emplace(handle, std::move(kept));
  return handle;
}

const KeptComparison* Find(int handle) {
  const auto& all = Kept();
  const auto found = all.find(handle);
  return found == all.end() ? nullptr : &found->second;
}

void Release(int handle) { Kept().erase(handle); }

}  // namespace tandelo::web
