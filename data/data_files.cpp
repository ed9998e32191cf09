// The format of a data file by its name, and the reader for it.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "data/data_files.h"

namespace tandelo::data {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lowers the case of `text` alone, so `ending` must be given in lower case; an ending in capitals
// would not match.
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  text.remove_prefix(text.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (AsciiLower(text[i]) != ending[i]) return false;
  }
  return true;
}

}  // namespace

DataFileFormat DataFileFormatOf(std::string_view fileName) {
  constexpr std::array<std::pair<std::string_view, DataFileFormat>, 5> kExtensions = {{
      {".sav", DataFileFormat::Spss},
      {".zsav", DataFileFormat::SpssCompressed},
      {".dta", DataFileFormat::Stata},
      {".sas7bdat", DataFileFormat::SasData},
      {".xpt", DataFileFormat::SasTransport},
  }};
  // The order of the entries does not matter, because the dot is part of each ending: "x.zsav"
  // ends in "zsav", not ".sav". "DATA.SAV" matches the first entry.
  for (const auto& [extension, format] : kExtensions) {
    if (EndsWithIgnoringCase(fileName, extension)) return format;
  }
  return DataFileFormat::Delimited;
}

DataTable ReadDataFile(std::span<const unsigned char> bytes, const std::string& fileName) {
  const DataFileFormat format = DataFileFormatOf(fileName);
  if (format != DataFileFormat::Delimited) return ReadStatisticsFile(bytes, format, fileName);
  // A view of the caller's bytes, not a copy, so they must stay alive while the text is being
  // read.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return ReadDelimitedData(text, fileName);
}

}  // namespace tandelo::data
