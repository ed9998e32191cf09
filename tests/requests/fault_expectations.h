// What every refused request must show: the field blamed, the problem, and one line that
// begins with the name the front end gives the field.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "requests/option_table.h"

namespace tandelo::requests {

// The field a table of cases expects a request to be refused on, and why.
struct Refused {
  const char* key;
  FieldProblem problem;
};

template <typename Request>
void ExpectFault(const RequestFault& fault, std::span<const OptionRow<Request>> rows, std::string_view key,
                 FieldProblem problem, Naming naming) {
  EXPECT_EQ(fault.key, key) << fault.message;
  EXPECT_EQ(fault.problem, problem) << fault.message;
  const OptionRow<Request>* row = FindRow(rows, key);
  ASSERT_NE(row, nullptr) << key;
  EXPECT_TRUE(fault.message.starts_with(std::string(row->NameIn(naming)) + ": ")) << fault.message;
  EXPECT_EQ(fault.message.find('\n'), std::string::npos) << fault.message;
}

}  // namespace tandelo::requests
