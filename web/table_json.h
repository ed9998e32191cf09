// A result table of the presentation layer as the page draws it: {"columns", "rows", "cells"
// (row by row: {"text", "tooltip", "words" (true: aligned left as words), and for a
// congruence "background" ("#rrggbb") and "lightText"})}.
#pragma once

#include "presentation/group_tables.h"
#include "web/json_text.h"

namespace tandelo::web {

Json TableJson(const presentation::GroupTable& table);

}  // namespace tandelo::web
