// The request layer's rows as JSON, for the page to make its fields and lists of.
#pragma once

#include <string>

namespace tandelo::web {

// {"compare", "groups", "efa", "parallel": rows, "tableFiles": [{"key", "label", "extension",
// "type"}] of each table for a paper, "statisticsFiles": whether SPSS, Stata and SAS files can
// be read (not in the page's build)}, each row {"key", "flag", "label", "default",
// "help", "kind" ("text", "choice" or "flag"), "choices" [{"key", "label", "help"}]}, in the
// rows' order.
std::string OptionTablesJson();

}  // namespace tandelo::web
