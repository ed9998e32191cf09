// Feeds arbitrary bytes to Calculate as the six entry texts and checks every message and
// result text. Input layout: the first byte is the separator, the rest is cut at it into
// Nvariables, Nsubjects1, Nsubjects2, sFld, InputFld1 and InputFld2 (missing ones stay
// empty; the last takes everything after the fifth separator). Choosing the separator
// per input lets any byte appear inside any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/input_texts.h"
#include "fuzz/result_checks.h"

namespace {

tandelo::CalculationRequest RequestFrom(std::string_view input) {
  tandelo::CalculationRequest request;
  if (input.empty()) return request;
  std::string* fields[] = {&request.Nvariables, &request.Nsubjects1, &request.Nsubjects2,
                           &request.sFld,       &request.InputFld1,  &request.InputFld2};
  const auto texts = tandelo::fuzz::CutAt(input.substr(1), input.front(), std::size(fields));
  for (std::size_t i = 0; i < std::size(fields); ++i) fields[i]->assign(texts[i]);
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tandelo::CalculationRequest request =
      RequestFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string_view> shown;
  const tandelo::ShowMessage showMessage = [&shown](std::string_view text) {
    tandelo::fuzz::Require(tandelo::fuzz::IsEngineMessage(text));
    shown.push_back(text);
  };
  const tandelo::CalculationResult result = tandelo::Calculate(request, showMessage);
  tandelo::fuzz::CheckResult(request, shown, result);
  return 0;
}
