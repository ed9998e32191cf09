/*
 * Writes the comparison of several groups with one target as plain text: heading, congruence
 * table, one row per group, chance test, each group and factor in detail, flagged cells and notes.
 * The public function fixes that order, and the bootstrap text, if given, follows the notes.
 * Whether a chance test belongs in the report is read from one setting, which brings in the p
 * columns, the chance table and their note together. The helpers share no state: each reads the
 * comparison and appends to the buffer. Cells and headings are matched by position, so a group's
 * factors must stand in the target's order.
 */
#include <string>
#include <vector>

#include "reports/aligned_table.h"
#include "reports/bootstrap_reports.h"
#include "reports/group_reports.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "presentation/group_texts.h"
#include "presentation/shown_numbers.h"

namespace tandelo::reports {

namespace {

using solutions::GroupComparison;
using solutions::GroupResult;
using presentation::GroupName;
using presentation::ShortVerdict;

// Fills a cell that has no value, among them the subjects of a group that gave no number.
constexpr std::string_view kNone = "-";
// Significant digits of the consensus's fit.
constexpr int kFitDigits = 4;

std::string Shown(double value) { return presentation::ThreeDigits(value); }
std::string Shown(const std::optional<double>& value) { return value ? Shown(*value) : std::string(kNone); }
std::string CongruenceOrNone(const std::optional<double>& value) {
  return value ? CongruenceText(*value) : std::string(kNone);
}

// Headings, numeric flags and cells all ask this one question, so that a table can't gain a column
// in one place and lack it in another.
bool WithPermutations(const GroupComparison& comparison) { return comparison.settings.permutations > 0; }

void WriteHeading(const GroupComparison& comparison, OutputBuffer& out) {
  const solutions::GroupSettings& settings = comparison.settings;
  out << std::to_string(comparison.groups.size()) << " groups, each rotated toward the target (orthogonal Procrustes rotation)\n";
  // The consensus is computed from the groups themselves, so instead of a label and source the
  // line tells how it was reached: the iterations, the fit and whether it converged.
  if (comparison.consensus) {
    const solutions::Consensus& consensus = *comparison.consensus;
    out << "target: the consensus of all groups (orthogonal generalized Procrustes): "
        << std::to_string(consensus.iterations) << (consensus.iterations == 1 ? " iteration" : " iterations")
        << ", fit " << SignificantText(consensus.fit, kFitDigits)
        << (consensus.converged ? ", converged" : ", stopped before converging");
  } else {
    out << "target: " << comparison.TargetLabel() << " (" << comparison.target.source << ")";
  }
  out << '\n'
      << std::to_string(comparison.VariableCount()) << " variables, matched by "
      << (comparison.match == solutions::VariableMatch::ByName ? "name" : "position") << "; "
      << std::to_string(comparison.FactorCount()) << " factors; salience cut-off " << ShortestText(settings.cutoff)
      << "; cells flagged at |rotated - target| >= " << ShortestText(settings.flagThreshold) << '\n';
  if (WithPermutations(comparison)) {
    out << "chance test after rotation: " << std::to_string(settings.permutations)
        << " random row orders of each group, seed " << std::to_string(settings.seed) << '\n';
  }
  const std::string leftOut = comparison.DescribeLeftOut();
  if (!leftOut.empty()) out << leftOut << '\n';
}

// With verdicts each factor takes two columns, the second without a heading, so 3 factors give 1 +
// 2 * 3 = 7 headings against 4 without. The caller's numeric flags and rows have to follow the
// same count.
std::vector<std::string> FactorHeadings(const GroupComparison& comparison, bool withVerdict) {
  std::vector<std::string> headings{"group"};
  for (const std::string& name : comparison.target.factorNames) {
    headings.push_back(name);
    if (withVerdict) headings.emplace_back();
  }
  return headings;
}

void WriteCongruenceTable(const GroupComparison& comparison, OutputBuffer& out) {
  out << "\nCoefficient of congruence rc after rotation, with the verdict (rows: groups, columns: the target's "
         "factors)\n\n";
  const std::size_t k = comparison.FactorCount();
  std::vector<bool> numeric{false};
  // Adds true for the rc and false for its verdict, so 2 factors give false, true, false, true,
  // false with the group's name in front.
  for (std::size_t f = 0; f < k; ++f) numeric.insert(numeric.end(), {true, false});
  AlignedTable table(FactorHeadings(comparison, true), numeric);
  for (const GroupResult& group : comparison.groups) {
    std::vector<std::string> row{GroupName(group)};
    for (const solutions::GroupFactor& factor : group.factors) {
      row.push_back(CongruenceText(factor.indices.rc));
      row.emplace_back(ShortVerdict(factor.verdict));
    }
    table.Add(std::move(row));
  }
  table.Write(out);
}

// The p column goes between the whole congruence and the RMSR, which is why the last three
// headings are added only after it; the cells of each row are put in by the same three steps.
void WriteGroupTable(const GroupComparison& comparison, OutputBuffer& out) {
  out << "\nEach group against the target\n\n";
  const bool chance = WithPermutations(comparison);
  std::vector<std::string> headings{"group", "subjects", "whole congruence"};
  std::vector<bool> numeric{false, true, true};
  if (chance) {
    headings.emplace_back("p permuted");
    numeric.push_back(true);
  }
  headings.insert(headings.end(), {"RMSR", "beyond -1 to 1", "flagged cells"});
  numeric.insert(numeric.end(), {true, true, true});
  AlignedTable table(std::move(headings), std::move(numeric));
  for (const GroupResult& group : comparison.groups) {
    // A count of 0 means that no number of subjects was given, so it shows as a dash rather than
    // as a group of nobody.
    std::vector<std::string> row{GroupName(group), group.subjects > 0 ? std::to_string(group.subjects) : std::string(kNone),
                                 CongruenceOrNone(group.agreement.wholeCongruence)};
    if (chance) row.push_back(Shown(group.wholePPermutation));
    row.insert(row.end(), {presentation::RmsrText(group.agreement.rootMeanSquareDifference), std::to_string(group.beyondOne.count),
                           std::to_string(group.flags.size())});
    table.Add(std::move(row));
  }
  table.Write(out);
}

// Written only when permutations were asked for. It has one column per factor and no verdicts,
// hence FactorHeadings with false and k + 1 flags, of which just the first, for the group's name,
// is not numeric.
void WriteChanceTable(const GroupComparison& comparison, OutputBuffer& out) {
  out << "\nChance test after rotation: p of each rc, the share of row orders that reach it (rows: groups, "
         "columns: the target's factors)\n\n";
  std::vector<bool> numeric(comparison.FactorCount() + 1, true);
  numeric[0] = false;
  AlignedTable table(FactorHeadings(comparison, false), std::move(numeric));
  for (const GroupResult& group : comparison.groups) {
    std::vector<std::string> row{GroupName(group)};
    for (const solutions::GroupFactor& factor : group.factors) row.push_back(Shown(factor.pPermutation));
    table.Add(std::move(row));
  }
  table.Write(out);
}

// One row for each group and factor, so 4 groups with 3 factors make 12 rows. Factor f of a group
// is set against factor f of the target without any search, as the rotation toward the target has
// brought them into that order.
void WriteFactorTable(const GroupComparison& comparison, OutputBuffer& out) {
  out << "\nEach group and factor (the target's factor against the group's rotated factor)\n\n";
  const bool chance = WithPermutations(comparison);
  std::vector<std::string> headings{"group", "factor", "rc", "chi-square", "p <=", "p exact", "s", "verdict"};
  std::vector<bool> numeric{false, false, true, true, true, true, true, false};
  if (chance) {
    headings.emplace_back("p permuted");
    numeric.push_back(true);
  }
  AlignedTable table(std::move(headings), std::move(numeric));
  for (const GroupResult& group : comparison.groups) {
    for (std::size_t f = 0; f < group.factors.size(); ++f) {
      const solutions::GroupFactor& factor = group.factors[f];
      const auto& fit = factor.indices.fit;
      std::vector<std::string> row{group.label,
                                   comparison.target.factorNames[f],
                                   CongruenceText(factor.indices.rc),
                                   fit ? ChiSquareText(fit->chiSquare) : std::string(kNone),
                                   fit ? std::string(fit->pText) : std::string(kNone),
                                   fit ? Shown(fit->pExact) : std::string(kNone),
                                   SalienceText(factor.indices.s),
                                   std::string(solutions::VerdictText(factor.verdict))};
      if (chance) row.push_back(Shown(factor.pPermutation));
      table.Add(std::move(row));
    }
  }
  table.Write(out);
}

// The cells come ready from group.flags; the threshold is only printed here, so changing it in
// this function would not change which cells are listed. They are counted over all groups first,
// so that a single "none" can replace the table.
void WriteFlags(const GroupComparison& comparison, OutputBuffer& out) {
  out << "\nFlagged cells: rotated loadings at least " << ShortestText(comparison.settings.flagThreshold)
      << " from the target's\n\n";
  std::size_t count = 0;
  for (const GroupResult& group : comparison.groups) count += group.flags.size();
  if (count == 0) {
    out << "none\n";
    return;
  }
  const std::vector<std::string> variables = comparison.VariableLabels();
  AlignedTable table({"group", "variable", "factor", "rotated", "target", "difference"},
                     {false, false, false, true, true, true});
  for (const GroupResult& group : comparison.groups) {
    for (const solutions::FlaggedCell& cell : group.flags) {
      // The difference is taken from the full values and then rounded, so it can differ in the
      // last place from the two shown: .5004 and .3006 show as 0.500 and 0.301, but their
      // difference of .1998 as 0.200, not 0.199. It is negative where the rotated loading is the
      // smaller.
      table.Add({group.label, variables[cell.variable], comparison.target.factorNames[cell.factor],
                 PictureText(cell.rotated, "0.000"), PictureText(cell.target, "0.000"),
                 PictureText(cell.rotated - cell.target, "0.000")});
    }
  }
  table.Write(out);
}

void WriteNotes(const GroupComparison& comparison, OutputBuffer& out) {
  out << "\nverdict: rc of .95 or more \"equal\", .85 to .94 \"fair\" similarity (Lorenzo-Seva & ten Berge, "
         "2006); below .85 \"not similar\" (- in the first table)\n"
         "rotation: each group times the orthogonal matrix (a reflection allowed) that brings it closest to the "
         "target in least squares (Schönemann, 1966); after it, congruence with the target can be high even for "
         "random data (Paunonen, 1997)\n";
  if (comparison.consensus) {
    out << "consensus: every group rotated toward the mean of the rotated groups, repeated until the fit improves "
           "by less than "
        << ShortestText(comparison.settings.consensus.tolerance)
        << " (Gower, 1975; ten Berge, 1977), then turned toward the first group, whose factor names it takes; fit: "
           "the share of the groups' sum of squares the consensus accounts for\n";
  }
  // One group without a chi-square is enough to bring in the note on dashes; with no groups the
  // flag stays true and no note is written.
  bool allChiSquares = true;
  for (const GroupResult& group : comparison.groups) allChiSquares = allChiSquares && comparison.ChiSquareComputed(group);
  if (!allChiSquares) {
    out << "chi-square: - where the group's or the target's number of subjects is not above 4"
        << (comparison.consensus ? " (the consensus takes the total of all groups, when every group gives one)" : "")
        << '\n';
  }
  // The smallest p this rule can give depends on K: with K = 199 and no order reaching the
  // observed value it is 1 / 200 = .005.
  if (WithPermutations(comparison)) {
    out << "p permuted: (b + 1) / (K + 1), where b of K = " << std::to_string(comparison.settings.permutations)
        << " random orders of the group's rows, each rotated toward the same target, reach the observed "
           "congruence, as McCrae, Zonderman, Costa, Bond and Paunonen (1996) judged congruence after rotation\n";
  }
}

}  // namespace

void WriteTextReport(const GroupComparison& comparison, OutputBuffer& out) { WriteTextReport(comparison, out, nullptr); }

// A null bootstrap means none was made, so both overloads give the same report up to the end of
// the notes.
void WriteTextReport(const GroupComparison& comparison, OutputBuffer& out, const solutions::Bootstrap* bootstrap) {
  WriteHeading(comparison, out);
  WriteCongruenceTable(comparison, out);
  WriteGroupTable(comparison, out);
  if (WithPermutations(comparison)) WriteChanceTable(comparison, out);
  WriteFactorTable(comparison, out);
  WriteFlags(comparison, out);
  WriteNotes(comparison, out);
  if (bootstrap) WriteBootstrapText(*bootstrap, out);
}

}  // namespace tandelo::reports
