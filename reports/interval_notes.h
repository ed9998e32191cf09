// What the tables for a paper say of a bootstrap of the congruence: the label of a row of
// intervals, and the sentences of the note on how the replicates were drawn and read and on
// those that failed and were left out. Each appends to a note, its symbols in italics.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "reports/paper_table.h"
#include "solutions/bootstrap_result.h"

namespace tandelo::reports {

// "rc 95% CI", rc in italics; the level as given (".975" reads "97.5% CI").
RichText IntervalLabel(double level);

// "CI = 95% percentile interval of rc over 1,000 bootstrap replicates of B's cases, each ...
// rotated toward A (Chan et al., 1999); its bounds are the 2.5% and 97.5% quantiles ... ".
// `drawn` names whose cases were drawn ("B", "each group"); `also` what else has intervals
// ("the whole congruence"; empty: rc alone).
void NoteBootstrap(RichText& note, const solutions::Bootstrap& bootstrap, std::string_view drawn,
                   std::string_view target, std::string_view also = {});

// A group drawn again, by the name a note gives it ("B", "south").
struct ReplicatesOf {
  std::string name;
  const solutions::GroupBootstrap* group = nullptr;
};

// "Replicates that failed, left out of the intervals: south, 38 Heywood cases; east, 2
// singular matrices. ", naming only the groups that lost any; nothing when none did.
void NoteFailedReplicates(RichText& note, std::span<const ReplicatesOf> groups);

}  // namespace tandelo::reports
