// A bootstrap of a comparison of factored groups as every front end asks for it: how many
// replicates, the level of the intervals, and where the resampled rows go; its seed, flag
// threshold and threads are the comparison's (compare, which has no threads of its own, takes
// them here).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "requests/compare_request.h"
#include "requests/groups_request.h"
#include "requests/option_table.h"
#include "solutions/bootstrap_result.h"

namespace tandelo::requests {

struct BootstrapRequest {
  solutions::BootstrapSettings settings;
  std::string rowsFile;  // where the resampled rows are written; empty: nowhere

  bool Asked() const { return settings.replicates > 0; }
};

// bootstrap, level, bootstrapRows: what groups takes beside its own options.
std::span<const OptionRow<BootstrapRequest>> BootstrapOptions();
// The same and threads: what compare takes.
std::span<const OptionRow<BootstrapRequest>> CompareBootstrapOptions();

// Reads the texts of `rows` (a key left out takes its default). A level or a rows file given
// without replicates is refused as a field that has no use.
std::variant<BootstrapRequest, RequestFault> ReadBootstrapRequest(const RequestTexts& texts,
                                                                  std::span<const OptionRow<BootstrapRequest>> rows,
                                                                  Naming naming);

// The bootstrap's settings with the comparison's own: its seed (compare) or its seed, flag
// threshold and threads (groups).
solutions::BootstrapSettings SettingsFor(const BootstrapRequest& bootstrap, const CompareRequest& compare);
solutions::BootstrapSettings SettingsFor(const BootstrapRequest& bootstrap, const GroupsRequest& groups);

}  // namespace tandelo::requests
