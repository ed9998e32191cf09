// The bootstrap of a comparison of a data file's groups as the page asks for it: two groups
// as tandelo-calc compare --data compares them, or every group against one target as
// tandelo-calc groups --data does, each with --bootstrap B. What the page shows as JSON, and
// every file those commands write for the same file and options.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace tandelo::web {

struct BootstrapAnswer {
  // {"ok": true, "groups" (the data's groups compared), "bootstrap" (BootstrapViewJson, or null
  // for no replicates), "exportNames": the keys of `exports`}, or {"ok": false, "problem"} with
  // the setting's key in "field" when a setting is at fault.
  std::string view;
  // "text", "csv", "json", the tables for a paper by their formats' keys, "rows" (what
  // --bootstrap-rows writes) and of two groups "rotated" (--rotated-out); none after a fault.
  std::map<std::string, std::string, std::less<>> exports;
};

// The request: {"source": the file's name, "every": true for every group against one target
// (false or left out: two groups, B toward A), "settings": {key: text}}, the keys those of the
// data rows (factors, method, factorRotation, variables, groupBy, groups, missing, n), the
// bootstrap rows and the compare (two groups) or groups (every group) rows.
BootstrapAnswer BootstrapDataFile(std::span<const unsigned char> bytes, std::string_view request);

}  // namespace tandelo::web
