#include "requests/efa_request.h"

#include <string>
#include <vector>

#include "requests/rotation_limit_rows.h"

namespace tandelo::requests {

namespace {

DataAnalysisRequest& DataOf(EfaRequest& request) { return request.data; }
DataAnalysisRequest& DataOf(ParallelRequest& request) { return request.data; }
solutions::RotationSettings& EfaRotationSettings(EfaRequest& request) { return request.data.analysis.rotationSettings; }

template <typename Request>
OptionRow<Request> FormatRow() {
  return {.key = "format", .flag = "--format", .label = "Format", .defaultText = "text",
          .help = "text, csv or json", .kind = OptionKind::Choice, .choices = TextsOf(ReportFormats()),
          .read = [](FieldReader& field, Request& request) { request.format = ChosenValue(field, ReportFormats()); }};
}


}  // namespace

std::span<const OptionRow<EfaRequest>> EfaOptions() {
  static const std::vector<OptionRow<EfaRequest>> kRows = [] {
    std::vector<OptionRow<EfaRequest>> rows = DataAnalysisRows<EfaRequest, DataOf>("rotate", "--rotate");
    for (auto& row : RotationLimitRows<EfaRequest, EfaRotationSettings>()) rows.push_back(std::move(row));
    rows.push_back({.key = "seed", .flag = "--seed", .label = "Seed",
                    .defaultText = std::to_string(solutions::kDefaultSeed), .typeName = "S",
                    .help = "Seed of the rotation's random starts",
                    .read = [](FieldReader& field, EfaRequest& request) {
                      request.data.analysis.rotationSettings.seed = field.Seed(solutions::kDefaultSeed);
                    }});
    rows.push_back({.key = "threads", .flag = "--threads", .label = "Threads", .defaultText = "0", .typeName = "T",
                    .help = "Threads to use; 0: every core (the figures are the same for any)",
                    .read = [](FieldReader& field, EfaRequest& request) {
                      request.data.analysis.rotationSettings.threads = field.Threads();
                    }});
    rows.push_back(FormatRow<EfaRequest>());
    return rows;
  }();
  return kRows;
}

std::variant<EfaRequest, RequestFault> ReadEfaRequest(const RequestTexts& texts, Naming naming) {
  EfaRequest request;
  std::optional<RequestFault> fault = ReadRows(EfaOptions(), texts, naming, request);
  RequireFactors(request.data, FindRow(EfaOptions(), "factors")->NameIn(naming), texts, fault);
  if (fault) return *std::move(fault);
  return request;
}

std::span<const OptionRow<ParallelRequest>> ParallelOptions() {
  static const std::vector<OptionRow<ParallelRequest>> kRows = [] {
    std::vector<OptionRow<ParallelRequest>> rows;
    for (auto& row : DataAnalysisRows<ParallelRequest, DataOf>("rotate", "--rotate")) {
      if (row.key != "factors" && row.key != "rotate") rows.push_back(std::move(row));
    }
    rows.push_back({.key = "simulations", .flag = "--simulations", .label = "Simulations",
                    .defaultText = std::to_string(factoring::ParallelSettings{}.simulations), .typeName = "N",
                    .help = "Data sets of random normal numbers to simulate, 1 to " + std::to_string(kMostSimulations),
                    .read = [](FieldReader& field, ParallelRequest& request) {
                      request.parallel.simulations =
                          static_cast<std::size_t>(field.Count(1, kMostSimulations, "simulations"));
                    }});
    rows.push_back({.key = "seed", .flag = "--seed", .label = "Seed",
                    .defaultText = std::to_string(solutions::kDefaultSeed), .typeName = "S",
                    .help = "Seed of the simulated data",
                    .read = [](FieldReader& field, ParallelRequest& request) {
                      request.parallel.seed = field.Seed(solutions::kDefaultSeed);
                    }});
    rows.push_back({.key = "threads", .flag = "--threads", .label = "Threads", .defaultText = "0", .typeName = "T",
                    .help = "Threads to use; 0: every core (the figures are the same for any)",
                    .read = [](FieldReader& field, ParallelRequest& request) {
                      request.parallel.threads = field.Threads();
                    }});
    rows.push_back(FormatRow<ParallelRequest>());
    return rows;
  }();
  return kRows;
}

std::variant<ParallelRequest, RequestFault> ReadParallelRequest(const RequestTexts& texts, Naming naming) {
  ParallelRequest request;
  if (auto fault = ReadRows(ParallelOptions(), texts, naming, request)) return *std::move(fault);
  request.parallel.method = request.data.analysis.method;
  return request;
}

}  // namespace tandelo::requests
