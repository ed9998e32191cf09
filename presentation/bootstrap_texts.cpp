/*
 * Words the parts of a bootstrap report: how the replicates were drawn, factored and rotated, how
 * many failed and why, and the intervals. The functions read finished results and settings and
 * keep no state. A count's format travels as a function from FailuresText through CountedFaults to
 * Noun, so a caller can change how numbers look without touching the wording.
 */
#include "presentation/bootstrap_texts.h"

#include <cmath>

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "presentation/shown_numbers.h"

namespace tandelo::presentation {

namespace {

using solutions::ReplicateFault;

// Only a count of 1 takes the singular, so 0 reads "0 replicates".
std::string Noun(std::size_t count, std::string_view one, std::string_view many, CountText shown = PlainCount) {
  return shown(count) + ' ' + std::string(count == 1 ? one : many);
}

// One missing bound makes the whole interval undefined, so a half-open pair is never printed. The
// formatter is a plain function pointer, so a lambda passed here must capture nothing.
std::string IntervalText(const solutions::Interval& interval, std::string (*shown)(double)) {
  if (std::isnan(interval.low) || std::isnan(interval.high)) return std::string(kUndefined);
  return "[" + shown(interval.low) + ", " + shown(interval.high) + "]";
}

// "2 singular matrices", "1 Heywood case", "3 not converged", "1 without a solution".
std::string CountedFaults(ReplicateFault fault, std::size_t count, CountText shown) {
  switch (fault) {
    case ReplicateFault::SingularMatrix: return Noun(count, "singular matrix", "singular matrices", shown);
    case ReplicateFault::HeywoodCase: return Noun(count, "Heywood case", "Heywood cases", shown);
    case ReplicateFault::NotConverged: return Noun(count, "not converged", "not converged", shown);
    // NoSolution leaves the switch for the wording below, which also serves a value outside the
    // listed faults.
    case ReplicateFault::NoSolution: break;
  }
  return Noun(count, "without a solution", "without a solution", shown);
}

}  // namespace

// The share is a fraction: 0.95 gives "95%". Six significant digits hide binary rounding, as when
// (1 - 0.95) / 2 comes out slightly above 0.025.
std::string PercentText(double share) { return SignificantText(share * 100.0, 6) + "%"; }

// States the number of replicates asked for; ReplicatesUsedSentence tells how many of them
// counted.
std::string ReplicatesSentence(const solutions::Bootstrap& bootstrap) {
  const solutions::BootstrapSettings& settings = bootstrap.settings;
  return Noun(settings.replicates, "replicate", "replicates") + " of each group: " +
         (bootstrap.parametric
              ? "multivariate normal samples of its size with its correlations (a parametric bootstrap)"
              : "its cases drawn with replacement") +
         ", seed " + std::to_string(settings.seed);
}

std::string ReplicateStartsSentence(const solutions::ReplicateRotations& rotations) {
  std::string sentence = rotations.extractionFromFullSample
                             ? "Each replicate was factored from the full sample's uniquenesses and its factors "
                             : "Each replicate was factored as the full sample was and its factors ";
  // Whether there was a rotation at all is asked first, since its starting point means nothing
  // without one. Each branch completes the words "its factors " left open above.
  if (!rotations.factorRotation) {
    sentence += "left as extracted";
  } else if (rotations.fromFullSample) {
    sentence += "rotated from the full sample's rotation, without random starts";
  } else {
    sentence += "rotated from the extracted factors, without random starts";
  }
  // Any method other than ObliqueTarget is worded as the orthogonal Procrustes rotation, so a
  // further method would need a branch of its own.
  sentence += rotations.towardTarget == solutions::RotationMethod::ObliqueTarget
                  ? "; then rotated obliquely toward the target from the full sample's rotation toward it, without "
                    "random starts."
                  : "; then rotated toward the target by the orthogonal Procrustes rotation, which needs no starts.";
  return sentence;
}

// The tail is half of what the level leaves out: 0.95 gives 2.5% and 97.5%. By the quoted rule,
// 1000 replicates put the lower bound at 1 + 999 * 0.025 = 25.975, between the 25th and 26th
// ordered values.
std::string QuantileRuleSentence(double level) {
  const double tail = (1.0 - level) / 2.0;
  return PercentText(level) + " percentile intervals of the replicates used: their " + PercentText(tail) + " and " +
         PercentText(1.0 - tail) +
         " quantiles by R's rule (quantile type 7, linear between the order statistics at 1 + (B - 1) * p)";
}

std::string PlainCount(std::size_t count) { return std::to_string(count); }

std::string FailuresText(const solutions::GroupBootstrap& group, CountText shown) {
  std::string text;
  // The index doubles as the fault's enum value, so the enumerators must run from 0 without gaps
  // and in the order of group.failed. Kinds that did not occur are skipped, and the text is empty
  // when nothing failed.
  for (std::size_t kind = 0; kind < solutions::kReplicateFaultCount; ++kind) {
    if (group.failed[kind] == 0) continue;
    if (!text.empty()) text += ", ";
    text += CountedFaults(static_cast<ReplicateFault>(kind), group.failed[kind], shown);
  }
  return text;
}

std::string ReplicatesUsedSentence(const solutions::GroupBootstrap& group) {
  const std::size_t all = group.replicates.size();
  // Returning early keeps the sentence from ending in an empty list of failures. With 3 of 1000
  // failed it reads "997 of 1000 replicates used; 3 failed and were left out: ".
  if (group.Failed() == 0) return Noun(all, "replicate", "replicates") + " used";
  return std::to_string(group.Succeeded()) + " of " + Noun(all, "replicate", "replicates") + " used; " +
         std::to_string(group.Failed()) + " failed and " + (group.Failed() == 1 ? "was" : "were") +
         " left out: " + FailuresText(group);
}

// Names the fault of a single replicate, without a count. The views point at string literals and
// stay valid for the whole run.
std::string_view FaultText(ReplicateFault fault) {
  switch (fault) {
    case ReplicateFault::SingularMatrix: return "singular matrix";
    case ReplicateFault::HeywoodCase: return "Heywood case";
    case ReplicateFault::NotConverged: return "not converged";
    case ReplicateFault::NoSolution: break;
  }
  return "no solution";
}

// The same faults as FaultText in lower case with underscores; a new fault needs an entry in both
// and in CountedFaults.
std::string_view FaultKey(ReplicateFault fault) {
  switch (fault) {
    case ReplicateFault::SingularMatrix: return "singular_matrix";
    case ReplicateFault::HeywoodCase: return "heywood_case";
    case ReplicateFault::NotConverged: return "not_converged";
    case ReplicateFault::NoSolution: break;
  }
  return "no_solution";
}

std::string BootstrapGroupTitle(const solutions::GroupBootstrap& group) {
  return "'" + group.label + "' (" + Noun(group.cases, "case", "cases") + "), toward '" + group.targetLabel + "'";
}

std::string CongruenceIntervalText(const solutions::Interval& interval) {
  return IntervalText(interval, [](double rc) { return CongruenceText(rc); });
}

std::string DifferenceIntervalText(const solutions::Interval& interval) {
  return IntervalText(interval, [](double difference) { return ThreeDecimals(difference); });
}

// The bands are spelled out in this literal, so a change to the limits behind the verdicts must be
// repeated here.
std::string BootstrapVerdictNote() {
  return "each verdict read twice, from the full sample's rc and from its interval's lower bound: .95 or more "
         "\"equal\", .85 to .94 \"fair similarity\" (Lorenzo-Seva & ten Berge, 2006); the replicates were drawn, "
         "factored and rotated toward the target as Chan, Ho, Leung, Chan and Yung (1999) describe";
}

// Ends without a full stop because the table of flagged loadings may append ": none".
std::string FlaggedLoadingsHeading(double flagThreshold) {
  return "Flagged loadings: rotated minus target, its interval wholly beyond " + ShortestText(flagThreshold) +
         " from 0";
}

}  // namespace tandelo::presentation
