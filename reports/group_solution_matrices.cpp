/*
 * Copies a group's factor solution into separate loading matrices whose rows carry names, leaving
 * the solution itself unchanged.
 */
#include "reports/group_solution_matrices.h"

namespace tandelo::reports {

solutions::LoadingMatrix NamedPattern(const factoring::GroupSolution& group) {
  solutions::LoadingMatrix pattern = group.pattern;
  pattern.variableNames = group.variables;
  return pattern;
}

solutions::LoadingMatrix PhiAsMatrix(const solutions::FactorCorrelations& phi) {
  solutions::LoadingMatrix matrix;
  matrix.factorNames = phi.factorNames;
  matrix.variableNames = phi.factorNames;
  // The matrix is square: 3 factors make 3 rows and 9 values.
  matrix.variableCount = phi.FactorCount();
  matrix.loadings = phi.values;  // symmetric: the same by rows or by columns
  return matrix;
}

}  // namespace tandelo::reports
