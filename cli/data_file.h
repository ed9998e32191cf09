// Raw data read from a file or standard input: delimited text, or an SPSS, Stata or SAS file
// by its extension.
#pragma once

#include <string>

#include "data/data_table.h"
#include "factoring/data_analyses.h"
#include "requests/data_analysis.h"

namespace tandelo::cli {

// Throws UsageError when the file cannot be read, solutions::InputError for a fault in it.
data::DataTable ReadDataTable(const std::string& path);

// What the request says to take of the data.
factoring::DataChoice ChoiceOf(const requests::DataAnalysisRequest& request);

}  // namespace tandelo::cli
