// The message an action is refused with, for tests that check the words a user reads.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "solutions/input_error.h"

namespace tandelo::data::testing_support {

// What `action` threw as solutions::InputError; a failure, and "", when it threw nothing.
template <typename Action>
std::string RefusalOf(Action action) {
  try {
    action();
  } catch (const solutions::InputError& error) {
    return error.what();
  }
  ADD_FAILURE() << "done without an error";
  return "";
}

}  // namespace tandelo::data::testing_support
