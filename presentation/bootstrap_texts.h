// The sentences every front end shows with a bootstrap of the congruence: how many
// replicates and how they were drawn, how many failed and why, where the replicates'
// rotations started, the quantile rule of the intervals, and each interval as a text. UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "solutions/bootstrap_result.h"

namespace tandelo::presentation {

// "1000 replicates of each group: its cases drawn with replacement, seed 1", or for
// correlation matrices "... multivariate normal samples of its size with its correlations (a
// parametric bootstrap), seed 1".
std::string ReplicatesSentence(const solutions::Bootstrap& bootstrap);

// Where the replicates' iterations started: "Each replicate was factored from the full
// sample's uniquenesses and its factors rotated from the full sample's rotation, without
// random starts; then rotated obliquely toward the target from the full sample's rotation
// toward it, without random starts."
std::string ReplicateStartsSentence(const solutions::ReplicateRotations& rotations);

// A share as a percentage to six significant digits, never the locale: "95%", "2.5%".
std::string PercentText(double share);

// "95% percentile intervals of the replicates used: their 2.5% and 97.5% quantiles by R's
// rule (quantile type 7, linear between the order statistics at 1 + (B − 1) · p)".
std::string QuantileRuleSentence(double level);

// "1000 replicates used" or "998 of 1000 replicates used; 2 failed and were left out: 1
// Heywood case, 1 not converged".
std::string ReplicatesUsedSentence(const solutions::GroupBootstrap& group);

// How a text writes its counts: in digits alone (the reports), or grouped as a table for a
// paper writes them ("1,000").
using CountText = std::string (*)(std::size_t count);
std::string PlainCount(std::size_t count);

// The group's failed replicates by kind, "1 Heywood case, 2 not converged"; empty when none failed.
std::string FailuresText(const solutions::GroupBootstrap& group, CountText shown = PlainCount);

// A failure's kind in words: "singular matrix", "Heywood case", "not converged", "no solution".
std::string_view FaultText(solutions::ReplicateFault fault);
// The key of a failure's kind in the CSV and JSON reports: "singular_matrix", ...
std::string_view FaultKey(solutions::ReplicateFault fault);

// Which group was drawn again and what it was rotated toward: "'1' (919 cases), toward '2'".
std::string BootstrapGroupTitle(const solutions::GroupBootstrap& group);

// An interval of congruences, "[+ .9801, + .9955]", or of differences to three decimals, "[-0.051, 0.032]";
// "undefined" when no replicate gave the figure.
std::string CongruenceIntervalText(const solutions::Interval& interval);
std::string DifferenceIntervalText(const solutions::Interval& interval);

// The note on how the verdicts are read: from the full sample's rc and from the interval's
// lower bound, in the bands of Lorenzo-Seva and ten Berge (2006).
std::string BootstrapVerdictNote();

// Why a front end offers no bootstrap for what it holds, said where its fields are disabled:
// groups not factored from data, factored in different ways, or (compare) no rotation chosen.
inline constexpr std::string_view kBootstrapNeedsData =
    "The bootstrap draws each group's cases again: factor every group from a data file first";
inline constexpr std::string_view kBootstrapNeedsOneAnalysis =
    "The bootstrap factors every replicate as the groups were factored: factor them with the same "
    "factors, extraction, rotation and missing values";
inline constexpr std::string_view kBootstrapNeedsRotation =
    "Each replicate is rotated toward the other group as the comparison rotates: choose a rotation";

// The heading of the flagged loadings: "Flagged loadings: rotated minus target, its interval
// wholly beyond .1 from 0".
std::string FlaggedLoadingsHeading(double flagThreshold);

}  // namespace tandelo::presentation
