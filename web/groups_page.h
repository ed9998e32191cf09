// Many groups compared with one target as the page asks (ReadGroupsPageRequest): what the page
// shows of it as JSON (the presentation layer's tables, the very ones the Compare Groups window
// shows) and the files tandelo-calc groups writes of it, made at once, so that they stay the
// page's when a later run is cancelled.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tandelo::web {

struct GroupsAnswer {
  // {"ok": true, "summary", "target" (the target group's place, or null for the consensus),
  // "consensus" (null, or the consensus as a loading file: {"text", "source", "subjects"}),
  // "factors", "groups", "variables": each table {"columns", "rows", "cells" (row by row:
  // {"text", "tooltip", and for a congruence "background" ("#rrggbb") and "lightText"})}}; or
  // {"ok": false, "problem"} and, for a setting, its key in "field", for a group's label or
  // subjects also the group's place in "group"; "exportNames", the keys of `exports`.
  std::string view;
  // "text", "csv", "json" and the tables for a paper by their formats' keys (what tandelo-calc
  // groups writes with --format) and "svg" (the group × factor rc table as --picture-out draws
  // it); none after a fault.
  std::map<std::string, std::string, std::less<>> exports;
};

GroupsAnswer CompareGroupsAsked(std::string_view request);

}  // namespace tandelo::web
