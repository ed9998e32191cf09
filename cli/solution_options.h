// What the commands that read whole solutions share: a word on standard error about what was
// read from a file.
#pragma once

#include "solutions/loading_matrix.h"

namespace tandelo::cli {

// What was read from a file, on standard error, when it was more than a plain table.
void TellReading(const solutions::LoadingMatrix& matrix);

}  // namespace tandelo::cli
