#include "solutions/verdict.h"

namespace tandelo::solutions {

namespace {

// Lorenzo-Seva and ten Berge (2006): .95 and above, equal; .85 to .94, fair similarity.
constexpr double kEqualFrom = 0.95;
constexpr double kFairFrom = 0.85;

}  // namespace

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
