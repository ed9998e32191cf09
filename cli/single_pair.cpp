/*
 * Runs a single calculation from the program's own command line. The option parser fills the text
 * fields, and Run passes them to the engine with the two columns read from files. The outcome,
 * which gathers the result and the engine's messages, then becomes a table or a JSON object on
 * standard output. Run depends on the parser having finished, since it reads the fields as they
 * stand.
 */
#include "cli/single_pair.h"

#include <iostream>
#include <sstream>
#include <string_view>

#include "cli/calculation_outcome.h"
#include "cli/column_file.h"
#include "cli/descriptor_sink.h"
#include "cli/json_report.h"
#include "cli/plain_report.h"
#include "cli/usage_error.h"
#include "engine/tandelo_engine.h"

namespace tandelo::cli {

namespace {

void RequireOption(const CLI::Option* option) {
  if (option->count() == 0) throw UsageError(option->get_name() + " FILE is required");
}

// A calculation that gets past the checks always writes rOutFld.
bool RanToEnd(const CalculationResult& result) { return result.rOutFld.has_value(); }

}  // namespace

// CLI11 keeps references to these fields and writes them while parsing, so this object must stay
// at its address until the parse is over.
SinglePairCommand::SinglePairCommand(CLI::App& app) {
  app.add_flag("--json", json_, "Write one JSON object instead of the table");
  app.add_flag("--read-back", readBack_,
               "Also print the two new column texts (the table only; JSON always has them)");
  app.add_option("--variables", variables_, "Number of variables, 2 to 99");
  app.add_option("--subjects1", subjects1_, "Number of subjects in the Factor 1 sample");
  app.add_option("--subjects2", subjects2_, "Number of subjects in the Factor 2 sample");
  app.add_option("--salience", salience_, "Salience cut-off")->capture_default_str();
  factor1Option_ = app.add_option("--factor1", factor1Path_,
                                  "(required) Factor 1 loadings, one per line; - for standard input")
                       ->type_name("FILE");
  factor2Option_ = app.add_option("--factor2", factor2Path_,
                                  "(required) Factor 2 loadings, one per line; - for standard input")
                       ->type_name("FILE");
}

int SinglePairCommand::Run() const {
  RequireOption(factor1Option_);
  RequireOption(factor2Option_);
  // Comes before the reads: with - given for both factors, the second read would find standard
  // input already used up.
  CheckStandardInputUsedOnce({factor1Path_, factor2Path_});
  const CalculationRequest request{
      .Nvariables = variables_,
      .Nsubjects1 = subjects1_,
      .Nsubjects2 = subjects2_,
      .sFld = salience_,
      .InputFld1 = ReadColumnFile(factor1Path_),
      .InputFld2 = ReadColumnFile(factor2Path_),
  };

  CalculationOutcome outcome;
  const bool json = json_;
  // Messages go into the outcome in both modes; the table mode also shows them at once on standard
  // error.
  outcome.result = Calculate(request, [&outcome, json](std::string_view text) {
    outcome.messages.emplace_back(text);
    if (!json) std::cerr << text << std::endl;
  });
  outcome.ranToEnd = RanToEnd(outcome.result);

  // The report is built whole in memory first, so an exception while it is being formatted leaves
  // standard output untouched.
  std::ostringstream report;
  if (json_) {
    report << JsonReport(outcome) << '\n';
  } else {
    WritePlainReport(report, outcome, readBack_);
  }
  StandardOutput().Write(report.view());
  return outcome.ranToEnd ? kRanToEnd : kCheckEnded;
}

}  // namespace tandelo::cli
