/*
 * Finds a column by exact name with a linear scan; Find turns IndexOf's position into a pointer
 * into `columns`, valid only until that vector reallocates.
 */
#include "data/data_table.h"

namespace tandelo::data {

std::optional<std::size_t> DataTable::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return i;
  }
  return std::nullopt;
}

const DataColumn* DataTable::Find(const std::string& name) const {
  const auto index = IndexOf(name);
  return index ? &columns[*index] : nullptr;
}

}  // namespace tandelo::data
