#include "engine/calculation_request.h"

#include <cmath>
#include <cstddef>

#include "engine/messages.h"
#include "engine/parse_number.h"

namespace tandelo {
namespace {

// 2^63: the first double beyond a 64-bit signed whole number.
constexpr double kTwoTo63 = 9223372036854775808.0;

// The parse truncated toward zero, or nothing when it does not fit 64 bits.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  const double value = std::trunc(ParseNumber(text));
  if (!(value >= -kTwoTo63 && value < kTwoTo63)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

// Cuts the text at line breaks (CR LF, CR, LF) and tabs into its first `count` pieces;
// pieces beyond the end of the text stay empty. Stops once it has what it needs.
void CutPieces(std::string_view text, int count, std::string_view* pieces) {
  std::size_t start = 0;
  int taken = 0;
  while (taken < count && start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '\t') ++end;
    pieces[taken++] = text.substr(start, end - start);
    if (end == text.size()) break;
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  for (; taken < count; ++taken) pieces[taken] = {};
}

bool IsBlankOnly(std::string_view piece) {
  for (char c : piece) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

// A piece fails when it is empty (or blank) or reads beyond -1 to 1.
bool FailsAccuracy(std::string_view piece, double value) {
  return IsBlankOnly(piece) || value > 1.0 || value < -1.0;
}

}  // namespace

std::optional<ParsedRequest> ReadRequest(const CalculationRequest& request,
                                         const ShowMessage& showMessage) {
  ParsedRequest parsed;

  const auto variables = WholeNumber(request.Nvariables);
  if (!variables || !IsVariableCountInRange(*variables)) {
    showMessage(messages::kVariablesRange);
    return std::nullopt;
  }
  parsed.variableCount = static_cast<int>(*variables);

  // Out of range counts as too few subjects.
  parsed.subjects1 = WholeNumber(request.Nsubjects1).value_or(0);
  parsed.subjects2 = WholeNumber(request.Nsubjects2).value_or(0);
  if (!ChiSquareComputable({parsed.subjects1, parsed.subjects2})) {
    showMessage(messages::kSubjectsTooFew);
  }

  parsed.cutoff = std::fabs(ParseNumber(request.sFld));
  if (!IsCutoffInRange(parsed.cutoff)) {
    showMessage(messages::kSalienceRange);
    return std::nullopt;
  }

  if (request.InputFld1.empty()) {
    showMessage(messages::kNoDataFactor1);
    return std::nullopt;
  }
  if (request.InputFld2.empty()) {
    showMessage(messages::kNoDataFactor2);
    return std::nullopt;
  }

  std::string_view pieces1[kMaxVariables];
  std::string_view pieces2[kMaxVariables];
  CutPieces(request.InputFld1, parsed.variableCount, pieces1);
  CutPieces(request.InputFld2, parsed.variableCount, pieces2);

  bool failed1 = false;
  bool failed2 = false;
  for (int k = 0; k < parsed.variableCount; ++k) {
    const double value1 = ParseNumber(pieces1[k]);
    const double value2 = ParseNumber(pieces2[k]);
    if (!failed1 && FailsAccuracy(pieces1[k], value1)) {
      failed1 = true;
      parsed.accuracyFailed = true;
      showMessage(messages::kAccuracyFactor1);
    }
    if (!failed2 && FailsAccuracy(pieces2[k], value2)) {
      failed2 = true;
      parsed.accuracyFailed = true;
      showMessage(messages::kAccuracyFactor2);
    }
    parsed.loadings1[static_cast<std::size_t>(k)] = value1;
    parsed.loadings2[static_cast<std::size_t>(k)] = value2;
  }
  return parsed;
}

}  // namespace tandelo
