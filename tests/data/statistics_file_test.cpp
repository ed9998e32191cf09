// SPSS, Stata and SAS files read through ReadStat against what R's haven read from the same
// files (files/make_files.R): every case and value label alike, user-missing SPSS codes
// missing; and files cut short or of another format refused with ReadStat's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "data/data_selection.h"
#include "tests/data/refusal.h"

namespace tandelo::data {
namespace {

using testing_support::RefusalOf;

// Opened in binary so that the bytes arrive unchanged. A file that does not open fails the test by
// name but does not stop it: the caller goes on with an empty vector.
std::vector<unsigned char> FileBytes(const std::string& name) {
  std::ifstream file(std::string(TANDELO_DATA_FILES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The name is passed along with the bytes, because it comes back as the table's source and begins
// every refusal.
DataTable FileTable(const std::string& name) { return ReadDataFile(FileBytes(name), name); }

// What haven read: the cases, and the labels as rows of (column, value, label).
DataTable HavenCases(const std::string& name) {
  // Held in a local because the reader is given a view into these bytes, which must stay alive
  // until it returns.
  const std::vector<unsigned char> bytes = FileBytes(name);
  return ReadDelimitedData({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, name);
}

// Keeps the CSV's row order, since the caller compares the labels with the table's index by index.
std::vector<ValueLabel> HavenLabels(const std::string& name, const std::string& column) {
  const std::vector<unsigned char> bytes = FileBytes(name);
  const std::string text(bytes.begin(), bytes.end());
  std::vector<ValueLabel> labels;
  // A header such as "column,value,label" has its line break at 18 and a size of 19, so 18 + 1
  // matches. Text with no line break gives npos, and npos + 1 wraps to 0, which matches just an
  // empty text.
  if (text.find('\n') + 1 == text.size()) return labels;  // the header alone
  const DataTable rows = ReadDelimitedData(text, name);
  for (std::size_t row = 0; row < rows.caseCount; ++row) {
    // Relies on the first and third columns having been read as text and the second as numbers;
    // otherwise the indexing by row would not fit.
    if (rows.columns[0].texts[row] == column) labels.push_back({rows.columns[1].values[row], rows.columns[2].texts[row]});
  }
  return labels;
}

// The ASSERTs here leave this function alone, so the caller still goes on to the labels and the
// next columns. The trace names the column in each failure.
void ExpectSameColumn(const DataColumn& read, const DataColumn& haven) {
  SCOPED_TRACE(read.name);
  EXPECT_EQ(read.name, haven.name);
  ASSERT_EQ(read.numeric, haven.numeric);
  EXPECT_EQ(read.texts, haven.texts);
  // Must come before the loop, which indexes both vectors by the same row.
  ASSERT_EQ(read.values.size(), haven.values.size());
  for (std::size_t row = 0; row < read.values.size(); ++row) {
    // NaN marks a missing case and never equals itself, so two cases that agree in being missing
    // need a check of their own.
    if (std::isnan(haven.values[row])) {
      EXPECT_TRUE(std::isnan(read.values[row])) << "case " << row + 1 << ": " << read.values[row];
    } else {
      // Exact equality, with no tolerance. Cases are reported from 1, so row 0 reads "case 1".
      EXPECT_EQ(read.values[row], haven.values[row]) << "case " << row + 1;
    }
  }
}

struct FileCase {
  const char* file;
  const char* haven;  // the CSVs' names without ".csv"
};

// GoogleTest finds this by argument type and prints the file name instead of the struct's raw
// bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.file; }

const FileCase kFiles[] = {
    {"survey.sav", "survey_sav"},  {"survey.zsav", "survey_zsav"},         {"survey.dta", "survey_dta"},
    {"survey.xpt", "survey_xpt"},  {"survey.sas7bdat", "survey_sas7bdat"},
};

class StatisticsFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(StatisticsFileTest, ReadsWhatHavenReads) {
  const FileCase& c = GetParam();
  const DataTable table = FileTable(c.file);
  const DataTable haven = HavenCases(std::string(c.haven) + ".csv");
  EXPECT_EQ(table.source, c.file);
  EXPECT_EQ(table.caseCount, haven.caseCount);
  // Stops the test when the counts differ, as the loop below indexes both tables by one column
  // number.
  ASSERT_EQ(table.columns.size(), haven.columns.size());
  for (std::size_t c2 = 0; c2 < table.columns.size(); ++c2) {
    ExpectSameColumn(table.columns[c2], haven.columns[c2]);
    // Looked up for every column, so a column without labels in the CSV must have none in the
    // table either.
    const std::vector<ValueLabel> labels = HavenLabels(std::string(c.haven) + "_labels.csv", table.columns[c2].name);
    ASSERT_EQ(table.columns[c2].valueLabels.size(), labels.size()) << table.columns[c2].name;
    for (std::size_t l = 0; l < labels.size(); ++l) {
      EXPECT_EQ(table.columns[c2].valueLabels[l].value, labels[l].value);
      EXPECT_EQ(table.columns[c2].valueLabels[l].label, labels[l].label);
    }
  }
}

TEST_P(StatisticsFileTest, RefusesTheFileCutShort) {
  const FileCase& c = GetParam();
  const std::vector<unsigned char> bytes = FileBytes(c.file);
  // Each file has to hold at least 100 bytes, or the cut below would run past its end.
  for (const std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{100}, bytes.size() / 2}) {
    SCOPED_TRACE(length);
    const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    const std::string message = RefusalOf([&] { ReadStatisticsFile(cut, DataFileFormatOf(c.file), c.file); });
    EXPECT_TRUE(message.starts_with(std::string(c.file) + ": ReadStat cannot read it: ")) << message;
    // Just the empty file has its whole message compared. The other lengths stop the reader at
    // places that differ by format, so for them the beginning is enough.
    if (length == 0) {
      EXPECT_EQ(message, std::string(c.file) +
                             ": ReadStat cannot read it: Unable to read from file (the file is cut short or damaged)");
    }
  }
}

// Test names may hold only letters, digits and underscores, hence "survey_sav" rather than the
// file name with its dot.
INSTANTIATE_TEST_SUITE_P(StatisticsFiles, StatisticsFileTest, testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.haven); });

TEST(StatisticsFiles, ThisBuildReadsThem) { EXPECT_TRUE(StatisticsFilesReadable()); }

TEST(StatisticsFiles, SpssGroupsTakeTheValueLabelsAndLeaveMissingCasesOut) {
  const DataTable table = FileTable("survey.sav");
  const std::vector<CaseGroup> groups = SplitIntoGroups(table, "region");
  // Guards groups[2] below. A label that no case carries makes no group, so the count can be
  // smaller than the number of labels.
  ASSERT_EQ(groups.size(), 3U);  // west labels no case
  EXPECT_EQ(groups[0].label, "north");
  // Case numbers count from 0 here, unlike in the failure texts above.
  EXPECT_EQ(groups[0].cases, (std::vector<std::size_t>{0, 3, 6, 9}));
  EXPECT_EQ(groups[2].label, "east");
  EXPECT_EQ(groups[2].cases, (std::vector<std::size_t>{2, 5, 8}));
  // The file must have this column, because what Find returns is dereferenced at once.
  const DataColumn& city = *table.Find("city");
  EXPECT_EQ(city.firstTextCase, 1U);
  EXPECT_EQ(city.firstTextPlace.line, 0);
}

// A count in a file's header made huge, where the count begins (after `marker` when there is
// one, else at `offset`), in the file's byte order.
struct HugeCountCase {
  const char* name;
  const char* file;
  std::string marker;
  // Read only when marker is empty.
  std::size_t offset;
  std::vector<unsigned char> count;
  const char* message;  // after "FILE: ReadStat cannot read it: "
};

void PrintTo(const HugeCountCase& c, std::ostream* out) { *out << c.name; }

// Lowest byte first, FF FF FF 7F is 2147483647, seven zeros and 40 are 2 to the 62nd, and FF FF is
// 65535. The three end in different messages, so each row carries its own.
const HugeCountCase kHugeCounts[] = {
    {"SpssCases", "survey.sav", "", 80, {0xFF, 0xFF, 0xFF, 0x7F}, "File did not contain the expected number of rows"},
    {"StataCases", "survey.dta", "<N>", 0, {0, 0, 0, 0, 0, 0, 0, 0x40},
     "Unable to read from file (the file is cut short or damaged)"},
    {"StataVariables", "survey.dta", "<K>", 0, {0xFF, 0xFF}, "Unable to allocate memory"},
};

class HugeCountTest : public testing::TestWithParam<HugeCountCase> {};

TEST_P(HugeCountTest, IsRefused) {
  const HugeCountCase& c = GetParam();
  // A copy in memory is altered; the file on disk stays as it is for the other tests.
  std::vector<unsigned char> bytes = FileBytes(c.file);
  std::size_t at = c.offset;
  if (!c.marker.empty()) {
    const auto found = std::search(bytes.begin(), bytes.end(), c.marker.begin(), c.marker.end());
    // Without the marker there would be no valid place to write to, so the test ends here.
    ASSERT_NE(found, bytes.end());
    // Steps over the marker: "<N>" found at 50 would put the count at 53.
    at = static_cast<std::size_t>(found - bytes.begin()) + c.marker.size();
  }
  // Overwrites in place, so the file keeps its length and just the count is wrong.
  std::copy(c.count.begin(), c.count.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  EXPECT_EQ(RefusalOf([&] { ReadDataFile(bytes, c.file); }),
            std::string(c.file) + ": ReadStat cannot read it: " + c.message);
}

INSTANTIATE_TEST_SUITE_P(StatisticsFiles, HugeCountTest, testing::ValuesIn(kHugeCounts),
                         [](const auto& info) { return std::string(info.param.name); });

struct WrongFormatCase {
  const char* name;
  const char* file;
  DataFileFormat readAs;
  const char* message;  // after "FILE: "
};

void PrintTo(const WrongFormatCase& c, std::ostream* out) { *out << c.name; }

// The last row is refused without the words "ReadStat cannot read it", which is why the messages
// here begin right after the file name.
const WrongFormatCase kWrongFormats[] = {
    {"StataAsSpss", "survey.dta", DataFileFormat::Spss,
     "ReadStat cannot read it: Invalid file, or file has unsupported features"},
    {"SpssAsStata", "survey.sav", DataFileFormat::Stata,
     "ReadStat cannot read it: This version of the file format is not supported"},
    {"StataAsSasData", "survey.dta", DataFileFormat::SasData,
     "ReadStat cannot read it: Invalid file, or file has unsupported features"},
    {"CsvAsSasTransport", "survey_sav.csv", DataFileFormat::SasTransport,
     "ReadStat cannot read it: Invalid file, or file has unsupported features"},
    {"SpssAsDelimited", "survey.sav", DataFileFormat::Delimited,
     "is delimited text, not a statistics package's file"},
};

class WrongFormatTest : public testing::TestWithParam<WrongFormatCase> {};

TEST_P(WrongFormatTest, IsRefusedInReadStatsWords) {
  const WrongFormatCase& c = GetParam();
  // Calls ReadStatisticsFile itself, since there the format is an argument and can contradict the
  // file's name.
  EXPECT_EQ(RefusalOf([&] { ReadStatisticsFile(FileBytes(c.file), c.readAs, c.file); }),
            std::string(c.file) + ": " + c.message);
}

INSTANTIATE_TEST_SUITE_P(StatisticsFiles, WrongFormatTest, testing::ValuesIn(kWrongFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo::data
