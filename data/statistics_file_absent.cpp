// The web page's build, which has no ReadStat: statistics packages' files are refused.
#include <span>
#include <string>
#include <utility>

#include "data/data_files.h"
#include "solutions/input_error.h"

namespace tandelo::data {

bool StatisticsFilesReadable() { return false; }

DataTable ReadStatisticsFile(std::span<const unsigned char> /*bytes*/, DataFileFormat /*format*/, std::string source) {
  throw solutions::InputError(std::move(source),
                              "SPSS, Stata and SAS files cannot be read here; save the data as a CSV file");
}

}  // namespace tandelo::data
