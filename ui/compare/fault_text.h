// A reader's fault as the window shows it under what was read.
#pragma once

#include <QString>

#include "solutions/input_error.h"

namespace tandelo::ui {

// "Line 3, column 4: problem", or the problem alone when it has no one place.
QString FaultText(const solutions::InputError& error);

}  // namespace tandelo::ui
