#include "calculate.h"

#include "congruence.h"
#include "goodness_of_fit.h"
#include "number_text.h"
#include "salience.h"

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
  if (!parsed) return result;

  const CongruenceResult congruence = ComputeCongruence(*parsed, showMessage);
  const auto goodnessOfFit = ComputeGoodnessOfFit(*parsed);
  const SalienceResult salience = ComputeSalience(*parsed);

  result.rOutFld = congruence.text;
  if (goodnessOfFit) {
    result.ChiOutFld = goodnessOfFit->chiText;
    result.pOutFld = goodnessOfFit->pText;
  }
  result.sOutFld = salience.text;
  result.InputFld1 = ReadBackText(request.InputFld1, parsed->loadings1.data(), parsed->variableCount);
  result.InputFld2 = ReadBackText(request.InputFld2, parsed->loadings2.data(), parsed->variableCount);
  return result;
}

}  // namespace tandelo
