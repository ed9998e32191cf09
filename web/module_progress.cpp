#include "web/module_progress.h"

#include <emscripten/emscripten.h>

#include <string_view>

namespace tandelo::web {
namespace {

// The stage's text comes as UTF-8 bytes in the module's memory, read before this returns.
EM_JS(void, ReportProgress, (int stage, double done, double total, const char* text, int textSize), {
  if (Module.tandeloProgress) {
    Module.tandeloProgress(stage, done, total, new TextDecoder().decode(HEAPU8.subarray(text, text + textSize)));
  }
});

}  // namespace

solutions::ProgressCallback PageProgress(presentation::LongRun run) {
  return [run](const solutions::Progress& step) {
    const std::string_view text = presentation::StageText(step.stage, run);
    ReportProgress(static_cast<int>(step.stage), static_cast<double>(step.done), static_cast<double>(step.total),
                   text.data(), static_cast<int>(text.size()));
    return true;
  };
}

}  // namespace tandelo::web
