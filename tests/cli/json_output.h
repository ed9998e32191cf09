// Standard output of a run read as JSON; a test fails, showing the output, when it is not.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/calc_runner.h"

namespace tandelo::test {

inline nlohmann::json ParseJson(const CalcRun& run) {
  try {
    return nlohmann::json::parse(run.standardOutput);
  } catch (const nlohmann::json::parse_error& error) {
    ADD_FAILURE() << "not JSON: " << error.what() << "\n" << run.standardOutput;
    return nlohmann::json::object();
  }
}

}  // namespace tandelo::test
