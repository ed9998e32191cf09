// The report writers on a sink in memory: every CSV line as wide as its header, whatever it
// leaves empty; and the text report naming no option of any front end unless told one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "reports/comparison_reports.h"
#include "reports/output_sink.h"
#include "solutions/loading_matrix.h"
#include "solutions/rotated_comparison.h"
#include "solutions/variable_alignment.h"

namespace tandelo::reports {
namespace {

using solutions::CompareSettings;

// Three factors against two; the fourth variable is 0 everywhere, so after a rotation its
// congruence is undefined.
constexpr const char* kThreeFactors = ",F1,F2,F3\nv1,.7,.1,.2\nv2,.6,.2,.1\nv3,.1,.8,.3\nv4,0,0,0\nv5,.2,.1,.7\n";
constexpr const char* kTwoFactors = ",G1,G2\nv1,.1,-.7\nv2,.2,-.6\nv3,.7,.1\nv4,0,0\nv5,.1,.3\n";
constexpr const char* kThreeOthers = ",H1,H2,H3\nv1,.6,.2,.2\nv2,.7,.1,.1\nv3,.2,.7,.2\nv4,0,0,0\nv5,.1,.2,.8\n";

solutions::AlignedSolutions Aligned(const char* a, const char* b) {
  return solutions::AlignVariables(solutions::ParseLoadingMatrix(a, "a.csv"), solutions::ParseLoadingMatrix(b, "b.csv"));
}

// What `write` writes into an OutputBuffer, from a sink in memory.
template <typename Write>
std::string Written(Write write) {
  StringSink sink;
  OutputBuffer out(sink);
  write(out);
  out.Finish();
  return sink.Text();
}

template <typename Result>
std::string Csv(const Result& result) {
  return Written([&](OutputBuffer& out) { WriteCsvReport(result, out); });
}

// The cells of each line (no name here holds a comma or a quote).
std::vector<std::size_t> CellCounts(const std::string& csv) {
  std::vector<std::size_t> counts;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    counts.push_back(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1);
  }
  return counts;
}

TEST(CsvReport, EveryLineIsAsWideAsTheHeader) {
  const struct {
    const char* name;
    std::string csv;
    std::size_t columns;
    const char* aLine;  // one line that must be there, with its empty cells
  } cases[] = {
      {"unmatched factor of A, no chi-square",
       Csv(solutions::CompareSolutions(Aligned(kThreeFactors, kTwoFactors), {})), 15,
       "unmatched,F3,,,,,,,,,,,,,"},
      {"unmatched factor of B, chance baseline",
       Csv(solutions::CompareSolutions(Aligned(kTwoFactors, kThreeFactors),
                                       CompareSettings{.sizes = {100, 90}, .permutations = 20})),
       15, "unmatched,,F3,,,,,,,,,,,,"},
      {"after rotation, a variable all zeros",
       Csv(solutions::CompareAfterRotation(Aligned(kThreeFactors, kThreeOthers), {})), 17,
       "variable,v4,,,,,,,,,,,,,,,"},
  };
  for (const auto& c : cases) {
    const std::vector<std::size_t> counts = CellCounts(c.csv);
    ASSERT_GT(counts.size(), 1u) << c.name;
    EXPECT_EQ(counts.front(), c.columns) << c.name;
    for (std::size_t line = 1; line < counts.size(); ++line) {
      EXPECT_EQ(counts[line], c.columns) << c.name << ", line " << line + 1;
    }
    EXPECT_NE(c.csv.find("\n" + std::string(c.aLine) + "\n"), std::string::npos) << c.name << ":\n" << c.csv;
  }
}

TEST(TextReport, NamesWhereTheSampleSizesGoOnlyAsTheFrontEndTellsIt) {
  const solutions::Comparison comparison = solutions::CompareSolutions(Aligned(kThreeFactors, kTwoFactors), {});
  const std::string plain = Written([&](OutputBuffer& out) { WriteTextReport(comparison, out); });
  EXPECT_NE(plain.find("\nchi-square: not computed; both sample sizes must exceed 4\n"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("--"), std::string::npos) << plain;

  const solutions::RotatedComparison rotated =
      solutions::CompareAfterRotation(Aligned(kThreeFactors, kThreeOthers), {});
  const std::string hinted = Written([&](OutputBuffer& out) {
    WriteTextReport(rotated, out, {.sampleSizes = "Subjects in A, Subjects in B"});
  });
  EXPECT_NE(hinted.find("must exceed 4 (Subjects in A, Subjects in B)\n"), std::string::npos) << hinted;
}

}  // namespace
}  // namespace tandelo::reports
