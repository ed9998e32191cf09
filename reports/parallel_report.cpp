/*
 * Writes a parallel analysis, the observed eigenvalues beside the simulated ones, as aligned text,
 * CSV or JSON. The three writers go through report.analyses by index and take the label of
 * analysis g from report.labels[g], so both lists must be in the same order and there must be a
 * label for each analysis. Text and CSV number the factors from 1, while JSON gives them by their
 * place in the lists.
 */
#include <string>
#include <vector>

#include "reports/aligned_table.h"
#include "reports/efa_report.h"
#include "reports/json_values.h"
#include "reports/report_text.h"

namespace tandelo::reports {

namespace {

// An empty label gives "All cases", and the label "North" gives "Group North".
std::string GroupHeading(const ParallelReport& report, std::size_t g) {
  return report.labels[g].empty() ? std::string("All cases") : "Group " + report.labels[g];
}

}  // namespace

void WriteTextReport(const ParallelReport& report, OutputBuffer& out) {
  out << "Data: " << report.source;
  if (!report.groupBy.empty()) out << ", grouped by " << report.groupBy;
  out << "\nParallel analysis (Horn, 1965) as psych's fa.parallel does it for factors: the eigenvalues of the "
         "correlations with the " << report.methodKey
      << " communalities of one factor on the diagonal, against their means over " << std::to_string(report.settings.simulations)
      << " data sets of normal random numbers of the same size (seed " << std::to_string(report.settings.seed) << ")\n";
  for (std::size_t g = 0; g < report.analyses.size(); ++g) {
    const factoring::ParallelAnalysis& analysis = report.analyses[g];
    out << '\n' << GroupHeading(report, g) << ": " << std::to_string(analysis.cases) << " cases; suggested number of factors: "
        << std::to_string(analysis.suggestedFactors) << "\n\n";
    AlignedTable table({"Factor", "Observed", "Simulated"}, {true, true, true});
    // The observed values set the number of rows, so there must be at least as many simulated
    // ones.
    for (std::size_t f = 0; f < analysis.observed.size(); ++f) {
      table.Add({std::to_string(f + 1), ThreeDecimals(analysis.observed[f]), ThreeDecimals(analysis.simulated[f])});
    }
    table.Write(out);
  }
}

// Writes one row per group and factor. A value that is not finite leaves its field empty, but the
// commas stay, so the columns keep their places.
void WriteCsvReport(const ParallelReport& report, OutputBuffer& out) {
  out << "group,factor,observed,simulated\n";
  for (std::size_t g = 0; g < report.analyses.size(); ++g) {
    const factoring::ParallelAnalysis& analysis = report.analyses[g];
    for (std::size_t f = 0; f < analysis.observed.size(); ++f) {
      // OutputBuffer has << only for text and for a single char. A bare number would be converted
      // to one character, hence std::to_string.
      out << CsvField(report.labels[g]) << ',' << std::to_string(f + 1) << ',';
      out.Number(analysis.observed[f]);
      out << ',';
      out.Number(analysis.simulated[f]);
      out << '\n';
    }
  }
}

void WriteJsonReport(const ParallelReport& report, OutputBuffer& out) {
  ObjectWriter object(out);
  object.Member("data", report.source);
  // An empty groupBy means no grouping and is written as null, not as an empty string.
  object.Member("group_by", report.groupBy.empty() ? Json(nullptr) : Json(report.groupBy));
  object.Member("method", report.methodKey);
  object.Member("simulations", report.settings.simulations);
  object.Member("seed", report.settings.seed);
  object.BeginArray("groups");
  for (std::size_t g = 0; g < report.analyses.size(); ++g) {
    const factoring::ParallelAnalysis& analysis = report.analyses[g];
    Json observed = Json::array();
    Json simulated = Json::array();
    for (const double value : analysis.observed) observed.push_back(Number(value));
    for (const double value : analysis.simulated) simulated.push_back(Number(value));
    // The label is written as it is, so a group without one has an empty string here where the
    // text report says "All cases".
    object.Element({{"label", report.labels[g]},
                    {"n", analysis.cases},
                    {"observed", observed},
                    {"simulated", simulated},
                    {"suggested_factors", analysis.suggestedFactors}});
  }
  object.EndArray();
  object.End();
}

}  // namespace tandelo::reports
