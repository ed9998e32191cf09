// A factor solution rotated by a named criterion as every front end asks for it: the
// criterion and its parameters, where the target comes from, the starts and limits of the
// rotation, how the files are read and the report's format. The command line's options are
// made of RotateOptions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "requests/choices.h"
#include "requests/option_table.h"
#include "requests/rotation_limit_rows.h"
#include "solutions/matrix_layout.h"
#include "solutions/solution_rotation.h"

namespace tandelo::requests {

struct RotateRequest {
  // Its target is left empty: the front end reads it from where `target` says.
  solutions::SolutionRotationRequest rotation;
  // The target field's text: where the target's loadings come from (a file on the command
  // line); empty when none is given.
  std::string target;
  std::optional<solutions::MatrixLayout> layout;  // empty: recognised from each text
  ReportFormat format = ReportFormat::Text;
};

// Whether the criterion rotates toward a target (target, partial-target).
bool TakesTarget(solutions::NamedCriterion criterion);

// criterion, target, gamma, delta, power, orthogonal, normalize, starts, rotationTolerance,
// maxIterations, seed, threads, format, layout: in the order a fault among them is found.
std::span<const OptionRow<RotateRequest>> RotateOptions();

// Reads the texts (a key left out takes its default) into a request, or the first text that
// breaks its rule, named as `naming` says. Then, as a fault of the field concerned: a target
// criterion without a target, a target given to another criterion, and orthogonal asked of
// a criterion that has one family only.
std::variant<RotateRequest, RequestFault> ReadRotateRequest(const RequestTexts& texts, Naming naming);

}  // namespace tandelo::requests
