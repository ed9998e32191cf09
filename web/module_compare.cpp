// The module's Compare Solutions functions (see module.cpp for how texts come and go): a
// solution read for its pane, two compared, and the reports, picture, tooltips and
// calculator request of the comparison last made.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/number_text.h"
#include "reports/comparison_reports.h"
#include "requests/compare_request.h"
#include "requests/pair_request.h"
#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/progress.h"
#include "solutions/variable_alignment.h"
#include "web/comparison_view.h"
#include "web/module_texts.h"
#include "web/report_string.h"

namespace {

using Json = nlohmann::ordered_json;
using tandelo::web::Answer;
using tandelo::web::Text;

// Made as the command line makes it, so that the reports are its bytes.
std::optional<tandelo::solutions::TwoSolutionComparison> made;
std::string typedCutoff;

// Progress of a comparison to the page's worker, which passes it on.
EM_JS(void, ReportProgress, (int stage, double done, double total), {
  if (Module.tandeloProgress) Module.tandeloProgress(stage, done, total);
});

std::string Dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// "Line 3, column 5: ..." as the window's pane says it, with the place for the page to mark.
Json FaultJson(const tandelo::solutions::InputError& error) {
  const tandelo::solutions::TextPlace place = error.Place();
  std::string message = error.Problem();
  if (place.line > 0) message = "Line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": " + message;
  return {{"ok", false}, {"problem", message}, {"line", place.line}, {"column", place.column}};
}

Json FaultJson(const tandelo::requests::RequestFault& fault) {
  return {{"ok", false}, {"problem", fault.message}, {"field", fault.key}};
}

}  // namespace

extern "C" {

// A solution as its pane shows it: {"ok", "size", "factors", "variables", "loadings" (row by
// row, each the shortest text of the value read)}, or {"ok": false, "problem", "line", "column"}.
EMSCRIPTEN_KEEPALIVE const char* tandelo_read_solution(const char* text, std::size_t textSize, const char* source,
                                                       std::size_t sourceSize) {
  try {
    const tandelo::solutions::LoadingMatrix matrix =
        tandelo::solutions::ParseLoadingMatrix(std::string_view(text, textSize), Text(source, sourceSize));
    Json rows = Json::array();
    for (std::size_t v = 0; v < matrix.variableCount; ++v) {
      Json row = Json::array();
      for (std::size_t f = 0; f < matrix.FactorCount(); ++f) row.push_back(tandelo::GeneralText(matrix.Loading(v, f)));
      rows.push_back(std::move(row));
    }
    const Json json = {{"ok", true},
                       {"size", std::to_string(matrix.variableCount) + " variables × " +
                                    std::to_string(matrix.FactorCount()) + " factors"},
                       {"factors", matrix.factorNames},
                       {"variables", matrix.variableNames},
                       {"loadings", std::move(rows)}};
    return Answer(Dumped(json));
  } catch (const tandelo::solutions::InputError& error) {
    return Answer(Dumped(FaultJson(error)));
  }
}

// Compares two solutions with the window's settings texts; `procrustes` rotates B toward A
// first. Gives the view (ComparisonViewJson) with "ok": true, or {"ok": false, "problem"}
// and, for a setting, its "field".
EMSCRIPTEN_KEEPALIVE const char* tandelo_compare(const char* textA, std::size_t textASize, const char* sourceA,
                                                 std::size_t sourceASize, const char* textB, std::size_t textBSize,
                                                 const char* sourceB, std::size_t sourceBSize, const char* subjectsA,
                                                 std::size_t subjectsASize, const char* subjectsB,
                                                 std::size_t subjectsBSize, const char* cutoff, std::size_t cutoffSize,
                                                 const char* permutations, std::size_t permutationsSize,
                                                 const char* seed, std::size_t seedSize, int procrustes) {
  made.reset();
  const tandelo::requests::RequestTexts texts{
      {"subjectsA", Text(subjectsA, subjectsASize)},
      {"subjectsB", Text(subjectsB, subjectsBSize)},
      {"cutoff", Text(cutoff, cutoffSize)},
      {"permutations", Text(permutations, permutationsSize)},
      {"seed", Text(seed, seedSize)},
      {"rotation", procrustes != 0 ? "procrustes" : "none"},
  };
  const auto read = tandelo::requests::ReadCompareRequest(texts, tandelo::requests::Naming::Label);
  if (const auto* fault = std::get_if<tandelo::requests::RequestFault>(&read)) return Answer(Dumped(FaultJson(*fault)));
  const auto& request = std::get<tandelo::requests::CompareRequest>(read);

  const auto progress = [](const tandelo::solutions::Progress& step) {
    ReportProgress(static_cast<int>(step.stage), static_cast<double>(step.done), static_cast<double>(step.total));
    return true;
  };
  try {
    tandelo::solutions::AlignedSolutions solutions = tandelo::solutions::AlignVariables(
        tandelo::solutions::ParseLoadingMatrix(std::string_view(textA, textASize), Text(sourceA, sourceASize)),
        tandelo::solutions::ParseLoadingMatrix(std::string_view(textB, textBSize), Text(sourceB, sourceBSize)));
    made.emplace(tandelo::solutions::CompareTwoSolutions(std::move(solutions), std::nullopt, std::nullopt,
                                                         request.method, request.settings, progress));
  } catch (const tandelo::solutions::InputError& error) {
    return Answer(Dumped({{"ok", false}, {"problem", std::string("A and B do not fit together: ") + error.what()}}));
  } catch (const std::bad_alloc&) {
    return Answer(Dumped({{"ok", false}, {"problem", "There is not enough memory for this comparison."}}));
  } catch (const std::exception& error) {
    return Answer(Dumped({{"ok", false}, {"problem", error.what()}}));
  }
  typedCutoff = texts.at("cutoff");
  std::string view = tandelo::web::ComparisonViewJson(made->made);
  view.insert(1, "\"ok\":true,");
  return Answer(std::move(view));
}

// The last comparison's report as `tandelo-calc compare` writes it for the same files:
// format 0 text, 1 CSV, 2 JSON; 3 rotated B as CSV (--rotated-out); 4 the matrix as SVG.
// Empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* tandelo_report(int format) {
  if (!made) return Answer({});
  if (format == 4) return Answer(tandelo::web::MatrixSvg(made->made));
  if (format == 3) {
    if (!made->rotatedPattern) return Answer({});
    return Answer(tandelo::web::ReportString(
        [&](tandelo::reports::OutputBuffer& out) { tandelo::reports::WriteLoadingMatrixCsv(*made->rotatedPattern, out); }));
  }
  return Answer(tandelo::web::ReportString([&](tandelo::reports::OutputBuffer& out) {
    if (format == 1) {
      tandelo::reports::WriteCsvReport(*made, out);
    } else if (format == 2) {
      tandelo::reports::WriteJsonReport(*made, out);
    } else {
      // The page's own names for the sample sizes where the report asks for them.
      const std::string sampleSizes = tandelo::requests::SampleSizeNames(tandelo::requests::Naming::Label);
      tandelo::reports::WriteTextReport(*made, out, {.sampleSizes = sampleSizes});
    }
  }));
}

// The colours of the last comparison's rc matrix, four bytes a cell (MatrixPixels); empty
// when there is none.
EMSCRIPTEN_KEEPALIVE const char* tandelo_matrix_pixels() {
  if (!made) return Answer({});
  return Answer(tandelo::web::MatrixPixels(made->made));
}

// Every index of one pair of the last comparison on a line, for a cell's tooltip.
EMSCRIPTEN_KEEPALIVE const char* tandelo_pair_summary(int fa, int fb) {
  if (!made) return Answer({});
  return Answer(tandelo::web::PairSummary(made->made, static_cast<std::size_t>(fa), static_cast<std::size_t>(fb)));
}

// The calculator's six fields for a matched pair of the last comparison (B's column times -1
// when it was reflected), as the window's Show in Main Window writes them: {"ok": true,
// "fields": {...}} or {"ok": false, "problem"}.
EMSCRIPTEN_KEEPALIVE const char* tandelo_pair_request(int pairIndex) {
  if (!made) return Answer({});
  const tandelo::solutions::Comparison& comparison = made->Compared();
  const tandelo::solutions::MatchedPair& pair = comparison.Matched().pairs.at(static_cast<std::size_t>(pairIndex));
  const auto request = tandelo::requests::RequestForPair(comparison, pair.a, pair.b, pair.reflected, typedCutoff);
  if (const auto* notSent = std::get_if<tandelo::requests::PairNotSent>(&request))
    return Answer(Dumped({{"ok", false}, {"problem", notSent->reason}}));
  const auto& fields = std::get<tandelo::CalculationRequest>(request);
  return Answer(Dumped({{"ok", true},
                        {"fields",
                         {{"variables", fields.Nvariables},
                          {"subjects1", fields.Nsubjects1},
                          {"subjects2", fields.Nsubjects2},
                          {"salience", fields.sFld},
                          {"factor1", fields.InputFld1},
                          {"factor2", fields.InputFld2}}}}));
}

}  // extern "C"
