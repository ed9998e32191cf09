// What the reports of compare and groups add for a bootstrap of the congruence, and the rows
// each replicate drew, written so that R (or any program) can replay them.
#pragma once

#include <span>
#include <string>

#include "factoring/bootstrap.h"
#include "reports/output_buffer.h"
#include "solutions/bootstrap_result.h"

namespace tandelo::reports {

// The bootstrap's section of a text report: how the replicates were drawn and rotated and the
// quantile rule; then per group what was drawn again and toward what, how many replicates were
// used and why others failed, each factor's rc and the whole congruence with their intervals
// and both verdicts, each variable's congruence with its interval, and the loadings whose
// difference from the target's is flagged; notes.
void WriteBootstrapText(const solutions::Bootstrap& bootstrap, OutputBuffer& out);

// One CSV table, group,replicate,rows: a line per group (its label) and replicate (from 1),
// the rows the replicate drew as the data file's row numbers (from 1, as R numbers a data
// frame's rows) in the order drawn, separated by blanks. Nothing of a parametric source,
// which draws no rows.
void WriteResampledRows(std::span<const factoring::BootstrapSource> sources,
                        const solutions::BootstrapSettings& settings, OutputBuffer& out);
// The same as a text, for a front end that writes the file itself.
std::string ResampledRowsCsv(std::span<const factoring::BootstrapSource> sources,
                             const solutions::BootstrapSettings& settings);

}  // namespace tandelo::reports
