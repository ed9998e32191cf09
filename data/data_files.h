// Reading raw data from the files researchers keep it in: delimited text (comma, semicolon or
// tab separated, with a header row of names) and, through ReadStat, SPSS (.sav, .zsav), Stata
// (.dta) and SAS (.sas7bdat, .xpt) files. Every reader takes the file's bytes, so that the
// command line, the windows, the page and the fuzzers read alike.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/data_table.h"

namespace tandelo::data {

enum class DataFileFormat { Delimited, Spss, SpssCompressed, Stata, SasData, SasTransport };

// The format a file's name says (its extension, in any case): .sav, .zsav, .dta, .sas7bdat,
// .xpt; anything else is read as delimited text.
DataFileFormat DataFileFormatOf(std::string_view fileName);

// Whether this build reads the statistics packages' files (not the page's, which has no
// ReadStat).
bool StatisticsFilesReadable();

// Delimited text with a header row of column names, then one row per case. Cells are separated
// as loading matrices are (comma, semicolon or tab, whichever the header row uses most; a
// decimal comma with semicolons or tabs); quoted cells follow RFC 4180; a byte-order mark,
// CR LF and blank lines are fine. An empty cell, NA and '.' are missing, and so are the last
// cells of a row shorter than the header. A column whose cells are not all numbers or missing
// is a text column. Throws solutions::InputError naming `source`, with the line and column,
// for a row with more cells than the header, a header cell without a name, names given twice,
// or no row of data.
DataTable ReadDelimitedData(std::string_view text, std::string source);

// A statistics package's file, from its bytes, which ReadStat reads in memory. Numeric
// columns only are numbers; string columns are text columns. Throws solutions::InputError
// naming `source` for a file that is cut short, is not of the format, or that ReadStat
// refuses (with its words); for one without variables or cases, or with a variable unnamed
// or named twice; or when this build reads no such files.
DataTable ReadStatisticsFile(std::span<const unsigned char> bytes, DataFileFormat format, std::string source);

// Either reader, by the format `fileName` says; `fileName` is the source in messages.
DataTable ReadDataFile(std::span<const unsigned char> bytes, const std::string& fileName);

}  // namespace tandelo::data
