// The bootstrap as the JSON reports of compare and groups give it. For the reports' own
// sources only, as json_values.h.
#pragma once

#include "reports/json_values.h"
#include "solutions/bootstrap_result.h"

namespace tandelo::reports {

// {replicates, level, quantile, parametric, seed, starts, failed, groups[]}: each group
// {group, target, cases, replicates, used, failed, failed_by{singular_matrix, heywood_case,
// not_converged, no_solution}, level, factors[]{factor, rc, rc_low, rc_high, verdict,
// verdict_low}, whole{rc, rc_low, rc_high, verdict, verdict_low}, variables[]{variable,
// congruence, low, high}, loadings[]{variable, factor, target, difference, low, high,
// flagged}}; null where there is no value.
Json BootstrapObject(const solutions::Bootstrap& bootstrap);

}  // namespace tandelo::reports
