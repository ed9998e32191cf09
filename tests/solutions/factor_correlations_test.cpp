// Factor correlations read from the layouts programs write, every fault told with its place
// or its factors, and kept with their factors through reordering and reflection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solutions/factor_correlations.h"
#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"
#include "tests/solutions/reference_text.h"

namespace tandelo::solutions {
namespace {

// Checks how a factor correlation matrix is read from text and what is done with it afterwards.
// Three tables of cases go through ParseFactorCorrelations: plain layouts that must give one and
// the same matrix, printouts held against a plain CSV of the same figures, and faulty texts held
// against the full InputError message. The later tests pass a small parsed matrix to Reordered,
// InFactorOrder and StructureOf, so a fault in the parser can make them fail too.
struct PhiLayoutCase {
  const char* name;
  const char* text;
};

class PhiLayout : public testing::TestWithParam<PhiLayoutCase> {};

// Every layout holds the same matrix: F1, F2, F3 with .3, -.2 and .45.
TEST_P(PhiLayout, ReadsTheSameMatrix) {
  const FactorCorrelations phi = ParseFactorCorrelations(GetParam().text, "phi.csv");
  EXPECT_EQ(phi.source, "phi.csv");
  ASSERT_EQ(phi.factorNames, (std::vector<std::string>{"F1", "F2", "F3"}));
  const std::vector<double> expected = {1, .3, -.2, .3, 1, .45, -.2, .45, 1};
  ASSERT_EQ(phi.values.size(), expected.size());
  // Compares to within 4 units in the last place, which leaves room for the rounding of a mean
  // such as that of .3000004 and .2999996. The diagonal must come out as 1 even where the text
  // says 1.0000004.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(phi.values[i], expected[i]) << i;
}

// The cases vary the separator (comma, semicolon, tab), the decimal mark, the line ending and the
// corner cell, which may be empty, hold text or be absent. Where one triangle is blank, its cells
// take the value of their mirror image: in UpperTriangle the empty F2 with F1 becomes the .3 of F1
// with F2.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PhiLayout,
    testing::Values(
        PhiLayoutCase{"WriteCsv", "\"\",\"F1\",\"F2\",\"F3\"\n\"F1\",1,0.3,-0.2\n\"F2\",0.3,1,0.45\n\"F3\",-0.2,0.45,1\n"},
        PhiLayoutCase{"NoCorner", "F1,F2,F3\nF1,1,.3,-.2\nF2,.3,1,.45\nF3,-.2,.45,1\n"},
        PhiLayoutCase{"CornerWithText", "Phi;F1;F2;F3\r\nF1;1;0,3;-0,2\r\nF2;0,3;1;0,45\r\nF3;-0,2;0,45;1\r\n"},
        PhiLayoutCase{"TabsLowerTriangle", "\tF1\tF2\tF3\nF1\t1\t\t\nF2\t.3\t1\t\nF3\t-.2\t.45\t1\n"},
        PhiLayoutCase{"UpperTriangle", ",F1,F2,F3\nF1,1,.3,-.2\nF2,,1,.45\nF3,,,1\n"},
        PhiLayoutCase{"RoundedAsymmetry", ",F1,F2,F3\nF1,1.0000004,.3000004,-.2\nF2,.2999996,1,.45\nF3,-.2,.45,.9999996\n"}),
    [](const testing::TestParamInfo<PhiLayoutCase>& info) { return std::string(info.param.name); });

TEST(ParseFactorCorrelations, KeepsTheMeanOfAMatrixAndItsTranspose) {
  // The two cells differ by 6e-7, little enough to pass as rounding, and (.3000004 + .2999998) / 2
  // = .3000001.
  const FactorCorrelations phi = ParseFactorCorrelations(",F1,F2\nF1,1,.3000004\nF2,.2999998,1\n", "phi");
  EXPECT_DOUBLE_EQ(phi.At(0, 1), .3000001);
  // Exact on purpose: both halves must hold the very same double, not two means that are merely
  // close.
  EXPECT_EQ(phi.At(0, 1), phi.At(1, 0));
}

TEST(ParseFactorCorrelations, ReadsOneFactor) {
  const FactorCorrelations phi = ParseFactorCorrelations(",F1\nF1,1\n", "phi");
  EXPECT_EQ(phi.values, std::vector<double>{1.0});
}

std::string CorrelationFile(const std::string& name) { return testing_support::ReadDataFile(TANDELO_CORRELATION_DATA, name); }

// Both names are files in the correlation data folder, and both go through the same parser. A
// tolerance of 0 therefore asks for identical doubles.
struct PrintedPhiCase {
  const char* printed;  // as the program printed or copied it
  const char* clean;    // the same figures as a plain CSV
  MatrixLayout layout;
  double tolerance;     // how far the printed figures lie from the clean ones
  // The parser's own descriptions of what it passed over, compared in full and in order; an empty
  // list means that it must report nothing skipped.
  std::vector<std::string> ignored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrintedPhiCase; without it a failing case would be shown as raw bytes.
void PrintTo(const PrintedPhiCase& c, std::ostream* out) { *out << c.printed; }

class PrintedPhi : public testing::TestWithParam<PrintedPhiCase> {};

TEST_P(PrintedPhi, ReadsTheFiguresOfTheCleanTable) {
  const PrintedPhiCase& c = GetParam();
  const FactorCorrelations printed = ParseFactorCorrelations(CorrelationFile(c.printed), c.printed);
  const FactorCorrelations clean = ParseFactorCorrelations(CorrelationFile(c.clean), c.clean);
  EXPECT_EQ(printed.layout, c.layout);
  EXPECT_EQ(printed.ignoredParts, c.ignored);
  EXPECT_EQ(printed.factorNames, clean.factorNames);
  // Stops the test on a size mismatch, as the loop below indexes both vectors by the clean one's
  // size.
  ASSERT_EQ(printed.values.size(), clean.values.size());
  for (std::size_t i = 0; i < clean.values.size(); ++i) EXPECT_NEAR(printed.values[i], clean.values[i], c.tolerance) << i;
}

const std::vector<std::string> kRestIgnored = {"the rest of the printout"};

// The layout is the shape recognised, not the program in the file's name: jamovi.txt is expected
// as kSpssTable. The 5e-8 for phi_wrapped.txt is half a unit in the seventh decimal place, the
// most that rounding to seven decimals can shift a figure.
INSTANTIATE_TEST_SUITE_P(
    Printouts, PrintedPhi,
    testing::Values(
        PrintedPhiCase{"psych_fa_bfi.txt", "phi_rounded.csv", MatrixLayout::kPsychPrinted, 0, kRestIgnored},
        PrintedPhiCase{"phi_rounded.txt", "phi_rounded.csv", MatrixLayout::kRPrinted, 0, {}},
        PrintedPhiCase{"phi_wrapped.txt", "phi.csv", MatrixLayout::kRPrinted, 5e-8, {}},
        PrintedPhiCase{"phi_lower.txt", "phi_rounded.csv", MatrixLayout::kRPrinted, 0, {}},
        PrintedPhiCase{"factanal_promax.txt", "factanal_phi.csv", MatrixLayout::kRPrinted, 0, kRestIgnored},
        PrintedPhiCase{"spss_english.tsv", "spss.csv", MatrixLayout::kSpssTable, 0, {"2 footnote lines"}},
        PrintedPhiCase{"spss_german.tsv", "spss.csv", MatrixLayout::kSpssTable, 0, {"2 footnote lines"}},
        PrintedPhiCase{"jamovi.txt", "jamovi.csv", MatrixLayout::kSpssTable, 0, {}},
        PrintedPhiCase{"jasp.txt", "jasp.csv", MatrixLayout::kJamoviJaspTable, 0, {"1 footnote line"}}),
    [](const testing::TestParamInfo<PrintedPhiCase>& info) {
      // GoogleTest accepts no dot in a test name and advises against underscores, so
      // psych_fa_bfi.txt becomes psychfabfi. Names must still differ after this.
      std::string name = info.param.printed;
      name = name.substr(0, name.find('.'));
      std::erase(name, '_');
      return name;
    });

TEST(ParseFactorCorrelations, OnePsychPrintoutGivesThePatternAndItsPhi) {
  const std::string printout = CorrelationFile("psych_fa_bfi.txt");
  EXPECT_TRUE(PrintoutHoldsCorrelations(printout));
  const LoadingMatrix pattern = ParseLoadingMatrix(printout, "fa.txt");
  EXPECT_EQ(pattern.loadings, ParseLoadingMatrix(CorrelationFile("psych_fa_bfi.csv"), "fa.csv").loadings);
  // InFactorOrder throws when the names do not match, so this also shows that the pattern and the
  // correlations of one printout name the same factors.
  EXPECT_EQ(InFactorOrder(ParseFactorCorrelations(printout, "fa.txt"), pattern.factorNames, "fa.txt").factorNames,
            pattern.factorNames);
  // A printout without them, and text that is no printout.
  EXPECT_FALSE(PrintoutHoldsCorrelations(CorrelationFile("phi_rounded.txt")));
  // ParseFactorCorrelations reads this text, and phi_rounded.txt above as well, so a false answer
  // does not mean that the text holds no readable matrix.
  EXPECT_FALSE(PrintoutHoldsCorrelations(",F1\nF1,1\n"));
}

struct PhiFaultCase {
  const char* name;
  const char* text;
  const char* message;  // what() in full
};

class PhiFault : public testing::TestWithParam<PhiFaultCase> {};

TEST_P(PhiFault, IsToldWithItsPlaceOrItsFactors) {
  try {
    ParseFactorCorrelations(GetParam().text, "phi.csv");
    // Reached only when nothing was thrown. An exception of another type is not caught below and
    // fails the test as well.
    FAIL() << "read without complaint";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// Places are line and column, both from 1, and columns count characters, not cells or bytes: in
// DashOffTheDiagonal the second dash is at column 5, though each dash takes three bytes in UTF-8.
// Faults of the matrix as a whole name the factors instead of a place. NotPositiveDefinite has
// valid cells, but its determinant is 1 - 2 · .729 - 3 · .81 = -2.888; in Singular it is exactly
// 0, which is refused too. A diagonal of .98 or mirrored cells .01 apart are beyond what passes as
// rounding.
INSTANTIATE_TEST_SUITE_P(
    Faults, PhiFault,
    testing::Values(
        PhiFaultCase{"Empty", "\n\n", "phi.csv: holds no rows; a header row of factor names is needed"},
        PhiFaultCase{"HeaderOnly", ",F1,F2\n", "phi.csv:1:1: no rows of correlations below the header row"},
        PhiFaultCase{"NamelessFactor", ",F1,\nF1,1,.2\nF2,.2,1\n", "phi.csv:1:5: a factor without a name in the header row"},
        PhiFaultCase{"NameTwice", ",F1,F1\nF1,1,.2\nF1,.2,1\n", "phi.csv:1:5: factor name 'F1' appears twice in the header row"},
        PhiFaultCase{"ShortRow", ",F1,F2\nF1,1,.2\nF2,.2\n",
                     "phi.csv:3:1: this row has 2 cells; a factor's name and 2 correlations are needed"},
        PhiFaultCase{"RowsOutOfOrder", ",F1,F2\nF2,1,.2\nF1,.2,1\n",
                     "phi.csv:2:1: this row is named 'F2' where the header row's order calls for 'F1'"},
        PhiFaultCase{"TooManyRows", ",F1,F2\nF1,1,.2\nF2,.2,1\nF3,.1,.1\n",
                     "phi.csv:4:1: more rows than the 2 factors the header row names"},
        PhiFaultCase{"TooFewRows", ",F1,F2\nF1,1,.2\n",
                     "phi.csv:3:1: the header row names 2 factors, but 1 rows of correlations follow"},
        PhiFaultCase{"NotANumber", ",F1,F2\nF1,1,.2\nF2,x,1\n", "phi.csv:3:4: 'x' is not a number ('F2' with 'F1')"},
        PhiFaultCase{"DiagonalNotOne", ",F1,F2\nF1,1,.2\nF2,.2,.98\n", "phi.csv:3:7: the diagonal holds .98, not 1 (factor 'F2')"},
        PhiFaultCase{"BeyondOne", ",F1,F2\nF1,1,1.2\nF2,1.2,1\n",
                     "phi.csv:2:6: the correlation 1.2 lies outside -1 to 1 ('F1' with 'F2')"},
        PhiFaultCase{"EmptyDiagonal", ",F1,F2\nF1,,.2\nF2,.2,1\n",
                     "phi.csv:2:4: an empty cell on the diagonal, which must hold 1 (factor 'F1')"},
        PhiFaultCase{"BothMirrorsEmpty", ",F1,F2\nF1,1,\nF2,,1\n",
                     "phi.csv:2:6: an empty cell, and its mirror image at line 3, column 4 is empty too ('F1' with 'F2')"},
        PhiFaultCase{"NotSymmetric", ",F1,F2\nF1,1,.2\nF2,.25,1\n",
                     "phi.csv:3:4: the matrix is not symmetric: .25 here, .2 at line 2, column 6 ('F2' with 'F1')"},
        PhiFaultCase{"NotPositiveDefinite", ",F1,F2,F3\nF1,1,.9,.9\nF2,.9,1,-.9\nF3,.9,-.9,1\n",
                     "phi.csv: the correlations among 'F1', 'F2' and 'F3' are not positive definite: no factors can "
                     "correlate so"},
        PhiFaultCase{"Singular", ",F1,F2\nF1,1,1\nF2,1,1\n",
                     "phi.csv: the correlations among 'F1' and 'F2' are not positive definite: no factors can correlate "
                     "so"},
        // Printed and copied layouts.
        PhiFaultCase{"PrintoutWithoutCorrelations", "Loadings:\n   F1   F2\nx 0.5  0.1\ny 0.2  0.6\n",
                     "phi.csv: this printout holds loadings but no factor correlations (an orthogonal rotation prints "
                     "none)"},
        PhiFaultCase{"PrintedBetweenColumns", "     F1    F2\nF1 1.00 0.3\nF2   0.30  1.00\n",
                     "phi.csv:2:9: '0.3' stands under no factor name of the header"},
        PhiFaultCase{"PrintedNotSymmetric", " With factor correlations of\n     F1   F2\nF1 1.00 0.30\nF2 0.31 1.00\n",
                     "phi.csv:4:4: the matrix is not symmetric: 0.31 here, 0.30 at line 3, column 9 ('F2' with 'F1')"},
        PhiFaultCase{"DashOffTheDiagonal", "Inter-Factor Correlations\n\t1\t2\n1\t\u2014\t\u2014\n2\t\t\u2014\n",
                     "phi.csv:3:5: '\u2014' is not a number ('1' with '2')"}),
    [](const testing::TestParamInfo<PhiFaultCase>& info) { return std::string(info.param.name); });

// The three correlations differ in size and one is negative, so a swapped pair or a wrong sign
// shows in the tests below.
FactorCorrelations ThreeFactors() {
  return ParseFactorCorrelations(",F1,F2,F3\nF1,1,.3,-.2\nF2,.3,1,.45\nF3,-.2,.45,1\n", "phi");
}

TEST(Reordered, PermutesRowsAndColumnsAndNegatesReflectedFactors) {
  // Each entry is the old index of the factor that moves to that place: 2, 0, 1 puts F3 first,
  // then F1, then F2.
  const std::vector<std::size_t> order = {2, 0, 1};
  // The reflection flags go by the new places, not the old ones: the second flag reflects F1,
  // which now stands second. F3 with F1 turns from -.2 to .2 and F1 with F2 from .3 to -.3, while
  // F3 with F2 stays .45.
  const FactorCorrelations phi = Reordered(ThreeFactors(), order, {false, true, false});
  EXPECT_EQ(phi.factorNames, (std::vector<std::string>{"F3", "F1", "F2"}));
  // F1 reflected: its correlations change sign, its diagonal stays 1.
  const std::vector<double> expected = {1, .2, .45, .2, 1, -.3, .45, -.3, 1};
  EXPECT_EQ(phi.values, expected);
  EXPECT_EQ(phi.source, "phi");
}

TEST(Reordered, ReflectingEveryFactorChangesNothing) {
  const std::vector<std::size_t> order = {0, 1, 2};
  // Each correlation changes sign once for its row and once for its column, so the two cancel, and
  // exactly, as negation does not round.
  EXPECT_EQ(Reordered(ThreeFactors(), order, {true, true, true}).values, ThreeFactors().values);
}

TEST(InFactorOrder, FollowsTheSolutionsFactors) {
  // The names give the wanted order. F2 with F3 lands at (0, 1), F3 with F1 at (1, 2) and F1 with
  // F2 at (2, 0).
  const FactorCorrelations phi = InFactorOrder(ThreeFactors(), {"F2", "F3", "F1"}, "a.csv");
  EXPECT_EQ(phi.factorNames, (std::vector<std::string>{"F2", "F3", "F1"}));
  EXPECT_DOUBLE_EQ(phi.At(0, 1), .45);
  EXPECT_DOUBLE_EQ(phi.At(1, 2), -.2);
  EXPECT_DOUBLE_EQ(phi.At(2, 0), .3);
}

TEST(InFactorOrder, NamesTheFactorsThatDoNotFit) {
  try {
    // The counts differ too, three factors against four, but the message tells the names that fail
    // to match, in both directions.
    InFactorOrder(ThreeFactors(), {"F1", "G2", "F3", "G4"}, "a.csv");
    FAIL() << "fitted";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "phi: the factor correlations do not name the factors of a.csv: a.csv's 'G2' and 'G4' missing; 'F2' "
              "not in a.csv");
  }
}

TEST(StructureOf, IsThePatternTimesPhi) {
  // Two variables, three factors, factor by factor.
  const std::vector<double> pattern = {.5, 0, 0, .6, .1, -.2};
  // The pattern holds F1's two loadings first, then F2's, then F3's, and the result is laid out
  // alike. Variable 1 on F1 is .5 · 1 + 0 · .3 + .1 · -.2 = .48; variable 2 on F3 is .6 · .45 - .2
  // = .07.
  const std::vector<double> structure = StructureOf(pattern, 2, ThreeFactors());
  const std::vector<double> expected = {.5 + .3 * 0 - .2 * .1, 0 + .3 * .6 + .2 * .2,  //
                                        .5 * .3 + .45 * .1, .6 - .45 * .2,            //
                                        -.5 * .2 + .1, .6 * .45 - .2};
  ASSERT_EQ(structure.size(), expected.size());
  // An absolute tolerance is needed because variable 1 on F3 is -.5 · .2 + .1 = 0, where a
  // comparison in units of the last place would reject the slightest rounding residue.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(structure[i], expected[i], 1e-15) << i;
}

}  // namespace
}  // namespace tandelo::solutions
