// What must hold of every table the data readers give, and of the variables and groups
// chosen from it; shared by the delimited-text and statistics-file fuzz targets.
#pragma once

#include <string_view>

#include "data/data_table.h"
#include "solutions/input_error.h"

namespace tandelo::fuzz {

// Names all different and none empty, every column as long as the cases, numbers where
// numeric and texts where not, a text column's first text where it says.
void CheckTable(const data::DataTable& table);

// An error told for the user: naming `source`, with a place inside `text` (empty: a file,
// which has no places).
void CheckError(const solutions::InputError& error, std::string_view source, std::string_view text);

// The variables `spec` takes with the column `groupColumn` set aside, and the groups that
// column forms: each an error for the user, or what the list and the values promise.
void CheckSelections(const data::DataTable& table, std::string_view spec, std::string_view groupColumn);

}  // namespace tandelo::fuzz
