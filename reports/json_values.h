// What the JSON reports share: numbers as JSON has them, matrices as lists of rows, what was
// read from a file, and the writing of one object a member at a time. For the reports' own
// sources only: the JSON library stays out of the reports' public headers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "reports/output_buffer.h"
#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"

namespace tandelo::reports {

// Keys in the order written, not sorted.
using Json = nlohmann::ordered_json;

// Bytes that are not valid UTF-8 become U+FFFD, so the output stays valid JSON whatever the
// files held.
std::string Dump(const Json& value);

// JSON has no infinities or NaN: such a value, or none, is null.
Json Number(double value);
Json Number(const std::optional<double>& value);

// A matrix of `rows` × `columns` stored column by column, written row by row.
Json ByRows(const std::vector<double>& values, std::size_t rows, std::size_t columns);

// Factor correlations as a list of rows, in the order of their factors; null when absent.
Json CorrelationRows(const std::optional<solutions::FactorCorrelations>& phi);

// What was read from one file: its layout, what was read as 0, dropped or ignored, and the
// loadings beyond -1 to 1.
Json Reading(const solutions::LoadingMatrix& matrix);

// The members of a report's one object, written as they are made, each on a line of its
// own: the pairs of a comparison alone may run to hundreds of thousands of objects.
class ObjectWriter {
 public:
  explicit ObjectWriter(OutputBuffer& out) : out_(out) { out_ << '{'; }

  void Member(const std::string& key, const Json& value) {
    Key(key);
    out_ << Dump(value);
  }
  void BeginArray(const std::string& key) {
    Key(key);
    out_ << '[';
    firstElement_ = true;
  }
  void Element(const Json& value) {
    out_ << (firstElement_ ? "\n" : ",\n") << Dump(value);
    firstElement_ = false;
  }
  void EndArray() { out_ << ']'; }
  void End() { out_ << "}\n"; }

 private:
  void Key(const std::string& key) {
    if (!firstMember_) out_ << ",\n";
    out_ << Dump(Json(key)) << ':';
    firstMember_ = false;
  }

  OutputBuffer& out_;
  bool firstMember_ = true;
  bool firstElement_ = true;
};

}  // namespace tandelo::reports
