// The reference figures R wrote for the solutions tests, read as the tests need them: a whole
// file of one of the data folders (and, from reference_text.h, the value of a key in R's
// summary of a rotation).
#pragma once

#include <string>

#include "tests/solutions/reference_text.h"

namespace tandelo::solutions::testing_support {

// A file of the unrotated solutions and their rotations by every criterion (data/rotation).
inline std::string RotationDataFile(const std::string& name) { return ReadDataFile(TANDELO_ROTATION_DATA, name); }

// A file of the oblique pairs and their rotations toward a target (data/oblique).
inline std::string ObliqueDataFile(const std::string& name) { return ReadDataFile(TANDELO_OBLIQUE_DATA, name); }

}  // namespace tandelo::solutions::testing_support
