// The tables for a paper of each analysis, laid out once (PaperTable) for every format:
// (1) two solutions compared, (2) many groups against one target, (3) each group's factor
// solution from data.
#pragma once

#include <cstddef>
#include <vector>

#include "reports/efa_report.h"
#include "reports/paper_table.h"
#include "solutions/bootstrap_result.h"
#include "solutions/group_comparison.h"
#include "solutions/two_solution_comparison.h"

namespace tandelo::reports {

struct TableStyle {
  int decimals = 2;             // of every figure but p below .01 and counts
  std::size_t firstNumber = 1;  // the number of the first table
  // Loadings of this size or more are salient, in bold, where no comparison gave a cut-off
  // (a factor solution from data).
  double salience = 0.30;
};

// Table (1): the variables down, each matched pair's loadings in A and in B (as compared:
// reflected or rotated) side by side, salient ones in bold; below them each pair's rc, the
// chi-square with its p, s, the verdict and, where given, a chance share and a permuted p;
// after a rotation the whole congruence and RMSR. With a bootstrap (null: none) of the two
// groups, a row of each pair's interval of rc, that of B's replicates rotated toward A (the
// comparison's own direction), a dash where B's replicates gave none.
PaperTable ComparisonTable(const solutions::TwoSolutionComparison& comparison, const TableStyle& style,
                           const solutions::Bootstrap* bootstrap = nullptr);

// Table (2): the groups down; for each of the target's factors the group's rc and verdict
// (and its permuted p when there was a chance test); then the whole congruence, its
// permuted p and the RMSR. With a bootstrap (null: none), a row below each group's figures
// of the intervals of its rc with each factor and of its whole congruence, each from under
// its rc across the columns beside it, a dash where the bootstrap gave the group none (it was not drawn again, or every replicate
// failed).
PaperTable GroupTable(const solutions::GroupComparison& comparison, const TableStyle& style,
                      const solutions::Bootstrap* bootstrap = nullptr);

// Table (3), one for each group: the variables down, the loadings (those of style.salience
// or more in size in bold), communalities and uniquenesses; the sums of squared loadings
// and proportions of variance; the factor correlations; the fit in the note.
std::vector<PaperTable> EfaTables(const EfaReport& report, const TableStyle& style);

}  // namespace tandelo::reports
