// Feeds arbitrary bytes to ReadStat as an SPSS, Stata or SAS file, then chooses variables and
// groups from what it read: files cut short, of the wrong format or with huge counts in their
// headers refused in words for the user, or a table, variables and groups that keep their
// promises.
// Input layout: the first byte picks the format (its value modulo 5: .sav, .zsav, .dta,
// .sas7bdat, .xpt); the rest is the file. The variables are every numeric column, the groups
// those of the first column.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/data_files.h"
#include "fuzz/data_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandelo::data::DataFileFormat;
  if (size == 0) return 0;
  constexpr std::array kFormats = {DataFileFormat::Spss, DataFileFormat::SpssCompressed, DataFileFormat::Stata,
                                   DataFileFormat::SasData, DataFileFormat::SasTransport};
  const DataFileFormat format = kFormats[data[0] % kFormats.size()];
  const std::span<const unsigned char> bytes(data + 1, size - 1);
  try {
    const tandelo::data::DataTable table = tandelo::data::ReadStatisticsFile(bytes, format, "data");
    tandelo::fuzz::CheckTable(table);
    tandelo::fuzz::CheckSelections(table, "", table.columns.front().name);
  } catch (const tandelo::solutions::InputError& error) {
    tandelo::fuzz::CheckError(error, "data", {});
  }
  return 0;
}
