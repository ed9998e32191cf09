// Feeds arbitrary bytes to the readers of the requests that have no target of their own (the
// factor analysis of raw data and its parallel analysis, the factoring of a data set's
// groups, the rotation of one solution, the comparison of many groups, the bootstrap beside
// a comparison or beside the groups) as the texts a user types into their fields or writes on
// the command line, and checks that each gives a request or one line blaming a field it has.
// Input layout: the first byte is the separator, the second picks the reader (its value
// modulo the number of readers), the third the number of groups (modulo 5) for the groups'
// reader; the rest is cut at the separator into the texts of the reader's rows in their order
// (rows the input does not reach keep their default), then each group's label and subjects
// (empty when not reached). A text of one byte in a list's row picks one of its
// keys (the byte modulo their number), and in a flag's row sets it when the byte is odd.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/input_texts.h"
#include "fuzz/require.h"
#include "requests/bootstrap_request.h"
#include "requests/data_analysis.h"
#include "requests/efa_request.h"
#include "requests/groups_request.h"
#include "requests/rotate_request.h"

namespace {

using tandelo::fuzz::Require;
namespace requests = tandelo::requests;

constexpr std::size_t kMostGroups = 5;

template <typename Request>
std::string RowText(const requests::OptionRow<Request>& row, std::string_view text) {
  if (text.size() != 1) return std::string(text);
  const auto byte = static_cast<unsigned char>(text.front());
  if (row.kind == requests::OptionKind::Choice && !row.choices.empty()) {
    return std::string(row.choices[byte % row.choices.size()].key);
  }
  if (row.kind == requests::OptionKind::Flag) return byte % 2 == 1 ? "true" : "";
  return std::string(text);
}

// The texts of the rows the input reaches, and the `restCount` texts after them.
template <typename Request>
requests::RequestTexts TextsOf(std::span<const requests::OptionRow<Request>> rows, std::string_view input,
                               char separator, std::vector<std::string_view>& rest, std::size_t restCount) {
  std::vector<std::string_view> cut = tandelo::fuzz::CutUpTo(input, separator, rows.size() + restCount);
  requests::RequestTexts texts;
  for (std::size_t i = 0; i < rows.size() && i < cut.size(); ++i) texts[std::string(rows[i].key)] = RowText(rows[i], cut[i]);
  cut.resize(rows.size() + restCount);
  rest.assign(cut.begin() + static_cast<std::ptrdiff_t>(rows.size()), cut.end());
  return texts;
}

// A refusal is one line that begins with the name, in the front end's naming, of a field the
// request has ("Subjects of group 2" for one group's field).
template <typename Request>
void CheckFault(std::span<const requests::OptionRow<Request>> rows, const requests::RequestFault& fault,
                requests::Naming naming) {
  const auto* row = requests::FindRow(rows, fault.key);
  Require(row != nullptr);
  const std::string name(row->NameIn(naming));
  Require(fault.message.starts_with(name + ": ") || (row->read == nullptr && fault.message.starts_with(name + " of ")));
  Require(fault.message.find_first_of("\r\n") == std::string::npos);
}

void CheckData(const requests::DataAnalysisRequest& data) {
  Require(data.analysis.factors >= 1 && data.analysis.factors <= requests::kMostFactors);
  Require(!data.cases || *data.cases >= 1);
}

// Reads the texts both ways a front end names its fields, checking each refusal and handing
// each request to `check`.
template <typename Request, typename Read, typename Check>
void ReadBothWays(std::span<const requests::OptionRow<Request>> rows, std::string_view input, char separator,
                  Read read, Check check) {
  std::vector<std::string_view> rest;
  const requests::RequestTexts texts = TextsOf(rows, input, separator, rest, 0);
  for (const requests::Naming naming : {requests::Naming::Flag, requests::Naming::Label}) {
    const auto result = read(texts, naming);
    if (const auto* fault = std::get_if<requests::RequestFault>(&result)) {
      CheckFault(rows, *fault, naming);
    } else {
      check(std::get<Request>(result));
    }
  }
}

void ReadGroups(std::string_view input, char separator, std::size_t groupCount) {
  const auto rows = requests::GroupsOptions();
  std::vector<std::string_view> rest;
  const requests::RequestTexts texts = TextsOf(rows, input, separator, rest, 2 * groupCount);
  std::vector<requests::GroupTexts> groups;
  for (std::size_t g = 0; g < groupCount; ++g) groups.push_back({std::string(rest[2 * g]), std::string(rest[2 * g + 1])});
  for (const requests::Naming naming : {requests::Naming::Flag, requests::Naming::Label}) {
    const auto result = requests::ReadGroupsRequest(texts, groups, naming);
    if (const auto* fault = std::get_if<requests::RequestFault>(&result)) {
      CheckFault(rows, *fault, naming);
      continue;
    }
    const auto& request = std::get<requests::GroupsRequest>(result);
    Require(request.labels.size() == groupCount && request.subjects.size() == groupCount);
    for (std::int64_t subjects : request.subjects) Require(subjects >= 0);
    Require(std::isfinite(request.settings.cutoff) && request.settings.flagThreshold >= 0.0);
    Require(request.settings.permutations <= requests::kMostPermutations);
  }
}

void ReadBootstrap(std::span<const requests::OptionRow<requests::BootstrapRequest>> rows, std::string_view input,
                   char separator) {
  ReadBothWays(
      rows, input, separator,
      [rows](const requests::RequestTexts& texts, requests::Naming naming) {
        return requests::ReadBootstrapRequest(texts, rows, naming);
      },
      [](const requests::BootstrapRequest& request) {
        Require(request.Asked() || request.rowsFile.empty());
        Require(std::isfinite(request.settings.level) && request.settings.level > 0.0 && request.settings.level < 1.0);
      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() < 3) return 0;
  const char separator = input[0];
  const std::string_view texts = input.substr(3);
  switch (static_cast<unsigned char>(input[1]) % 7) {
    case 0:
      ReadBothWays(requests::EfaOptions(), texts, separator, requests::ReadEfaRequest,
                   [](const requests::EfaRequest& request) { CheckData(request.data); });
      break;
    case 1:
      ReadBothWays(requests::ParallelOptions(), texts, separator, requests::ReadParallelRequest,
                   [](const requests::ParallelRequest& request) {
                     Require(request.parallel.simulations <= requests::kMostSimulations);
                   });
      break;
    case 2:
      ReadBothWays(requests::DataOptions(), texts, separator, requests::ReadDataAnalysisRequest, CheckData);
      break;
    case 3:
      ReadBothWays(requests::RotateOptions(), texts, separator, requests::ReadRotateRequest,
                   [](const requests::RotateRequest& request) {
                     Require(requests::TakesTarget(request.rotation.criterion) == !request.target.empty());
                   });
      break;
    case 4:
      ReadGroups(texts, separator, static_cast<unsigned char>(input[2]) % kMostGroups);
      break;
    case 5:
      ReadBootstrap(requests::BootstrapOptions(), texts, separator);
      break;
    default:
      ReadBootstrap(requests::CompareBootstrapOptions(), texts, separator);
      break;
  }
  return 0;
}
