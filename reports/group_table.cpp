/*
 * Builds one table that sets the rotated factors of several groups against a common target, with a
 * row per group and, given a bootstrap, a row of intervals below it. Whether sizes are known and
 * permutations were run is settled first, and decides which columns exist. Headings, figures and
 * interval rows must follow those two choices alike, or cells slip under the wrong heading. The
 * note is put together last from the same choices and explains the symbols and the resampling.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "presentation/group_texts.h"
#include "reports/apa_numbers.h"
#include "reports/interval_notes.h"
#include "reports/paper_tables.h"
#include "reports/table_notes.h"
#include "solutions/solution_checks.h"

namespace tandelo::reports {

namespace {

using solutions::GroupComparison;
using solutions::GroupResult;

// The group's replicates in the bootstrap, found by its label; null when it was not drawn again.
const solutions::GroupBootstrap* DrawnAgain(const solutions::Bootstrap* bootstrap, const GroupResult& group) {
  if (!bootstrap) return nullptr;
  // Matching by label means the bootstrap may hold its groups in another order or lack some. The
  // first match wins, so labels need to be distinct.
  const auto found = std::find_if(bootstrap->groups.begin(), bootstrap->groups.end(),
                                  [&group](const solutions::GroupBootstrap& drawn) { return drawn.label == group.label; });
  // The pointer leads into the bootstrap's own list and is good only while that list lives
  // unchanged.
  return found == bootstrap->groups.end() ? nullptr : &*found;
}

// The row below a group's figures: the interval of each factor's rc and of the whole
// congruence, a dash where the bootstrap gave none. Each starts under its rc and runs on
// across the columns beside it (the verdict, p), so that the table grows no wider for it.
TableRow IntervalRow(const solutions::GroupBootstrap* drawn, const GroupComparison& comparison, double level,
                     bool counts, std::size_t perFactor, std::size_t whole, int decimals) {
  const auto interval = [&](const solutions::FactorInterval* factor, std::size_t span) {
    TableCell cell =
        FigureCell(factor ? ApaInterval(factor->rc.low, factor->rc.high, decimals) : std::string(kNoFigure), false, span);
    cell.align = CellAlign::Left;
    return cell;
  };
  TableRow row = {StubCell(IntervalLabel(level))};
  // An empty cell under the n column, without which each interval would stand one column too far
  // left.
  if (counts) row.push_back(FigureCell(""));
  // Counts the comparison's factors, not the drawn ones, so a group without replicates still fills
  // the row with dashes. With 3 factors, sizes and permutations the row covers 1 + 1 + 3 * 3 + 3 =
  // 14 columns.
  for (std::size_t f = 0; f < comparison.FactorCount(); ++f) {
    row.push_back(interval(drawn && f < drawn->factors.size() ? &drawn->factors[f] : nullptr, perFactor));
  }
  row.push_back(interval(drawn ? &drawn->whole : nullptr, whole));
  return row;
}

// The sentences run from the target and the variables to the indices, then the permutations and
// the bootstrap; the last two appear only where they were used.
RichText GroupNote(const GroupComparison& comparison, bool counts, const solutions::Bootstrap* bootstrap,
                   int decimals) {
  RichText note;
  if (comparison.consensus) {
    Append(note, "Target: the consensus of all groups, the orthogonal generalized Procrustes solution (Gower, 1975; "
                 "ten Berge, 1977), reached in " +
                     solutions::CountOf(comparison.consensus->iterations, "iteration") + " with a fit of " +
                     ApaFigure(comparison.consensus->fit, decimals, Reach::UpToOne) + ". ");
  } else {
    Append(note, "Target: group " + comparison.TargetLabel() + ". ");
  }
  if (counts) {
    Append(note, "n", true);
    Append(note, " = subjects. ");
  }
  Append(note, std::to_string(comparison.VariableCount()) + " variables, matched by " +
                   (comparison.match == solutions::VariableMatch::ByName ? "name" : "position"));
  if (const std::size_t leftOut = comparison.LeftOutCount(); leftOut > 0) {
    Append(note, "; " + std::to_string(leftOut) + " not named by every group left out");
  }
  Append(note, ". ");
  NoteProcrustes(note, "Each group", "the target");
  NoteIndices(note, false, false);
  Append(note, "RMSR = root mean square of the differences between the rotated group's loadings and the target's. ");
  if (comparison.settings.permutations > 0) {
    NotePermutations(note, comparison.settings.permutations, "the group's rows", "the target");
  }
  if (bootstrap) {
    NoteBootstrap(note, *bootstrap, "each group", "the target", "the whole congruence");
    // Groups that the bootstrap does not hold are skipped here, so the pointers handed on are not
    // null.
    std::vector<ReplicatesOf> drawn;
    for (const GroupResult& group : comparison.groups) {
      if (const solutions::GroupBootstrap* replicates = DrawnAgain(bootstrap, group)) {
        drawn.push_back({group.label, replicates});
      }
    }
    NoteFailedReplicates(note, drawn);
  }
  TrimEnd(note);
  return note;
}

}  // namespace

PaperTable GroupTable(const GroupComparison& comparison, const TableStyle& style, const solutions::Bootstrap* bootstrap) {
  const int decimals = style.decimals;
  const bool permuted = comparison.settings.permutations > 0;
  // One group with a known size is enough for an n column; a group whose size is 0 then shows a
  // dash in it.
  const bool counts = std::any_of(comparison.groups.begin(), comparison.groups.end(),
                                  [](const GroupResult& group) { return group.subjects > 0; });
  // The columns under each factor: rc and verdict, and p after permutations.
  const std::size_t perFactor = permuted ? 3 : 2;
  const std::string target =
      comparison.consensus ? std::string("the Consensus of All Groups") : "Group " + comparison.TargetLabel();
  PaperTable table{.number = style.firstNumber,
                   .title = "Congruence of Each Group's Factors With " + target + " After Rotation"};

  // The upper heading row needs its own blank cells above "Group" and n, because the spanners
  // begin only at the first factor.
  TableRow spanners = {HeadingCell("")};
  TableRow headings = {HeadingCell("Group")};
  headings.front().align = CellAlign::Left;
  if (counts) {
    spanners.push_back(HeadingCell(""));
    headings.push_back(HeadingCell("n", true));
  }
  // Adds the lower headings in the order in which the body's figures are pushed. Their number must
  // equal the spanner's width: 2 or 3 for a factor, while the whole solution has 1 or 2 here and
  // RMSR completes it.
  const auto add = [&headings, permuted](bool verdict) {
    headings.push_back(HeadingCell("rc", true));
    if (verdict) headings.push_back(HeadingCell("Verdict"));
    if (permuted) headings.push_back(HeadingCell("p", true));
  };
  for (const std::string& factor : comparison.target.factorNames) {
    spanners.push_back(HeadingCell(factor, false, perFactor));
    add(true);
  }
  const std::size_t whole = permuted ? 3 : 2;  // rc, (p,) RMSR
  spanners.push_back(HeadingCell("Whole solution", false, whole));
  add(false);
  headings.push_back(HeadingCell("RMSR"));
  table.header = {std::move(spanners), std::move(headings)};

  for (const GroupResult& group : comparison.groups) {
    TableRow row = {StubCell(presentation::GroupName(group))};
    if (counts) row.push_back(FigureCell(group.subjects > 0 ? ApaCount(group.subjects) : std::string(kNoFigure)));
    for (const solutions::GroupFactor& factor : group.factors) {
      row.push_back(FigureCell(ApaFigure(factor.indices.rc, decimals, Reach::UpToOne)));
      row.push_back(FigureCell(std::string(VerdictWord(factor.verdict))));
      // A missing p goes on as NaN instead of being skipped, so the cell exists and the later
      // columns keep their place.
      if (permuted) row.push_back(FigureCell(ApaP(factor.pPermutation.value_or(std::nan("")), decimals)));
    }
    row.push_back(FigureCell(ApaFigure(group.agreement.wholeCongruence.value_or(std::nan("")), decimals, Reach::UpToOne)));
    if (permuted) row.push_back(FigureCell(ApaP(group.wholePPermutation.value_or(std::nan("")), decimals)));
    row.push_back(FigureCell(ApaFigure(group.agreement.rootMeanSquareDifference, decimals, Reach::UpToOne)));
    table.body.push_back(std::move(row));
    // Each group gets its interval row once there is a bootstrap, even one that was not drawn
    // again; its cells are then dashes.
    if (bootstrap) {
      table.body.push_back(IntervalRow(DrawnAgain(bootstrap, group), comparison, bootstrap->settings.level, counts,
                                       perFactor, whole, decimals));
    }
  }
  table.note = GroupNote(comparison, counts, bootstrap, decimals);
  return table;
}

}  // namespace tandelo::reports
