// Small comparisons of two solutions for the presentation layer's tests: six variables, two
// clear factors, and variants that leave variables out, add a factor, drop the sample sizes
// or rotate B.
#pragma once

#include <optional>
#include <string>

#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/variable_alignment.h"

namespace tandelo::presentation::testing {

// A: two factors over v1..v6.
inline const char* kSolutionA = ",F1,F2\nv1,.80,.10\nv2,.75,.05\nv3,.70,.15\nv4,.10,.80\nv5,.05,.70\nv6,.12,.75\n";
// B: A's factors swapped, the second reflected.
inline const char* kSolutionB = ",G1,G2\nv1,.12,-.78\nv2,.08,-.72\nv3,.10,-.74\nv4,.82,-.05\nv5,.70,-.10\nv6,.77,-.02\n";
// B with a third factor, and v6 named w6 (so v6 and w6 are left out).
inline const char* kSolutionWide = ",G1,G2,G3\nv1,.12,-.78,.30\nv2,.08,-.72,.10\nv3,.10,-.74,.20\nv4,.82,-.05,.25\n"
                                   "v5,.70,-.10,.05\nw6,.77,-.02,.40\n";

struct Case {
  const char* b = kSolutionB;
  solutions::RotationMethod rotation = solutions::RotationMethod::None;
  SampleSizes sizes{300, 250};
  std::uint64_t permutations = 0;
  bool phi = false;  // factor correlations for both
};

inline solutions::TwoSolutionComparison Compare(const Case& c) {
  solutions::ComparisonMethod method{.rotation = c.rotation};
  std::optional<solutions::FactorCorrelations> phiA;
  std::optional<solutions::FactorCorrelations> phiB;
  if (c.phi) {
    phiA = solutions::ParseFactorCorrelations(",F1,F2\nF1,1,.3\nF2,.3,1\n", "/data/phi-a.csv");
    phiB = solutions::ParseFactorCorrelations(",G1,G2\nG1,1,-.2\nG2,-.2,1\n", "phi-b.csv");
  }
  const solutions::CompareSettings settings{.sizes = c.sizes, .cutoff = 0.3, .permutations = c.permutations, .seed = 7};
  return solutions::CompareTwoSolutions(
      solutions::AlignVariables(solutions::ParseLoadingMatrix(kSolutionA, "/home/me/study a.csv"),
                                solutions::ParseLoadingMatrix(c.b, "pasted text")),
      std::move(phiA), std::move(phiB), method, settings);
}

}  // namespace tandelo::presentation::testing
