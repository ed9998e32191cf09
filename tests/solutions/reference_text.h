// Files R wrote for the tests, read as the tests need them: a whole file of a data folder,
// and the value of a key in one of R's summaries ("key value" lines).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tandelo::solutions::testing_support {

inline std::string ReadDataFile(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The rest of the line "key ..." (empty for a line "key" alone); a failure when there is none.
inline std::string SummaryValue(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(key + " ")) return line.substr(key.size() + 1);
    if (line == key) return "";
  }
  ADD_FAILURE() << "no " << key;
  return "";
}

inline double SummaryNumber(const std::string& text, const std::string& key) {
  const std::string value = SummaryValue(text, key);
  return value.empty() ? 0.0 : std::stod(value);
}

}  // namespace tandelo::solutions::testing_support
