/*
 * Words the bootstrap's part of a table's note, adding runs of text to a note the caller has
 * begun. Levels and counts are formatted by shared helpers, so they read the same in labels and
 * sentences.
 */
#include "reports/interval_notes.h"

#include <cstdint>
#include <string>

#include "presentation/bootstrap_texts.h"
#include "reports/apa_numbers.h"

namespace tandelo::reports {

RichText IntervalLabel(double level) { return Symbol("rc", " " + presentation::PercentText(level) + " CI"); }

void NoteBootstrap(RichText& note, const solutions::Bootstrap& bootstrap, std::string_view drawn,
                   std::string_view target, std::string_view also) {
  const solutions::BootstrapSettings& settings = bootstrap.settings;
  // What lies outside the interval is split evenly: a level of .95 leaves .025 on each side, and
  // the bounds are named as the 2.5% and 97.5% quantiles.
  const double tail = (1.0 - settings.level) / 2.0;
  Append(note, "CI = " + presentation::PercentText(settings.level) + " percentile interval of ");
  Append(note, "rc", true);
  if (!also.empty()) Append(note, " and of " + std::string(also));
  const std::string replicates = ApaCount(static_cast<std::int64_t>(settings.replicates));
  const std::string whose(drawn);
  if (bootstrap.parametric) {
    Append(note, " over " + replicates + " parametric bootstrap replicates of " + whose +
                     " (multivariate normal samples of its size with its correlations)");
  } else {
    Append(note, " over " + replicates + " bootstrap replicates of " + whose + "'s cases (drawn with replacement)");
  }
  Append(note, ", each factored again as the full sample was and rotated toward " + std::string(target) +
                   " (Chan et al., 1999); its bounds are the " + presentation::PercentText(tail) + " and " +
                   presentation::PercentText(1.0 - tail) +
                   " quantiles of the replicates used, by R's rule (quantile type 7). ");
}

void NoteFailedReplicates(RichText& note, std::span<const ReplicatesOf> groups) {
  // Handed to the failure text so that its counts are written like the other counts in the note.
  const auto grouped = [](std::size_t count) { return ApaCount(static_cast<std::int64_t>(count)); };
  std::string failures;
  for (const ReplicatesOf& drawn : groups) {
    // The pointer is read unchecked, so callers must leave out groups without replicates. If no
    // group lost a replicate, the text stays empty and no sentence is added.
    if (drawn.group->Failed() == 0) continue;
    failures += (failures.empty() ? "" : "; ") + drawn.name + ", " + presentation::FailuresText(*drawn.group, grouped);
  }
  if (!failures.empty()) Append(note, "Replicates that failed, left out of the intervals: " + failures + ". ");
}

}  // namespace tandelo::reports
