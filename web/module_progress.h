// Progress of the module's long work (a comparison, a factor analysis, a parallel analysis)
// to the page's worker, which passes it on to the progress bar.
#pragma once

#include "solutions/progress.h"

namespace tandelo::web {

// A callback that reports each step to the worker and never asks to stop: the page cancels by
// ending the worker.
solutions::ProgressCallback PageProgress();

}  // namespace tandelo::web
