// The comparison of many groups against one target written for people (aligned text) or for
// scripts (CSV, JSON): what tandelo-calc groups prints and the Compare Groups window exports.
#pragma once

#include "reports/output_buffer.h"
#include "solutions/bootstrap_result.h"
#include "solutions/group_comparison.h"

namespace tandelo::reports {

// With a bootstrap of the groups (BootstrapGroups, groups in the comparison's order) each
// report adds it: text its section after the notes (WriteBootstrapText); CSV, on each
// group's rows, rc_low, rc_high, verdict_low, whole_low, whole_high, whole_verdict_low,
// bootstrap_used, bootstrap_failed and bootstrap_flagged (the factor's flagged loadings);
// JSON a "bootstrap" object after the groups (see bootstrap_json.h).

// The target and settings; the rc of each group and factor with the verdict as a table
// (groups down, the target's factors across); each group's whole congruence, RMSR, loadings
// beyond -1 to 1, flagged cells and chance shares; each group and factor with all three
// indices; the flagged cells; notes.
void WriteTextReport(const solutions::GroupComparison& comparison, OutputBuffer& out);

// One row per group and factor (long form): group, source, subjects, target, factor, the
// indices with their texts, verdict, p_permutation, then the group's figures repeated on each
// of its rows (whole_congruence, whole_p_permutation, rmsr, beyond_one, flagged).
void WriteCsvReport(const solutions::GroupComparison& comparison, OutputBuffer& out);

// One object: settings, variables, target {label, factors, matrix, subjects, and for the
// consensus iterations, fit, residual and converged}, and groups, a list in the order given,
// each with label, whole_congruence, rmsr, whole_p_permutation, factors [{factor, rc,
// chi_square, p_text, p_exact, s, verdict, p_permutation}], variable_congruence, rotation (T
// by rows) and flags; null where there is no value.
void WriteJsonReport(const solutions::GroupComparison& comparison, OutputBuffer& out);

// The same with the bootstrap, when there is one (null: none).
void WriteTextReport(const solutions::GroupComparison& comparison, OutputBuffer& out,
                     const solutions::Bootstrap* bootstrap);
void WriteCsvReport(const solutions::GroupComparison& comparison, OutputBuffer& out,
                    const solutions::Bootstrap* bootstrap);
void WriteJsonReport(const solutions::GroupComparison& comparison, OutputBuffer& out,
                     const solutions::Bootstrap* bootstrap);

}  // namespace tandelo::reports
