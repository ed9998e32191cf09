// Progress of the module's long work (a comparison, a factor analysis, a parallel analysis)
// to the page's worker, which passes it on to the progress bar with the stage's text.
#pragma once

#include "presentation/stage_texts.h"
#include "solutions/progress.h"

namespace tandelo::web {

// A callback that reports each step, with its stage's text for this kind of run, to the
// worker and never asks to stop: the page cancels by ending the worker.
solutions::ProgressCallback PageProgress(presentation::LongRun run);

}  // namespace tandelo::web
