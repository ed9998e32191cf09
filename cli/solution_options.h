// What the commands that read whole solutions share: the salience option read as the window
// reads it, and a word on standard error about what was read from a file.
#pragma once

#include <string>

#include "solutions/loading_matrix.h"

namespace tandelo::cli {

// The cut-off --salience gives, as an absolute value (a decimal comma read too). Throws
// UsageError when it is not a number or lies outside 0 to .9999.
double SalienceCutoff(const std::string& text);

// What was read from a file, on standard error, when it was more than a plain table.
void TellReading(const solutions::LoadingMatrix& matrix);

}  // namespace tandelo::cli
