// A comparison of two solutions as every front end asks for it: the settings of the indices,
// the rotation and the matrices compared, how the files are read and the report's format.
// The command line's options, the Compare Solutions window's fields and the page's fields are
// all made of kCompareOptions.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "requests/choices.h"
#include "requests/option_table.h"
#include "solutions/comparison.h"
#include "solutions/matrix_layout.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/variable_alignment.h"

namespace tandelo::requests {

struct CompareRequest {
  solutions::CompareSettings settings;
  solutions::ComparisonMethod method;
  std::optional<solutions::MatrixLayout> layout;  // empty: recognised from each text
  solutions::VariableOverlap overlap = solutions::VariableOverlap::kCommonVariables;
  ReportFormat format = ReportFormat::Text;
  int tableDecimals = 2;  // of a table for a paper

  bool Rotates() const { return method.rotation != solutions::RotationMethod::None; }
};

// subjectsA, subjectsB, cutoff, permutations, seed, rotation, starts, rotationTolerance,
// maxIterations (of the oblique rotation; its seed is the comparison's), matrix, layout,
// format, decimals, sameVariables: in the order a fault among them is found.
std::span<const OptionRow<CompareRequest>> CompareOptions();

// The two sample sizes' fields as a front end names them ("--subjects1, --subjects2"), for a
// report that asks the user to give them.
std::string SampleSizeNames(Naming naming);

// Reads the texts (a key left out takes its default) into a request, or the first text that
// breaks its rule, named as `naming` says.
std::variant<CompareRequest, RequestFault> ReadCompareRequest(const RequestTexts& texts, Naming naming);

}  // namespace tandelo::requests
