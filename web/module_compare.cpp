// The module's Compare Solutions functions (see module.cpp for how texts come and go): the
// request layer's rows, a solution read for its pane, two compared under a handle, and the
// exports, picture, tooltips and calculator request of a comparison by its handle.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>

#include "engine/number_text.h"
#include "presentation/comparison_texts.h"
#include "requests/compare_request.h"
#include "requests/pair_request.h"
#include "solutions/factor_correlations.h"
#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"
#include "solutions/target_matrix.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/variable_alignment.h"
#include "web/comparison_store.h"
#include "web/comparison_view.h"
#include "web/exports.h"
#include "web/json_text.h"
#include "web/module_progress.h"
#include "web/module_texts.h"
#include "web/option_tables.h"
#include "web/page_request.h"

namespace {

using tandelo::web::Answer;
using tandelo::web::Dumped;
using tandelo::web::FaultJson;
using tandelo::web::Json;
using tandelo::web::Text;

// "Line 3, column 5: ..." as the window's pane says it, with the place for the page to mark.
Json FaultJson(const tandelo::solutions::InputError& error) {
  const tandelo::solutions::TextPlace place = error.Place();
  std::string message = error.Problem();
  if (place.line > 0) message = "Line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": " + message;
  return {{"ok", false}, {"problem", message}, {"line", place.line}, {"column", place.column}};
}

// The cut-off as the user typed it, or its row's default when the page sent none.
std::string TypedCutoff(const tandelo::requests::RequestTexts& settings) {
  const auto typed = settings.find("cutoff");
  if (typed != settings.end()) return typed->second;
  return tandelo::requests::FindRow(tandelo::requests::CompareOptions(), "cutoff")->defaultText;
}

// A pane's factor correlations, read as --phi1 and --phi2 read them; none when not given.
std::optional<tandelo::solutions::FactorCorrelations> ReadPhi(const std::optional<tandelo::web::SolutionText>& phi) {
  if (!phi) return std::nullopt;
  return tandelo::solutions::ParseFactorCorrelations(phi->text, phi->source);
}

// A fault of a pane's factor correlations, named by the pane: "Factor correlations of B: ...".
struct PhiFault {
  std::string message;
};

// Two solutions compared as the command line compares them for the same texts and options:
// A read as a target (which may leave loadings unspecified) for an oblique rotation.
tandelo::solutions::TwoSolutionComparison Compare(const tandelo::web::PageRequest& page,
                                                  const tandelo::requests::CompareRequest& request) {
  using namespace tandelo::solutions;
  LoadingMatrix a = request.method.rotation == RotationMethod::ObliqueTarget
                        ? ParseTargetMatrix(page.a.text, page.a.source, request.layout)
                        : ParseLoadingMatrix(page.a.text, page.a.source, request.layout);
  LoadingMatrix b = ParseLoadingMatrix(page.b.text, page.b.source, request.layout);
  std::optional<FactorCorrelations> phiA;
  std::optional<FactorCorrelations> phiB;
  for (auto [letter, given, read] : {std::tuple{"A", &page.phiA, &phiA}, std::tuple{"B", &page.phiB, &phiB}}) {
    try {
      *read = ReadPhi(*given);
    } catch (const InputError& error) {
      throw PhiFault{std::string("Factor correlations of ") + letter + ": " + error.what()};
    }
  }
  return CompareTwoSolutions(AlignVariables(std::move(a), std::move(b), request.overlap), std::move(phiA),
                             std::move(phiB), request.method, request.settings,
                             tandelo::web::PageProgress(tandelo::presentation::LongRun::Comparison));
}

const tandelo::web::KeptComparison* Kept(int handle) { return tandelo::web::Find(handle); }

}  // namespace

extern "C" {

// The request layer's rows of a comparison and of groups, and their choices (OptionTablesJson).
EMSCRIPTEN_KEEPALIVE const char* tandelo_tables() { return Answer(tandelo::web::OptionTablesJson()); }

// A solution as its pane shows it: {"ok", "size" (what was read), "holdsPhi" (a printout that
// holds factor correlations too, for the pane's Phi field), "factors", "variables",
// "loadings" (row by row, each the shortest text of the value read, NA where unspecified)},
// or {"ok": false, "problem", "line", "column"}. Pane A (asTarget) takes NA, as a target of
// the oblique rotation may.
EMSCRIPTEN_KEEPALIVE const char* tandelo_read_solution(const char* text, std::size_t textSize, const char* source,
                                                       std::size_t sourceSize, int asTarget) {
  try {
    const std::string_view read(text, textSize);
    const tandelo::solutions::LoadingMatrix matrix =
        asTarget ? tandelo::solutions::ParseTargetMatrix(read, Text(source, sourceSize))
                 : tandelo::solutions::ParseLoadingMatrix(read, Text(source, sourceSize));
    Json rows = Json::array();
    for (std::size_t v = 0; v < matrix.variableCount; ++v) {
      Json row = Json::array();
      for (std::size_t f = 0; f < matrix.FactorCount(); ++f) {
        const double loading = matrix.Loading(v, f);
        row.push_back(std::isnan(loading) ? std::string("NA") : tandelo::GeneralText(loading));
      }
      rows.push_back(std::move(row));
    }
    const Json json = {{"ok", true},
                       {"size", tandelo::presentation::SolutionSizeText(matrix)},
                       {"holdsPhi", tandelo::solutions::PrintoutHoldsCorrelations(read)},
                       {"factors", matrix.factorNames},
                       {"variables", matrix.variableNames},
                       {"loadings", std::move(rows)}};
    return Answer(Dumped(json));
  } catch (const tandelo::solutions::InputError& error) {
    return Answer(Dumped(FaultJson(error)));
  }
}

// Factor correlations as the field below a pane shows them, read as --phi1 reads them:
// {"ok", "factors", "status" ("B.csv: 3 factors (F1, F2, F3)")}, or {"ok": false, "problem",
// "line", "column", "status" (the source and the fault)}. withPattern: the text is the
// printout the pane was given, which holds them (a solution's "holdsPhi").
EMSCRIPTEN_KEEPALIVE const char* tandelo_read_phi(const char* text, std::size_t textSize, const char* source,
                                                  std::size_t sourceSize, int withPattern) {
  const std::string name = Text(source, sourceSize);
  const std::string shown = tandelo::presentation::ShownSource(name);
  try {
    const auto phi = tandelo::solutions::ParseFactorCorrelations(std::string_view(text, textSize), name);
    return Answer(Dumped({{"ok", true},
                          {"factors", phi.factorNames},
                          {"status", tandelo::presentation::CorrelationsStatus(phi, shown, withPattern != 0)}}));
  } catch (const tandelo::solutions::InputError& error) {
    Json fault = FaultJson(error);
    fault["status"] = (withPattern != 0 ? "with the pattern, from " : "") + shown + ", not factor correlations: " +
                      fault["problem"].get<std::string>();
    return Answer(Dumped(fault));
  }
}

// Compares two solutions by one request (ReadPageRequest), its settings read by the request
// layer. Gives {"ok": true, "handle", ...the view (ComparisonViewJson)}, or {"ok": false,
// "problem"} and, for a setting, its "field" (the row's key). A refused request leaves every
// comparison kept before as it was.
EMSCRIPTEN_KEEPALIVE const char* tandelo_compare(const char* json, std::size_t jsonSize) {
  const auto page = tandelo::web::ReadPageRequest(std::string_view(json, jsonSize));
  if (const auto* fault = std::get_if<tandelo::web::PageFault>(&page)) {
    return Answer(Dumped(FaultJson(fault->problem, fault->field)));
  }
  const auto& asked = std::get<tandelo::web::PageRequest>(page);
  const auto read = tandelo::requests::ReadCompareRequest(asked.settings, tandelo::requests::Naming::Label);
  if (const auto* fault = std::get_if<tandelo::requests::RequestFault>(&read)) {
    return Answer(Dumped(FaultJson(fault->message, fault->key)));
  }
  int handle = 0;
  try {
    const auto& request = std::get<tandelo::requests::CompareRequest>(read);
    handle = tandelo::web::Keep({Compare(asked, request), TypedCutoff(asked.settings), request.tableDecimals});
  } catch (const PhiFault& fault) {
    return Answer(Dumped(FaultJson(fault.message)));
  } catch (const tandelo::solutions::InputError& error) {
    return Answer(Dumped(FaultJson(std::string("A and B do not fit together: ") + error.what())));
  } catch (const std::bad_alloc&) {
    return Answer(Dumped(FaultJson("There is not enough memory for this comparison.")));
  } catch (const std::exception& error) {
    return Answer(Dumped(FaultJson(error.what())));
  }
  std::string view = tandelo::web::ComparisonViewJson(Kept(handle)->comparison);
  view.insert(1, "\"ok\":true,\"handle\":" + std::to_string(handle) + ",");
  return Answer(std::move(view));
}

// Lets go of a comparison the page no longer shows.
EMSCRIPTEN_KEEPALIVE void tandelo_release(int handle) { tandelo::web::Release(handle); }

// A comparison's export by its name (ExportBytes), exactly what `tandelo-calc compare` writes
// for the same files (its tables for a paper with the decimals it was asked for); empty for a
// handle not kept and for a name no export has.
EMSCRIPTEN_KEEPALIVE const char* tandelo_export(int handle, const char* name, std::size_t nameSize) {
  const auto* kept = Kept(handle);
  if (!kept) return Answer({});
  return Answer(tandelo::web::ExportBytes(std::string_view(name, nameSize), kept->comparison,
                                          {.decimals = kept->tableDecimals}));
}

// The colours of a comparison's rc matrix, four bytes a cell (MatrixPixels); empty for a
// handle not kept.
EMSCRIPTEN_KEEPALIVE const char* tandelo_matrix_pixels(int handle) {
  const auto* kept = Kept(handle);
  return Answer(kept ? tandelo::web::MatrixPixels(kept->comparison) : std::string());
}

// Every index of one pair of a comparison on a line, for a cell's tooltip.
EMSCRIPTEN_KEEPALIVE const char* tandelo_pair_summary(int handle, int fa, int fb) {
  const auto* kept = Kept(handle);
  if (!kept) return Answer({});
  return Answer(tandelo::web::PairSummary(kept->comparison, static_cast<std::size_t>(fa), static_cast<std::size_t>(fb)));
}

// The calculator's six fields for matched pair k of a comparison (B's column times -1 when it
// was reflected), as the window's Show in Main Window writes them: {"ok": true, "fields":
// {...}} or {"ok": false, "problem"}.
EMSCRIPTEN_KEEPALIVE const char* tandelo_pair_request(int handle, int pairIndex) {
  const auto* kept = Kept(handle);
  if (!kept) return Answer(Dumped(FaultJson("That comparison is no longer kept; press Compare again.")));
  const tandelo::solutions::Comparison& comparison = kept->comparison.Compared();
  const auto& pairs = comparison.Matched().pairs;
  if (pairIndex < 0 || static_cast<std::size_t>(pairIndex) >= pairs.size()) {
    return Answer(Dumped(FaultJson("The comparison has no such matched pair.")));
  }
  const tandelo::solutions::MatchedPair& pair = pairs[static_cast<std::size_t>(pairIndex)];
  const auto request = tandelo::requests::RequestForPair(comparison, pair.a, pair.b, pair.reflected, kept->typedCutoff);
  if (const auto* notSent = std::get_if<tandelo::requests::PairNotSent>(&request)) {
    return Answer(Dumped(FaultJson(notSent->reason)));
  }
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
