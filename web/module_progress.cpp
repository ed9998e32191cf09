#include "web/module_progress.h"

#include <emscripten/emscripten.h>

namespace tandelo::web {
namespace {

EM_JS(void, ReportProgress, (int stage, double done, double total), {
  if (Module.tandeloProgress) Module.tandeloProgress(stage, done, total);
});

}  // namespace

solutions::ProgressCallback PageProgress() {
  return [](const solutions::Progress& step) {
    ReportProgress(static_cast<int>(step.stage), static_cast<double>(step.done), static_cast<double>(step.total));
    return true;
  };
}

}  // namespace tandelo::web
