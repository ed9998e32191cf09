// The texts the Compare Solutions window and the web page both show, over a table of
// comparisons: as read, with variables left out and a factor unmatched, without chi-square,
// after a Procrustes and after an oblique rotation.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "presentation/comparison_texts.h"
#include "presentation/shown_numbers.h"
#include "tests/presentation/comparison_fixture.h"

namespace tandelo::presentation {
namespace {

using testing::Case;
using testing::Compare;
using testing::kSolutionWide;
using solutions::RotationMethod;

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct TextCase {
  const char* name;
  Case comparison;
  std::string summary;
  std::string unmatched;
  std::string firstTooltip;  // of F1 of A with the first of B's factors, less its rc and indices
  std::string tooltipEnd;    // how the tooltip of A's F1 with its partner ends
};

const TextCase kCases[] = {
    {"as read", {},
     "A: study a.csv, 2 factors; B: pasted text, 2 factors; 6 variables matched by name; salience cut-off 0.3; "
     "subjects 300 and 250.",
     "", "F1 of A with G1 of B: rc ", "; matched pair, B reflected"},
    {"variables left out, a factor unmatched, no chi-square", {.b = kSolutionWide, .sizes = {0, 0}},
     "A: study a.csv, 2 factors; B: pasted text, 3 factors; 5 variables matched by name; 2 variables named in one "
     "solution only, left out: 'v6' (only in A); 'w6' (only in B); salience cut-off 0.3; no chi-square (more "
     "than 4 subjects needed in each sample).",
     "Unmatched: G3 of B.", "F1 of A with G1 of B: rc ", "; matched pair, B reflected"},
    {"Procrustes rotation with a chance test", {.rotation = RotationMethod::Procrustes, .permutations = 20},
     "A: study a.csv, 2 factors; B: pasted text, 2 factors; 6 variables matched by name; salience cut-off 0.3; "
     "subjects 300 and 250; 20 random orders, seed 7; B rotated toward A (Procrustes); each rotated factor is named "
     "after B's factor that weighs most in it (G2 reflected by the rotation) and paired with A's by position.",
     "", "F1 of A with G2 of B: rc ", "; paired by position after rotation, B's factor reflected on the way"},
    {"oblique rotation with factor correlations", {.rotation = RotationMethod::ObliqueTarget, .phi = true},
     "A: study a.csv, 2 factors; B: pasted text, 2 factors; 6 variables matched by name; salience cut-off 0.3; "
     "subjects 300 and 250; B's factors matched to A's (G2 reflected), then B rotated obliquely toward A's pattern "
     "(target rotation); each rotated factor keeps the name of B's factor it started from and is paired with A's by "
     "position; pattern matrices compared; factor correlations: A phi-a.csv, B phi-b.csv.",
     "", "F1 of A with ", "; paired by position after rotation, B's factor reflected on the way"},
};

TEST(ComparisonTexts, SayWhatWasComparedWhatIsUnmatchedAndEachPair) {
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const solutions::TwoSolutionComparison made = Compare(c.comparison);
    const ComparisonShown shown = Shown(made);
    EXPECT_EQ(ComparisonSummary(shown), c.summary);
    EXPECT_EQ(UnmatchedLine(made.Compared()), c.unmatched);

    const std::string first = PairTooltip(shown, 0, 0);
    EXPECT_TRUE(StartsWith(first, c.firstTooltip)) << first;
    const bool chiSquare = made.Compared().ChiSquareComputed();
    EXPECT_EQ(first.find(", chi-square not computed, s ") != std::string::npos, !chiSquare) << first;
    EXPECT_EQ(first.find(", exact p ") != std::string::npos, chiSquare) << first;
    const solutions::MatchedPair& pair = made.Compared().Matched().pairs.front();
    const std::string matched = PairTooltip(shown, pair.a, pair.b);
    EXPECT_TRUE(EndsWith(matched, c.tooltipEnd)) << matched;
  }
}

TEST(ComparisonTexts, TellHowTheObliqueRotationEnded) {
  const solutions::TwoSolutionComparison made = Compare({.rotation = RotationMethod::ObliqueTarget, .phi = true});
  ASSERT_TRUE(made.convergence);
  EXPECT_TRUE(StartsWith(ConvergenceLine(*made.convergence), "The oblique rotation converged after "));
  solutions::TargetConvergence stopped{.iterations = 1000, .maxIterations = 1000, .criterion = 0.5,
                                       .gradientNorm = 0.0123456, .tolerance = 1e-5, .converged = false};
  EXPECT_EQ(ConvergenceLine(stopped),
            "The oblique rotation did not converge within 1000 iterations (gradient norm 0.0123, above 1e-05): "
            "rotated B is that of its last step, not the closest to A.");
}

TEST(ComparisonTexts, CountRotatedLoadingsBeyondOne) {
  EXPECT_EQ(BeyondOneFigure({}), "none");
  EXPECT_EQ(BeyondOneLine({}), "");
  EXPECT_EQ(BeyondOneFigure({.count = 2, .largest = 1.02}), "2 (largest magnitude 1.02)");
  EXPECT_TRUE(StartsWith(BeyondOneLine({.count = 1, .largest = 1.02}),
                         "1 of rotated B's loadings lies beyond -1 to 1 (the largest 1.02)"));
  EXPECT_TRUE(StartsWith(BeyondOneLine({.count = 2, .largest = 1.5}), "2 of rotated B's loadings lie beyond"));
}

TEST(ComparisonTexts, ShowAFileByItsNameAndOtherSourcesWhole) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/me/a.csv", "a.csv"},       {"C:\\data\\b.tsv", "b.tsv"}, {"C:/data/c.txt", "c.txt"},
      {"\\\\server\\d.csv", "d.csv"},    {"pasted text", "pasted text"}, {"data/e.csv", "data/e.csv"},
      {"", ""},
  };
  for (const auto& [source, shown] : cases) EXPECT_EQ(ShownSource(source), shown) << source;
}

TEST(ShownNumbers, FollowOneRuleEach) {
  EXPECT_EQ(ThreeDigits(0.0067612), "0.00676");
  EXPECT_EQ(ThreeDigits(6.7612e-5), "6.76e-05");
  EXPECT_EQ(ThreeDigits(std::numeric_limits<double>::quiet_NaN()), "");
  // The RMSR as three significant digits, as the reports write it, not to four decimals.
  EXPECT_EQ(RmsrText(0.0000123456), "1.23e-05");
  EXPECT_EQ(RmsrText(0.0456789), "0.0457");
  EXPECT_EQ(CongruenceOrUndefined(std::nullopt), "undefined");
  EXPECT_EQ(CongruenceOrUndefined(0.99521), "+ .9952");
  EXPECT_EQ(ShortVerdict(solutions::Verdict::Equal), "equal");
  EXPECT_EQ(ShortVerdict(solutions::Verdict::FairSimilarity), "fair");
  EXPECT_EQ(ShortVerdict(solutions::Verdict::NotSimilar), "-");
}

}  // namespace
}  // namespace tandelo::presentation
