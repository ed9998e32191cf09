// Feeds arbitrary text to the reader of raw data in delimited text, then chooses variables and
// groups from what it read: an error in words for the user at a place inside the text, or a
// table, variables and groups that keep their promises.
// Input layout: the first byte is the separator that cuts the rest into three texts: the
// data, the list of variables, and the name of the grouping column.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/data_files.h"
#include "fuzz/data_checks.h"
#include "fuzz/input_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  const auto texts = tandelo::fuzz::CutAt(input.substr(1), input.front(), 3);
  try {
    const tandelo::data::DataTable table = tandelo::data::ReadDelimitedData(texts[0], "data.csv");
    tandelo::fuzz::CheckTable(table);
    tandelo::fuzz::CheckSelections(table, texts[1], texts[2]);
  } catch (const tandelo::solutions::InputError& error) {
    tandelo::fuzz::CheckError(error, "data.csv", texts[0]);
  }
  return 0;
}
