// A factor solution rotated by a named criterion, written for people (aligned text) or for
// scripts (CSV, JSON): what tandelo-calc rotate prints.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/output_buffer.h"
#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"
#include "solutions/solution_rotation.h"

namespace tandelo::reports {

// A rotation with the solution it turned and the request it followed.
struct RotationReport {
  const solutions::LoadingMatrix& solution;                 // as read: its source, variables, factors
  const std::optional<solutions::FactorCorrelations>& phi;  // the solution's, as given
  const solutions::SolutionRotationRequest& request;        // with the target as aligned, if any
  std::string_view criterionKey;                            // the request's word for it: "quartimin"
  const solutions::SolutionRotation& rotation;

  // The name of the criterion minimised, as GPArotation gives it (promax: its varimax step's).
  std::string_view CriterionName() const;
  // The solution's variable names, or their numbers from 1 when it names none.
  std::vector<std::string> VariableLabels() const;
  // The starts given before the random ones.
  std::size_t GivenStarts() const;
  // Whether the loadings were normalised by rows first (promax always is).
  bool Normalized() const;
  bool Oblique() const { return rotation.figures.family == solutions::RotationFamily::Oblique; }
};

// The solution, the criterion and its lowest value, how the starts ended, how the factors
// were ordered, then the rotated loadings, the factor correlations after an oblique
// rotation, the rotation matrix, and a note on the method with its sources.
void WriteTextReport(const RotationReport& report, OutputBuffer& out);

// One table: table,row, then a column per rotated factor; a "loading" row per variable (row:
// its name), a "phi" row per factor after an oblique rotation (row: the factor), a
// "rotation" row per factor as read (row: its name), each loading as the shortest number
// that reads back exactly.
void WriteCsvReport(const RotationReport& report, OutputBuffer& out);

// One object: the sources, the criterion and its parameters, the figures of the starts, the
// order of the factors, then variables, factors, loadings, phi (null after an orthogonal
// rotation) and rotation, the matrices as lists of rows.
void WriteJsonReport(const RotationReport& report, OutputBuffer& out);

}  // namespace tandelo::reports
