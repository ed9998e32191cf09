// A bootstrap of a comparison of groups factored from data, as both comparison windows run
// it after the comparison on the same thread: each group's data kept alive while its cases are
// drawn again, the replicates factored as the groups were, and the rows drawn written to a
// file when one was named.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "factoring/bootstrap.h"
#include "requests/bootstrap_request.h"
#include "ui/shared/data_factoring_jobs.h"

namespace tandelo::ui {

// One group of factored data: data->groups[group].
struct DataGroup {
  std::shared_ptr<const FactoredData> data;
  std::size_t group = 0;
};

struct BootstrapJob {
  std::vector<DataGroup> groups;  // in the comparison's order
  solutions::BootstrapSettings settings;
  std::string rowsFile;  // empty: the rows drawn are not written
};

// The bootstrap's source of the group: its cases, or a parametric one for a correlation matrix.
factoring::BootstrapSource SourceOf(const DataGroup& group);
std::vector<factoring::BootstrapSource> SourcesOf(const std::vector<DataGroup>& groups);

// Why the groups cannot be drawn again by one bootstrap, or nothing when they can: every group
// from data, all factored alike (one bootstrap factors every replicate the same way).
std::optional<QString> WhyNoBootstrap(const std::vector<DataGroup>& groups);

// Writes the rows each replicate drew (their CSV text) to the job's file, if it names one.
// Throws std::runtime_error naming the file when it cannot be written.
void WriteRowsFile(const BootstrapJob& job, const std::string& rowsCsv);

}  // namespace tandelo::ui
