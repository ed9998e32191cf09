// Every refusal of the solutions library is one kind of error, solutions::Error, whatever
// was refused: a front end catches that one and finds the place or the kind where there is one.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "solutions/comparison.h"
#include "solutions/error.h"
#include "solutions/loading_matrix.h"
#include "solutions/procrustes_rotation.h"
#include "solutions/rotated_comparison.h"
#include "solutions/variable_alignment.h"

namespace tandelo::solutions {
namespace {

// The names given here are the ones expected at the start of the messages below, so changing one
// means changing both.
AlignedSolutions Aligned(const char* a, const char* b) {
  return AlignVariables(ParseLoadingMatrix(a, "a.csv"), ParseLoadingMatrix(b, "b.csv"));
}

// A case leaves the place at its default where no single cell is to blame, and the kind empty
// where the fault lies in a text.
struct RefusalCase {
  const char* name;
  std::function<void()> call;
  const char* what;
  TextPlace place;
  std::optional<SolutionFault> kind;
};

TEST(Error, EveryRefusalIsOneFamilyWithItsPlaceOrItsKind) {
  // Both hold 3 variables by 2 factors, so the shapes agree and the zeros are the only thing left
  // to refuse.
  const std::vector<double> zeros(6, 0.0);
  const std::vector<double> loadings = {.7, .6, .1, .1, .2, .8};
  const RefusalCase cases[] = {
      {"a cell of a text", [] { ParseLoadingMatrix("F1\n.5\nx\n", "a.csv"); },
       "a.csv:3:1: 'x' is not a number (factor 'F1')", {3, 1}, std::nullopt},
      {"a whole text", [] { Aligned(",F1\nv1,.5\nv1,.4\n", ",G1\nv1,.5\nv2,.4\n"); },
       "a.csv: variable 'v1' appears twice", {}, std::nullopt},
      {"two texts together", [] { Aligned("F1\n.5\n.4\n.3\n", "G1\n.5\n.4\n"); },
       "the two files hold different numbers of variables: a.csv 3, b.csv 2", {}, std::nullopt},
      {"two files that cannot be rotated", [] { CompareAfterRotation(Aligned("F1\n.5\n.4\n", "G1\n0\n0\n"), {}); },
       "b.csv: every loading is 0, so there is nothing to rotate", {}, SolutionFault::kAllZero},
      {"two solutions that cannot be rotated",
       [&] { RotateToward({zeros, 3, 2}, {loadings, 3, 2}); },
       "every loading of the target solution is 0: there is nothing to rotate toward", {}, SolutionFault::kAllZero},
      {"the settings", [] { CompareSolutions(Aligned("F1\n.5\n.4\n", "G1\n.5\n.4\n"), {.cutoff = 1.5}); },
       "the salience cut-off lies outside 0 to .9999", {}, SolutionFault::kCutoffOutOfRange},
  };
  // Looks only for Error, not for its derived types. An exception outside that family is not
  // caught here and fails the test, which is the point of it. A call that throws nothing is
  // recorded with the case's name, and the loop goes on to the next.
  for (const RefusalCase& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), c.what) << c.name;
      // Line and column are compared even where none is expected, so a place given to a fault that
      // concerns a whole file would fail too.
      EXPECT_EQ(error.Place().line, c.place.line) << c.name;
      EXPECT_EQ(error.Place().column, c.place.column) << c.name;
      EXPECT_EQ(error.Kind(), c.kind) << c.name;
    }
  }
}

}  // namespace
}  // namespace tandelo::solutions
