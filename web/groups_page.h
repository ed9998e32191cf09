// Many groups compared with one target as the page asks (ReadGroupsPageRequest), kept by
// handle: what the page shows of it as JSON (the presentation layer's tables, the very ones
// the Compare Groups window shows), the files tandelo-calc groups writes of it, and one group
// set against the target for Compare Solutions.
#pragma once

#include <string>
#include <string_view>

namespace tandelo::web {

// {"ok": true, "handle", "summary", "target" (the target group's place, or null for the
// consensus), "factors", "groups", "variables": each table {"columns", "rows", "cells" (row by
// row: {"text", "tooltip", and for a congruence "background" ("#rrggbb") and "lightText"})}};
// or {"ok": false, "problem"} and, for a setting, its key in "field", for a group's label or
// subjects also the group's place in "group". A refused request leaves every comparison kept
// before as it was.
std::string CompareGroupsAsked(std::string_view request);

// An export by its name: "text", "csv", "json" (exactly what tandelo-calc groups writes with
// --format) or "svg" (the group × factor rc table as --picture-out draws it); empty for a
// handle not kept and a name no export has.
std::string GroupsExport(int handle, std::string_view name);

// Group g against the target as the Compare Solutions window gets it from Compare Groups:
// {"ok": true, "a": {"text", "source", "subjects"} (the target: its group's, or the consensus as
// a loading file), "b": {...} (the group), "settings": {"cutoff", "permutations", "seed"} as the
// groups were compared}, or {"ok": false, "problem"}.
std::string GroupAgainstTarget(int handle, int group);

void ReleaseGroups(int handle);

}  // namespace tandelo::web
