// The bootstrap of the congruence called directly: its replicates against R's replay of the
// same rows, its intervals for a group against half of itself and against unrelated data,
// failed replicates counted by kind, the parametric samples, the quantile rule, and the same
// figures on any number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "factoring/bootstrap.h"
#include "factoring/data_analyses.h"
#include "factoring/normal_samples.h"
#include "solutions/chance_baseline.h"
#include "solutions/input_error.h"
#include "solutions/percentile_interval.h"
#include "tests/factoring/reference_tables.h"

namespace tandelo::factoring {
namespace {

using solutions::Bootstrap;
using solutions::BootstrapSettings;
using solutions::ComparisonMethod;
using solutions::RotationMethod;
using testing_support::FactoringDataFile;

// The file is read on the first call and kept until the program ends, so tests share one table and
// may hold references to it. It is const: a test that changes values works on a copy.
const data::DataTable& BfiTable() {
  static const data::DataTable table = data::ReadDelimitedData(FactoringDataFile("bfi_complete.csv"), "bfi");
  return table;
}

// Two groups of a table factored as compare --data factors them, ready to be drawn again.
struct TwoGroups {
  // Borrowed, not owned: the table has to outlive this struct.
  const data::DataTable* table = nullptr;
  // Kept beside the sources so that the replicates are factored with the same settings as the full
  // groups.
  FactorAnalysisSettings analysis;
  std::vector<BootstrapSource> sources;
};

// Selects the columns once for both groups, so their variables agree in number and order. Each
// group is factored in full first, and that solution goes into its source together with the rows
// to draw from. The order of the groups is kept: index g here is index g in the bootstrap's
// results. Settings other than the number of factors stay at their defaults.
TwoGroups Factored(const data::DataTable& table, std::vector<data::CaseGroup> groups, const std::string& variables,
                   std::size_t factors) {
  TwoGroups made{.table = &table};
  made.analysis.factors = factors;
  const std::vector<std::size_t> columns = data::SelectVariables(table, variables);
  for (const data::CaseGroup& group : groups) {
    made.sources.push_back(CasesSource(table, columns, group, FactorGroup(table, columns, group, made.analysis),
                                       made.analysis.missing));
  }
  return made;
}

Bootstrap Compared(const TwoGroups& groups, RotationMethod rotation, const BootstrapSettings& settings) {
  const ComparisonMethod method{.rotation = rotation};
  // The span has a fixed length of 2 and checks nothing, so groups must hold at least two sources.
  // A temporary TwoGroups is fine as an argument, as it lives until the call has returned.
  return BootstrapComparison(std::span<const BootstrapSource, 2>(groups.sources.data(), 2), groups.analysis, method,
                             {}, settings);
}

// The groups come from the program's own planning, so they hold the cases a user's --data run
// would. Tests rely on their order, taking index 0 as the men and index 1 as the women.
std::vector<data::CaseGroup> GenderGroups(const data::DataTable& table) {
  return PlanAnalysis(table, {.variables = "A1-O5", .groupBy = "gender"}).groups;
}

TEST(Bootstrap, ReplicatesAgreeWithRsReplayOfTheSameRows) {
  const TwoGroups groups = Factored(BfiTable(), GenderGroups(BfiTable()), "A1-O5", 5);
  // Three replicates because the reference files hold three for each group; the counts at the end
  // depend on it.
  const BootstrapSettings settings{.replicates = 3};
  // The rows R replayed are those the program draws from the seed.
  std::istringstream rows(FactoringDataFile("bootstrap/gender_rows.csv"));
  std::string line;
  // Skips the header line.
  std::getline(rows, line);
  // The file lists all replicates of the first group, then those of the second, one line each, so
  // the loops must run in this order to stay in step with it.
  for (std::size_t g = 0; g < 2; ++g) {
    for (std::size_t r = 0; r < settings.replicates; ++r) {
      ASSERT_TRUE(std::getline(rows, line));
      const std::vector<std::string> cells = testing_support::Cells(line);
      ASSERT_EQ(cells.size(), 3u);
      EXPECT_EQ(cells[0], groups.sources[g].full.label);
      std::istringstream drawn(cells[2]);
      std::vector<std::size_t> expected;
      // R counts rows from 1, the table from 0: a 1 in the file means row 0 here. Rows may repeat,
      // as cases are drawn with replacement, and the comparison covers their order as well.
      for (std::size_t row = 0; drawn >> row;) expected.push_back(row - 1);
      EXPECT_EQ(ResampledRows(groups.sources[g], settings.seed, g, r), expected) << line.substr(0, 20);
    }
  }

  const Bootstrap bootstrap = Compared(groups, RotationMethod::ObliqueTarget, settings);
  const testing_support::Rows replayed = testing_support::ReadRows("bootstrap/gender_replicates.csv");
  std::map<std::string, std::size_t> seen;
  double largest = 0.0;
  const std::vector<std::string>& items = groups.sources[0].full.variables;
  for (std::size_t i = 0; i < replayed.rows.size(); ++i) {
    // The file numbers groups and replicates from 1, the vectors from 0.
    const std::size_t g = replayed.Cell(i, "group") == "1" ? 0 : 1;
    const auto r = static_cast<std::size_t>(std::stoul(replayed.Cell(i, "replicate")) - 1);
    const solutions::ReplicateFigures& ours = bootstrap.groups[g].replicates.at(r);
    ASSERT_FALSE(ours.fault);
    const std::string& figure = replayed.Cell(i, "figure");
    const std::string& name = replayed.Cell(i, "name");
    const std::vector<std::string>& factors = bootstrap.groups[g].factorNames;
    // Finds a factor's position by its name, so the reference file need not list figures in the
    // program's order. An unknown name gives the number of factors, one past the end, which at()
    // then rejects for rc.
    const auto factor = [&](const std::string& factorName) {
      return static_cast<std::size_t>(std::find(factors.begin(), factors.end(), factorName) - factors.begin());
    };
    const auto variable = [&](const std::string& variableName) {
      return static_cast<std::size_t>(std::find(items.begin(), items.end(), variableName) - items.begin());
    };
    double value = 0.0;
    if (figure == "rc") {
      value = ours.rc.at(factor(name));
    } else if (figure == "whole") {
      value = ours.whole;
    } else if (figure == "variable") {
      value = ours.variables.at(variable(name));
    } else {
      const std::size_t colon = name.find(':');
      // The name has the form variable:factor. Differences are stored factor by factor, 25
      // variables at a time: factor 2 and variable 3, both counted from 0, are at 2 * 25 + 3 = 53.
      value = ours.differences.at(factor(name.substr(colon + 1)) * items.size() + variable(name.substr(0, colon)));
    }
    largest = std::max(largest, std::fabs(value - replayed.Number(i, "value")));
    ++seen[figure];
  }
  EXPECT_LT(largest, 1e-6);
  // Every figure of 3 replicates of each group: 5 rc, the whole, 25 variables, 125 loadings.
  EXPECT_EQ(seen["rc"], 30u);
  EXPECT_EQ(seen["whole"], 6u);
  EXPECT_EQ(seen["variable"], 150u);
  EXPECT_EQ(seen["difference"], 750u);
}

// Intervals of a group against a random half of its own cases, and against data of the same
// size whose columns are shuffled apart: no common factor at all.
TEST(Bootstrap, IntervalsTellAHalfOfTheSameGroupFromUnrelatedData) {
  const data::DataTable& bfi = BfiTable();
  const data::CaseGroup women = GenderGroups(bfi)[1];
  data::CaseGroup half{.label = "half"};
  // One generator serves both the halving and the shuffling below, so changing the number or order
  // of its draws changes all the data that follow.
  solutions::PortableRandom random(7);
  for (const std::size_t row : women.cases) {
    // A coin toss for each case, so the half is near half the women but not exactly. Its cases are
    // also in the full group, which is why close agreement can be expected.
    if (random.Below(2) == 0) half.cases.push_back(row);
  }
  const BootstrapSettings settings{.replicates = 20};
  const Bootstrap same = Compared(Factored(bfi, {women, half}, "A1-O5", 5), RotationMethod::Procrustes, settings);
  for (const solutions::GroupBootstrap& group : same.groups) {
    SCOPED_TRACE(group.label);
    EXPECT_EQ(group.Succeeded(), settings.replicates);
    for (const solutions::FactorInterval& factor : group.factors) {
      EXPECT_GT(factor.rc.low, 0.9);
      EXPECT_LE(factor.rc.low, factor.rc.high);
    }
    EXPECT_GT(group.whole.rc.low, 0.9);
  }

  // Each column of the women's items shuffled on its own.
  data::DataTable shuffled = bfi;
  // Each column is permuted separately. An item keeps its values, and with them its mean and
  // spread, but its correlations with the other items shrink to what chance leaves.
  for (std::size_t c = 0; c < 25; ++c) {
    std::vector<double>& values = shuffled.columns[c].values;
    std::vector<double> column;
    for (const std::size_t row : women.cases) column.push_back(values[row]);
    // A Fisher-Yates shuffle: the last open position is swapped with one drawn from 0 to i - 1,
    // then the range shrinks by one. It stops at two elements, since a single one has nowhere to
    // go.
    for (std::size_t i = column.size(); i > 1; --i) std::swap(column[i - 1], column[random.Below(i)]);
    // Written back to the women's rows alone, so the men's data stay whole within the same table.
    for (std::size_t i = 0; i < column.size(); ++i) values[women.cases[i]] = column[i];
  }
  const data::CaseGroup men = GenderGroups(bfi)[0];
  data::DataTable both = shuffled;  // the men as they are, the women shuffled
  const Bootstrap unrelated = Compared(Factored(both, {men, women}, "A1-O5", 5), RotationMethod::Procrustes, settings);
  const solutions::GroupBootstrap& drawn = unrelated.groups[1];  // the shuffled women, toward the men
  // Starts at 1, the largest value a congruence can take. It is enough for one factor to have a
  // low bound.
  double lowest = 1.0;
  for (const solutions::FactorInterval& factor : drawn.factors) lowest = std::min(lowest, factor.rc.low);
  EXPECT_LT(lowest, 0.6);
  EXPECT_LT(drawn.whole.rc.low, 0.85);
  EXPECT_EQ(drawn.whole.verdictLow, solutions::Verdict::NotSimilar);
}

// 30 cases of 4 variables in which one case alone breaks v4's constancy: every replicate that
// does not draw it has a constant variable, a singular matrix.
TEST(Bootstrap, ReplicatesThatFailAreCountedByKindAndLeftOut) {
  data::DataTable table{.source = "made up", .caseCount = 30};
  solutions::PortableRandom random(3);
  for (const std::string name : {"v1", "v2", "v3", "v4"}) table.columns.push_back({.name = name});
  for (std::size_t c = 0; c < 30; ++c) {
    const double common = random.Normal();
    // The first three variables share one common value and add noise of their own, so a single
    // factor can be extracted whenever v4 varies too.
    for (std::size_t v = 0; v < 3; ++v) table.columns[v].values.push_back(common + random.Normal());
    // Row 11, counted from 0, is the case that matters. A draw of 30 from 30 misses it with
    // probability (29/30) to the power 30, about .36, so some 14 of 40 replicates should fail.
    table.columns[3].values.push_back(c == 11 ? common + 2.0 : 0.0);
  }
  const data::CaseGroup all = data::AllCases(table, "all");
  // The same cases under a second label. The draw takes the group's index as well as the seed, so
  // each group is checked against its own rows.
  const data::CaseGroup other{.label = "other", .cases = std::vector<std::size_t>(all.cases.begin(), all.cases.end())};
  const TwoGroups groups = Factored(table, {all, other}, "v1-v4", 1);
  const BootstrapSettings settings{.replicates = 40};
  const Bootstrap bootstrap = Compared(groups, RotationMethod::Procrustes, settings);
  for (std::size_t g = 0; g < 2; ++g) {
    const solutions::GroupBootstrap& group = bootstrap.groups[g];
    std::size_t without = 0;
    for (std::size_t r = 0; r < settings.replicates; ++r) {
      // Repeats the draw from the seed, group and replicate number alone, which tells
      // independently of the factoring which replicates must fail.
      const std::vector<std::size_t> rows = ResampledRows(groups.sources[g], settings.seed, g, r);
      const bool missed = std::find(rows.begin(), rows.end(), 11) == rows.end();
      without += missed ? 1 : 0;
      // Tests both directions: a replicate that missed the row must have this fault and no other,
      // and one that drew it must not have it. A replicate without a fault compares as unequal to
      // the enumerator.
      EXPECT_EQ(group.replicates[r].fault == solutions::ReplicateFault::SingularMatrix, missed) << r;
    }
    // Without at least one failure, the checks of the counts would prove nothing.
    EXPECT_GT(without, 0u);
    const std::size_t singular = group.failed[static_cast<std::size_t>(solutions::ReplicateFault::SingularMatrix)];
    EXPECT_EQ(singular, without);
    // Only the replicates used make the intervals: each bound is one of their figures or between two.
    std::vector<double> used;
    for (const solutions::ReplicateFigures& replicate : group.replicates) {
      if (!replicate.fault) used.push_back(replicate.rc[0]);
    }
    ASSERT_EQ(used.size(), group.Succeeded());
    // The interval leaves equal tails: a level of .95 would give the .025 quantile as its low
    // bound. Exact equality is meant, as the same rule is applied to the same values.
    EXPECT_EQ(group.factors[0].rc.low, solutions::QuantileType7(used, (1.0 - settings.level) / 2.0));
  }
}

TEST(Bootstrap, RefusesWhatItCannotDo) {
  const data::DataTable& bfi = BfiTable();
  const TwoGroups groups = Factored(bfi, GenderGroups(bfi), "A1-A5", 1);
  struct Case {
    RotationMethod rotation;
    BootstrapSettings settings;
    std::string told;
  };
  // Each case breaks one rule and keeps the others, so the message can be tied to it. Both ends of
  // the level are refused. A fragment of the message is looked for, which leaves its other words
  // free to change.
  const std::vector<Case> cases = {
      {RotationMethod::None, {.replicates = 2}, "choose a rotation"},
      {RotationMethod::Procrustes, {.replicates = 0}, "at least one replicate"},
      {RotationMethod::Procrustes, {.replicates = 2, .level = 1.0}, "between 0 and 1"},
      {RotationMethod::Procrustes, {.replicates = 2, .level = 0.0}, "between 0 and 1"},
  };
  for (const Case& refused : cases) {
    try {
      Compared(groups, refused.rotation, refused.settings);
      // Reached when nothing was thrown. An exception of another type is not caught here, and
      // googletest reports it as a failure.
      ADD_FAILURE() << refused.told;
    } catch (const solutions::InputError& error) {
      EXPECT_NE(std::string(error.what()).find(refused.told), std::string::npos) << error.what();
    }
  }
}

// R's quantile(x, p) (type 7) of the same values.
TEST(Bootstrap, QuantilesFollowRsDefaultRule) {
  struct Case {
    std::vector<double> values;
    double p;
    double r;  // quantile(values, p) in R
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Type 7 puts the quantile at position (n - 1) * p of the sorted values, counted from 0, and
  // interpolates between neighbours. Ten values and p = .025 give .225, so 1 + .225 = 1.225. The
  // second case is given in descending order to show that input need not be sorted. With the NaN
  // dropped, 1, 2, 3 and p = .25 give position .5, so 1.5.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.025, 1.225},
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0.975, 9.775},
      {{0.91, 0.97, 0.95}, 0.5, 0.95},
      {{0.5}, 0.025, 0.5},
      {{3, nan, 1, 2}, 0.25, 1.5},  // NaN left out, as na.rm = TRUE
      {{2, 2, 2}, 0.3, 2},
  };
  for (Case c : cases) EXPECT_DOUBLE_EQ(solutions::QuantileType7(c.values, c.p), c.r) << c.p;
  std::vector<double> none;
  EXPECT_TRUE(std::isnan(solutions::QuantileType7(none, 0.5)));
  // The point is passed through as given, not computed from the replicates: their median would be
  // 5.5. A level of .95 leaves .025 on either side, hence the same 1.225 and 9.775 as above.
  const solutions::Interval interval = solutions::PercentileInterval(7.0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.95);
  EXPECT_EQ(interval.point, 7.0);
  EXPECT_DOUBLE_EQ(interval.low, 1.225);
  EXPECT_DOUBLE_EQ(interval.high, 9.775);
}

// Normal samples with a Cholesky factor have the correlations it came from, and a
// correlation matrix's replicates are such samples of its cases.
TEST(Bootstrap, CorrelationMatrixIsDrawnAsNormalSamplesOfItsSize) {
  const std::vector<double> r = {1.0, 0.6, 0.3, 0.6, 1.0, 0.5, 0.3, 0.5, 1.0};
  const double l10 = 0.6;
  const double l11 = std::sqrt(1.0 - 0.36);
  const double l20 = 0.3;
  // The factor is worked out by hand for the matrix r: l11 is .8, l21 is (.5 - .18) / .8 = .4, and
  // the last diagonal entry is the root of .75, about .866. Checking back, .3 * .6 + .4 * .8 = .5,
  // the correlation of the second and third variables.
  const double l21 = (0.5 - l20 * l10) / l11;
  const std::vector<double> cholesky = {1.0, 0.0, 0.0, l10, l11, 0.0, l20, l21, std::sqrt(1.0 - l20 * l20 - l21 * l21)};
  solutions::PortableRandom random(11);
  std::vector<double> data;
  std::vector<double> sample;
  // With 20000 cases a correlation's standard error is at most about .007, so the tolerance of .02
  // leaves room for chance while a wrong factor would show.
  NormalSampleCorrelations(random, 20000, 3, cholesky, data, sample);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(sample[i], r[i], 0.02) << i;

  const data::DataTable& bfi = BfiTable();
  const std::vector<data::CaseGroup> genders = GenderGroups(bfi);
  const std::vector<std::size_t> columns = data::SelectVariables(bfi, "A1-O5");
  FactorAnalysisSettings analysis;
  analysis.factors = 5;
  std::vector<std::string> names;
  for (const std::size_t column : columns) names.push_back(bfi.columns[column].name);
  std::vector<BootstrapSource> sources;
  for (const data::CaseGroup& group : genders) {
    const CorrelationMatrix correlations = Correlate(bfi, columns, group.cases, analysis.missing, group.label);
    // This source is made from a factored matrix and holds no cases, so there are no rows to
    // resample and the replicates must be drawn as normal samples. That is why ResampledRows is
    // expected to be empty below, while the group's size is still known.
    sources.push_back(MatrixSource(FactorCorrelationMatrix(correlations, names, group.label, analysis)));
  }
  const ComparisonMethod method{.rotation = RotationMethod::Procrustes};
  const Bootstrap bootstrap = BootstrapComparison(std::span<const BootstrapSource, 2>(sources.data(), 2), analysis,
                                                  method, {}, {.replicates = 10});
  EXPECT_TRUE(bootstrap.parametric);
  for (std::size_t g = 0; g < 2; ++g) {
    EXPECT_TRUE(ResampledRows(sources[g], 1, g, 0).empty());
    EXPECT_EQ(bootstrap.groups[g].cases, genders[g].cases.size());
    EXPECT_EQ(bootstrap.groups[g].Succeeded(), 10u);
    EXPECT_GT(bootstrap.groups[g].whole.rc.low, 0.9);
  }
}

// Two small groups and a few replicates, so that the thread sanitizer's run stays short.
TEST(Bootstrap, SameFiguresOnOneThreadAndTwo) {
  const data::DataTable& bfi = BfiTable();
  std::vector<data::CaseGroup> genders = GenderGroups(bfi);
  // Keeps the first 300 cases. Both groups must have at least that many, as resize would otherwise
  // fill up with row 0.
  for (data::CaseGroup& group : genders) group.cases.resize(300);
  const TwoGroups groups = Factored(bfi, genders, "A1-C5", 2);
  // Lays all figures out in one flat list, in a fixed order of groups and replicates. The seed is
  // the same on each call and the thread count alone differs, so any difference comes from how the
  // work was shared out.
  const auto figures = [&](unsigned threads) {
    const Bootstrap bootstrap =
        Compared(groups, RotationMethod::ObliqueTarget, {.replicates = 6, .seed = 5, .threads = threads});
    std::vector<double> all;
    for (const solutions::GroupBootstrap& group : bootstrap.groups) {
      for (const solutions::ReplicateFigures& replicate : group.replicates) {
        all.insert(all.end(), replicate.rc.begin(), replicate.rc.end());
        all.push_back(replicate.whole);
        all.insert(all.end(), replicate.variables.begin(), replicate.variables.end());
        all.insert(all.end(), replicate.differences.begin(), replicate.differences.end());
      }
      for (const solutions::LoadingInterval& loading : group.loadings) {
        all.insert(all.end(), {loading.difference.low, loading.difference.high});
      }
    }
    return all;
  };
  const std::vector<double> one = figures(1);
  const std::vector<double> two = figures(2);
  // Must hold before the comparison below, which reads as many bytes from two as one has.
  ASSERT_EQ(one.size(), two.size());
  // Compares bits, not values within a tolerance: a sum added up in another order on two threads
  // would show even in its last digit.
  EXPECT_EQ(std::memcmp(one.data(), two.data(), one.size() * sizeof(double)), 0);
}

}  // namespace
}  // namespace tandelo::factoring
