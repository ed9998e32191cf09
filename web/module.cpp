// What the web page's WebAssembly module offers its JavaScript: plain C functions, so that the
// page needs neither embind nor eval. Texts go in as (pointer, byte count) pairs of UTF-8 the
// caller allocated with malloc; a text comes back as a pointer to the module's last answer,
// whose length tandelo_answer_size gives, valid until the next call.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/calculation_request.h"
#include "help/help_text_utf8.h"
#include "reports/single_pair_report.h"
#include "web/module_texts.h"

namespace tandelo::web {
namespace {
std::string answer;
}  // namespace

const char* Answer(std::string text) {
  answer = std::move(text);
  return answer.data();
}

}  // namespace tandelo::web

using tandelo::web::Answer;
using tandelo::web::Text;

extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t tandelo_answer_size() { return tandelo::web::answer.size(); }

// The main window's Calculate on its six field texts: exactly what `tandelo-calc --json`
// prints for them, final line break included.
EMSCRIPTEN_KEEPALIVE const char* tandelo_calculate(const char* variables, std::size_t variablesSize,
                                                   const char* subjects1, std::size_t subjects1Size,
                                                   const char* subjects2, std::size_t subjects2Size,
                                                   const char* salience, std::size_t salienceSize,
                                                   const char* factor1, std::size_t factor1Size,
                                                   const char* factor2, std::size_t factor2Size) {
  const tandelo::CalculationRequest request{
      .Nvariables = Text(variables, variablesSize),
      .Nsubjects1 = Text(subjects1, subjects1Size),
      .Nsubjects2 = Text(subjects2, subjects2Size),
      .sFld = Text(salience, salienceSize),
      .InputFld1 = Text(factor1, factor1Size),
      .InputFld2 = Text(factor2, factor2Size),
  };
  return Answer(tandelo::reports::JsonReport(tandelo::reports::RunCalculation(request)) + '\n');
}

// The help text the Description window shows.
EMSCRIPTEN_KEEPALIVE const char* tandelo_help_text() { return Answer(std::string(tandelo::HelpTextUtf8())); }

}  // extern "C"
