/*
 * Turns one request into the texts of the output fields. ReadRequest checks and parses first; the
 * two loading columns are then prepared under one cutoff, IndicesOf compares them, and each index
 * is formatted into its field. Messages go out through showMessage along the way, ahead of the
 * returned result.
 */
#include "engine/calculate.h"

#include <span>

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/messages.h"
#include "engine/number_text.h"
#include "engine/pair_indices.h"
#include "engine/salience.h"

namespace tandelo {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
// Room for one loading's plain text and its line break, in the common case.
constexpr std::size_t kTypicalLineLength = 24;
}  // namespace

std::string ReadBackText(std::string_view columnText, const double* loadings, int count) {
  std::string text;
  text.reserve(columnText.size() + 2 * kLineBreak.size() + kReadBackHeading.size() +
               kLineBreak.size() + static_cast<std::size_t>(count) * kTypicalLineLength);
  text.append(columnText);
  text.append(kLineBreak).append(kLineBreak);
  text.append(kReadBackHeading).append(kLineBreak);
  for (int k = 0; k < count; ++k) {
    text.append(GeneralText(loadings[k])).append(kLineBreak);
  }
  return text;
}

CalculationResult Calculate(const CalculationRequest& request, const ShowMessage& showMessage) {
  CalculationResult result;
  const auto parsed = ReadRequest(request, showMessage);
  // Every member is still nullopt here, so a stopped calculation leaves all the fields as they
  // were.
  if (!parsed) return result;

  const auto count = static_cast<std::size_t>(parsed->variableCount);
  const PreparedColumns column1(std::span(parsed->loadings1).first(count), count, parsed->cutoff);
  const PreparedColumns column2(std::span(parsed->loadings2).first(count), count, parsed->cutoff);
  if (column1.SquareSum(0) == 0.0) showMessage(messages::kAllZeroFactor1);
  if (column2.SquareSum(0) == 0.0) showMessage(messages::kAllZeroFactor2);
  const PairIndices indices = IndicesOf(column1, 0, column2, 0, {parsed->subjects1, parsed->subjects2});

  // A loading such as 1.2 fails the accuracy check without ending the calculation: this field
  // shows the error text, while the other indices still use the value as parsed.
  result.rOutFld = parsed->accuracyFailed ? std::string(kAccuracyErrorText) : CongruenceText(indices.rc);
  // Without a fit both fields stay nullopt and so keep their earlier text.
  if (indices.fit) {
    result.ChiOutFld = ChiSquareText(indices.fit->chiSquare);
    result.pOutFld = std::string(indices.fit->pText);
  }
  result.sOutFld = SalienceText(indices.s);
  result.InputFld1 = ReadBackText(request.InputFld1, parsed->loadings1.data(), parsed->variableCount);
  result.InputFld2 = ReadBackText(request.InputFld2, parsed->loadings2.data(), parsed->variableCount);
  return result;
}

}  // namespace tandelo
