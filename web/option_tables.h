// The request layer's rows as JSON, for the page to make its fields and lists of.
#pragma once

#include <string>

namespace tandelo::web {

// {"compare": rows, "groups": rows}, each row {"key", "flag", "label", "default", "help",
// "kind" ("text", "choice" or "flag"), "choices" [{"key", "label", "help"}]}, in the rows' order.
std::string OptionTablesJson();

}  // namespace tandelo::web
