#include "web/comparison_store.h"

#include <utility>

namespace tandelo::web {
namespace {

KeptStore<KeptComparison>& Comparisons() {
  static KeptStore<KeptComparison> kept;
  return kept;
}

}  // namespace

int Keep(KeptComparison kept) { return Comparisons().Keep(std::move(kept)); }

const KeptComparison* Find(int handle) { return Comparisons().Find(handle); }

void Release(int handle) { Comparisons().Release(handle); }

}  // namespace tandelo::web
