// SPSS, Stata and SAS files through ReadStat, read from their bytes in memory: ReadStat's
// input handlers are pointed at the bytes, so no file is opened or written.
#include <readstat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "solutions/cell_number.h"
#include "solutions/input_error.h"

namespace tandelo::data {

namespace {

using solutions::InputError;
using solutions::Quoted;

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// The bytes as ReadStat's file: a position that seeks and reads move.
struct ByteFile {
  std::span<const unsigned char> bytes;
  readstat_off_t position = 0;
};

int OpenBytes(const char* /*path*/, void* /*file*/) { return 0; }

int CloseBytes(void* /*file*/) { return 0; }

readstat_off_t SeekBytes(readstat_off_t offset, readstat_io_flags_t whence, void* context) {
  auto& file = *static_cast<ByteFile*>(context);
  const auto size = static_cast<readstat_off_t>(file.bytes.size());
  readstat_off_t base = 0;
  if (whence == READSTAT_SEEK_CUR) base = file.position;
  if (whence == READSTAT_SEEK_END) base = size;
  // Past either end is an error, as a seek before the start is for a file.
  if (offset < -base || offset > size - base) return -1;
  file.position = base + offset;
  return file.position;
}

ssize_t ReadBytes(void* into, size_t count, void* context) {
  auto& file = *static_cast<ByteFile*>(context);
  const auto left = static_cast<std::size_t>(static_cast<readstat_off_t>(file.bytes.size()) - file.position);
  const std::size_t read = std::min(count, left);
  std::copy_n(file.bytes.begin() + file.position, read, static_cast<unsigned char*>(into));
  file.position += static_cast<readstat_off_t>(read);
  return static_cast<ssize_t>(read);
}

readstat_error_t UpdateProgress(long /*size*/, readstat_progress_handler /*progress*/, void* /*reading*/,
                                void* /*file*/) {
  return READSTAT_OK;
}

// What the handlers gather as ReadStat reads the file.
struct Reading {
  DataFileFormat format = DataFileFormat::Spss;
  int formatVersion = 0;
  std::vector<DataColumn> columns;
  std::vector<std::string> labelSetOfColumn;  // the name of each column's label set, or ""
  std::map<std::string, std::vector<ValueLabel>> labelSets;
  std::size_t caseCount = 0;
  std::string problem;          // why a handler stopped the reading, when one did
  std::string readStatMessage;  // the last message ReadStat gave with its error
};

int Stop(Reading& reading, std::string problem) {
  reading.problem = std::move(problem);
  return READSTAT_HANDLER_ABORT;
}

int OnMetadata(readstat_metadata_t* metadata, void* context) {
  static_cast<Reading*>(context)->formatVersion = readstat_get_file_format_version(metadata);
  return READSTAT_HANDLER_OK;
}

// A label set's name. Stata keeps it in a field of fixed width (by the file's version), which
// ReadStat hands on as it stands: without a terminating zero when the name fills the field.
std::string LabelSetName(const char* name, const Reading& reading) {
  if (name == nullptr) return "";
  if (reading.format != DataFileFormat::Stata) return name;
  const std::size_t width = reading.formatVersion < 110 ? 9 : reading.formatVersion < 118 ? 33 : 129;
  return {name, std::find(name, name + width, '\0')};
}

int OnVariable(int index, readstat_variable_t* variable, const char* labelSet, void* context) {
  auto& reading = *static_cast<Reading*>(context);
  if (index < 0 || static_cast<std::size_t>(index) != reading.columns.size()) {
    return Stop(reading, "its variables are not numbered in order");
  }
  DataColumn& column = reading.columns.emplace_back();
  const char* name = readstat_variable_get_name(variable);
  column.name = name != nullptr ? name : "";
  column.numeric = readstat_variable_get_type_class(variable) == READSTAT_TYPE_CLASS_NUMERIC;
  reading.labelSetOfColumn.push_back(LabelSetName(labelSet, reading));
  return READSTAT_HANDLER_OK;
}

int OnValue(int caseIndex, readstat_variable_t* variable, readstat_value_t value, void* context) {
  auto& reading = *static_cast<Reading*>(context);
  const int index = readstat_variable_get_index(variable);
  if (index < 0 || static_cast<std::size_t>(index) >= reading.columns.size() || caseIndex < 0) {
    return Stop(reading, "it holds a value of no variable it declares");
  }
  DataColumn& column = reading.columns[static_cast<std::size_t>(index)];
  const auto row = static_cast<std::size_t>(caseIndex);
  const std::size_t filled = column.numeric ? column.values.size() : column.texts.size();
  // Values come case by case, each case after those before it; a case a column skipped is
  // missing in it.
  if (row < filled) return Stop(reading, "it gives a variable two values in one case");
  if (row > reading.caseCount) return Stop(reading, "its cases come out of order");
  const bool missing = readstat_value_is_missing(value, variable) != 0;
  const bool ofItsType = readstat_value_type_class(value) == readstat_variable_get_type_class(variable);
  if (column.numeric) {
    column.values.resize(row, kMissing);
    column.values.push_back(missing || !ofItsType ? kMissing : readstat_double_value(value));
  } else {
    column.texts.resize(row);
    const char* text = missing || !ofItsType ? nullptr : readstat_string_value(value);
    column.texts.emplace_back(text != nullptr ? text : "");
  }
  reading.caseCount = std::max(reading.caseCount, row + 1);
  return READSTAT_HANDLER_OK;
}

// Labels of numbers only: a text column's labels and those of Stata's and SAS's lettered
// missing values label nothing a case can be grouped by.
int OnValueLabel(const char* labelSet, readstat_value_t value, const char* label, void* context) {
  auto& reading = *static_cast<Reading*>(context);
  if (labelSet == nullptr || readstat_value_type_class(value) != READSTAT_TYPE_CLASS_NUMERIC ||
      readstat_value_is_system_missing(value) != 0 || readstat_value_is_tagged_missing(value) != 0) {
    return READSTAT_HANDLER_OK;
  }
  reading.labelSets[LabelSetName(labelSet, reading)].push_back(
      {readstat_double_value(value), label != nullptr ? label : ""});
  return READSTAT_HANDLER_OK;
}

void OnError(const char* message, void* context) {
  if (message != nullptr) static_cast<Reading*>(context)->readStatMessage = message;
}

// A message of ReadStat's fit for one line: it may quote bytes of the file.
std::string Printable(std::string_view message) {
  constexpr std::size_t kLongest = 160;
  std::string printable;
  for (const char c : message.substr(0, kLongest)) printable += c >= ' ' && c <= '~' ? c : ' ';
  while (!printable.empty() && printable.back() == ' ') printable.pop_back();
  if (message.size() > kLongest) printable += "...";
  return printable;
}

std::string ReadStatProblem(readstat_error_t error, const Reading& reading) {
  const char* message = readstat_error_message(error);
  std::string problem = "ReadStat cannot read it: ";
  problem += message != nullptr ? message : "error " + std::to_string(static_cast<int>(error));
  // Reading from memory fails only past the end of the bytes: a file cut short, or an offset
  // in it that points past its end.
  if (error == READSTAT_ERROR_READ || error == READSTAT_ERROR_SEEK) return problem + " (the file is cut short or damaged)";
  // ReadStat's own words, where they say more than its message.
  const std::string detail = Printable(reading.readStatMessage);
  if (!detail.empty() && (message == nullptr || detail.find(message) == std::string::npos)) {
    problem += " (" + detail + ")";
  }
  return problem;
}

using ParseFunction = readstat_error_t (*)(readstat_parser_t*, const char*, void*);

ParseFunction ParserOf(DataFileFormat format) {
  switch (format) {
    case DataFileFormat::Spss:
    case DataFileFormat::SpssCompressed:
      return readstat_parse_sav;
    case DataFileFormat::Stata:
      return readstat_parse_dta;
    case DataFileFormat::SasData:
      return readstat_parse_sas7bdat;
    case DataFileFormat::SasTransport:
      return readstat_parse_xport;
    case DataFileFormat::Delimited:
      break;
  }
  return nullptr;
}

void Parse(std::span<const unsigned char> bytes, DataFileFormat format, const std::string& source,
           Reading& reading) {
  const ParseFunction parse = ParserOf(format);
  if (parse == nullptr) throw InputError(source, "is delimited text, not a statistics package's file");
  const std::unique_ptr<readstat_parser_t, decltype(&readstat_parser_free)> parser(readstat_parser_init(),
                                                                                   &readstat_parser_free);
  if (!parser) throw InputError(source, "ReadStat cannot start: too little memory");
  ByteFile file{bytes};
  readstat_set_open_handler(parser.get(), OpenBytes);
  readstat_set_close_handler(parser.get(), CloseBytes);
  readstat_set_seek_handler(parser.get(), SeekBytes);
  readstat_set_read_handler(parser.get(), ReadBytes);
  readstat_set_update_handler(parser.get(), UpdateProgress);
  readstat_set_io_ctx(parser.get(), &file);
  readstat_set_metadata_handler(parser.get(), OnMetadata);
  readstat_set_variable_handler(parser.get(), OnVariable);
  readstat_set_value_handler(parser.get(), OnValue);
  readstat_set_value_label_handler(parser.get(), OnValueLabel);
  readstat_set_error_handler(parser.get(), OnError);
  const readstat_error_t error = parse(parser.get(), source.c_str(), &reading);
  if (!reading.problem.empty()) throw InputError(source, reading.problem);
  if (error != READSTAT_OK) throw InputError(source, ReadStatProblem(error, reading));
}

void RequireNamesAllDifferent(const std::vector<DataColumn>& columns, const std::string& source) {
  std::unordered_set<std::string_view> seen;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].name.empty()) throw InputError(source, "variable " + std::to_string(c + 1) + " has no name");
    if (!seen.insert(columns[c].name).second) {
      throw InputError(source, "two variables are named " + Quoted(columns[c].name));
    }
  }
}

}  // namespace

bool StatisticsFilesReadable() { return true; }

DataTable ReadStatisticsFile(std::span<const unsigned char> bytes, DataFileFormat format, std::string source) {
  Reading reading;
  reading.format = format;
  Parse(bytes, format, source, reading);
  if (reading.columns.empty()) throw InputError(source, "holds no variables");
  if (reading.caseCount == 0) throw InputError(source, "holds no cases");
  RequireNamesAllDifferent(reading.columns, source);

  DataTable table;
  table.source = std::move(source);
  table.caseCount = reading.caseCount;
  for (std::size_t c = 0; c < reading.columns.size(); ++c) {
    DataColumn& column = reading.columns[c];
    // Cases past a column's last value are missing in it.
    if (column.numeric) {
      column.values.resize(table.caseCount, kMissing);
      const std::string& labelSet = reading.labelSetOfColumn[c];
      const auto labels = reading.labelSets.find(labelSet);
      if (!labelSet.empty() && labels != reading.labelSets.end()) column.valueLabels = labels->second;
    } else {
      column.texts.resize(table.caseCount);
      const auto firstText = std::find_if(column.texts.begin(), column.texts.end(), [](const std::string& text) {
        return !text.empty() && !solutions::ReadCellNumber(text, false);
      });
      if (firstText != column.texts.end()) column.firstTextCase = static_cast<std::size_t>(firstText - column.texts.begin()) + 1;
    }
  }
  table.columns = std::move(reading.columns);
  return table;
}

}  // namespace tandelo::data
