/*
 * Writes as CSV the rows that each bootstrap replicate draws, a line per group and replicate. The
 * draws are worked out here from the seed, the group's index and the replicate's index, so another
 * seed or another order of the sources asks for other draws.
 */
#include <string>
#include <vector>

#include "reports/bootstrap_reports.h"
#include "reports/output_sink.h"
#include "reports/report_text.h"

namespace tandelo::reports {

void WriteResampledRows(std::span<const factoring::BootstrapSource> sources,
                        const solutions::BootstrapSettings& settings, OutputBuffer& out) {
  out << "group,replicate,rows\n";
  for (std::size_t g = 0; g < sources.size(); ++g) {
    // A group without a table gets no lines but still uses up its index, so later groups keep
    // theirs.
    if (!sources[g].table) continue;
    const std::string label = CsvField(sources[g].full.label);
    for (std::size_t replicate = 0; replicate < settings.replicates; ++replicate) {
      out << label << ',' << std::to_string(replicate + 1) << ',';
      const std::vector<std::size_t> rows = factoring::ResampledRows(sources[g], settings.seed, g, replicate);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out << ' ';
        // Rows count from 1 in the file: index 0 is written as 1.
        out << std::to_string(rows[i] + 1);
      }
      out << '\n';
    }
  }
}

std::string ResampledRowsCsv(std::span<const factoring::BootstrapSource> sources,
                             const solutions::BootstrapSettings& settings) {
  StringSink rows;
  OutputBuffer out(rows);
  WriteResampledRows(sources, settings, out);
  // Text short of a full block reaches the sink only here, so this must come before Text().
  out.Finish();
  return rows.Text();
}

}  // namespace tandelo::reports
