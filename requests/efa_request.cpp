#include "requests/efa_request.h"

#include <string>
#include <vector>

#include "requests/format_rows.h"
#include "requests/rotation_limit_rows.h"

namespace tandelo::requests {

namespace {

DataAnalysisRequest& DataOf(EfaRequest& request) { return request.data; }
DataAnalysisRequest& DataOf(ParallelRequest& request) { return request.data; }
solutions::RotationSettings& EfaRotationSettings(EfaRequest& request) { return request.data.analysis.rotationSettings; }

}  // namespace

std::span<const OptionRow<EfaRequest>> EfaOptions() {
  static const std::vector<OptionRow<EfaRequest>> kRows = [] {
    std::vector<OptionRow<EfaRequest>> rows = DataAnalysisRows<EfaRequest, DataOf>("rotate", "--rotate");
    constexpr std::string_view kStarts = "Random starts of each rotation after the extracted factors";
    for (auto& row : RotationLimitRows<EfaRequest, EfaRotationSettings>(kStarts)) rows.push_back(std::move(row));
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
    rows.push_back(FormatRow<EfaRequest, ReportFormats>());
    rows.push_back(TableDecimalsRow<EfaRequest>());
    rows.push_back({.key = "cutoff", .flag = "--salience", .label = "Salience cut-off", .defaultText = ".30",
                    .typeName = "C",
                    .help = "Loadings of this size or more are in bold in a table for a paper, from 0 to .9999",
                    .read = [](FieldReader& field, EfaRequest& request) { request.tableSalience = field.Cutoff(); }});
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
    rows.push_back(FormatRow<ParallelRequest, PlainReportFormats>());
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
