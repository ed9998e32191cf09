/*
 * Tests the higher bound first, each bound included, so .95 is equal and .90 fair similarity; a
 * negative or NaN rc ends as not similar.
 */
#include "solutions/verdict.h"

namespace tandelo::solutions {

Verdict VerdictOf(double rc) {
  if (rc >= kEqualFrom) return Verdict::Equal;
  if (rc >= kFairFrom) return Verdict::FairSimilarity;
  return Verdict::NotSimilar;
}

std::string_view VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Equal: return "equal";
    case Verdict::FairSimilarity: return "fair similarity";
    case Verdict::NotSimilar: break;
  }
  return "not similar";
}

}  // namespace tandelo::solutions
