/*
 * Runs one calculation while collecting its messages, then turns the outcome into indented JSON in
 * a separate step that reads nothing but that outcome.
 */
#include "reports/single_pair_report.h"

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tandelo::reports {

namespace {

// Keys in the order the window writes its fields, not sorted.
using Json = nlohmann::ordered_json;

Json FieldJson(const std::optional<std::string>& field) {
  return field ? Json(*field) : Json(nullptr);
}

}  // namespace

CalculationOutcome RunCalculation(const CalculationRequest& request, const ShowMessage& show) {
  CalculationOutcome outcome;
  // Each text is copied into the outcome before it is passed on, so the list keeps the order of
  // arrival.
  outcome.result = Calculate(request, [&outcome, &show](std::string_view text) {
    outcome.messages.emplace_back(text);
    if (show) show(text);
  });
  // A calculation that gets past the checks always writes rOutFld.
  outcome.ranToEnd = outcome.result.rOutFld.has_value();
  return outcome;
}

std::string JsonReport(const CalculationOutcome& outcome) {
  const CalculationResult& result = outcome.result;
  Json report;
  report["messages"] = outcome.messages;
  report["ended"] = outcome.ranToEnd;
  // An ordered_json object keeps its members in a vector, so a key added to report later could
  // move them and leave this reference dangling: "fields" must come last.
  Json& fields = report["fields"];
  fields["rOutFld"] = FieldJson(result.rOutFld);
  fields["ChiOutFld"] = FieldJson(result.ChiOutFld);
  fields["pOutFld"] = FieldJson(result.pOutFld);
  fields["sOutFld"] = FieldJson(result.sOutFld);
  fields["InputFld1"] = FieldJson(result.InputFld1);
  fields["InputFld2"] = FieldJson(result.InputFld2);
  constexpr int kIndent = 2;
  // The default handler would throw on bytes that are not valid UTF-8.
  return report.dump(kIndent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

}  // namespace tandelo::reports
