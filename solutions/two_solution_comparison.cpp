/*
 * Compares two aligned solutions as they are, after an orthogonal rotation of B toward A, or after
 * an oblique one, and keeps track of the factor correlations along the way. CompareTwoSolutions
 * orders the correlations, checks the inputs and hands both solutions to one of three routes. Each
 * route returns its comparison and fills in the shared CorrelationFigures by reference. The routes
 * dereference optional correlations without testing them, so the checks must come first. Rotated
 * patterns are kept apart from the compared matrices, which may be structure matrices instead.
 */
#include "solutions/two_solution_comparison.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <Eigen/Cholesky>
#include <Eigen/Core>
#include <Eigen/LU>

#include "solutions/input_error.h"
#include "solutions/rotation_permutation_test.h"
#include "solutions/solution_checks.h"
#include "solutions/target_matrix.h"

namespace tandelo::solutions {

namespace {

using Matrix = Eigen::MatrixXd;

// A view of the loadings, not a copy: it holds only while the matrix lives and its loadings are
// not reallocated. Loadings lie factor after factor, which is Eigen's default order.
Eigen::Map<const Matrix> MatrixOf(const LoadingMatrix& matrix) {
  return {matrix.loadings.data(), static_cast<Eigen::Index>(matrix.variableCount),
          static_cast<Eigen::Index>(matrix.FactorCount())};
}

// Correlations are stored row by row, hence the RowMajor map; the result is a copy of its own.
Matrix MatrixOf(const FactorCorrelations& phi) {
  const auto k = static_cast<Eigen::Index>(phi.FactorCount());
  return Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>(phi.values.data(), k, k);
}

// A symmetric matrix computed here as factor correlations named by `names`; kept as the mean
// of itself and its transpose, so that rounding leaves it exactly symmetric.
FactorCorrelations CorrelationsOf(const Matrix& values, const std::vector<std::string>& names, std::string source) {
  const std::size_t k = names.size();
  FactorCorrelations phi{std::move(source), names, std::vector<double>(k * k)};
  for (std::size_t r = 0; r < k; ++r) {
    for (std::size_t c = 0; c < k; ++c) {
      const auto i = static_cast<Eigen::Index>(r);
      const auto j = static_cast<Eigen::Index>(c);
      phi.values[r * k + c] = (values(i, j) + values(j, i)) / 2.0;
    }
  }
  return phi;
}

// The faults a user can meet with files that read well, told with the files' names.
void CheckInputs(const AlignedSolutions& solutions, const std::optional<FactorCorrelations>& phiA,
                 const std::optional<FactorCorrelations>& phiB, const ComparisonMethod& oblique,
                 std::size_t unspecified) {
  const LoadingMatrix& a = solutions.a;
  const LoadingMatrix& b = solutions.b;
  const bool obliqueRotation = oblique.rotation == RotationMethod::ObliqueTarget;
  const bool structure = oblique.matrix == ComparedMatrix::Structure;
  // A structure loading sums over all of a variable's factors, so one unspecified loading would
  // leave the variable's whole row undefined.
  if (unspecified > 0 && (!obliqueRotation || structure)) {
    throw InputError(a.source, "leaves " + CountOf(unspecified, "loading") +
                                   " unspecified (NA); only an oblique rotation of B's pattern toward A takes "
                                   "a target with unspecified loadings");
  }
  if (structure && !phiA) {
    throw InputError(a.source, "has no factor correlations (Phi): comparing structure matrices needs them");
  }
  // An oblique rotation produces its own correlations for B, so B may come without any there.
  if (structure && !phiB && !obliqueRotation) {
    throw InputError(b.source, "has no factor correlations (Phi): comparing structure matrices needs them");
  }
  if (!obliqueRotation) return;
  CheckRotatable(solutions, "an oblique rotation toward A");
  for (std::size_t f = 0; f < a.FactorCount(); ++f) {
    const auto factor = a.Factor(f);
    // Counted factor by factor: with 6 variables and 5 of them NA on one factor, 1 loading is left
    // and the factor is refused by name, however complete the others are.
    const auto specified = std::count_if(factor.begin(), factor.end(), [](double x) { return !std::isnan(x); });
    if (specified < 2) {
      throw InputError(a.source, "factor '" + a.factorNames[f] + "' specifies " +
                                     CountOf(static_cast<std::size_t>(specified), "loading") +
                                     "; at least 2 are needed to compare it");
    }
  }
}

// The structure matrix in place of the pattern.
void ToStructure(LoadingMatrix& matrix, const FactorCorrelations& phi) {
  // Overwrites the pattern, so a caller that still needs it takes a copy first. Phi must be in the
  // matrix's own factor order.
  matrix.loadings = StructureOf(matrix.loadings, matrix.variableCount, phi);
}

// B's matched factors in the order of A's factors, reflected ones negated.
FactorCorrelations MatchedCorrelations(const Comparison& comparison, const FactorCorrelations& phiB) {
  // If A's factors 0, 1 and 2 pair with B's 2 (reflected), 0 and 1, the order is {2, 0, 1} and
  // only the first is negated.
  std::vector<std::size_t> order;
  std::vector<bool> reflected;
  for (const MatchedPair& pair : comparison.Matched().pairs) {
    order.push_back(pair.b);
    reflected.push_back(pair.reflected);
  }
  return Reordered(phiB, order, reflected);
}

using Made = std::variant<Comparison, RotatedComparison>;

// `given` is the number of starts tried ahead of the random ones, so a best start at or past it is
// random. With 2 built-in starts, index 0 is AOrder, 1 is BAsRead and 5 is Random; with 1 built-in
// start, index 1 is already random. This rests on the order in which AfterObliqueRotation lists
// its starts.
TargetConvergence ConvergenceOf(const Rotation& rotation, const RotationSettings& settings, std::size_t given,
                                bool startsGiven) {
  TargetConvergence convergence{rotation.iterations, settings.maxIterations, rotation.criterion,
                                rotation.gradientNorm, settings.tolerance,   rotation.converged};
  convergence.starts = rotation.starts.size();
  convergence.givenStarts = given;
  convergence.seed = settings.seed;
  convergence.bestStart = rotation.bestStart >= given ? TargetStart::Random
                          : startsGiven                ? TargetStart::Given
                          : rotation.bestStart == 0    ? TargetStart::AOrder
                                                       : TargetStart::BAsRead;
  convergence.startsReachingBest = rotation.StartsReachingBest();
  convergence.nextBestCriterion = rotation.NextBestCriterion();
  convergence.startsNotConverged = rotation.StartsNotConverged();
  convergence.transformation = rotation.transformation;
  return convergence;
}

Made WithoutRotation(AlignedSolutions solutions, CorrelationFigures& result, CompareSettings settings,
                     const ProgressCallback& progress) {
  // Conversion comes before the matching, so the factors are paired by the matrices that are
  // compared. CheckInputs has made sure that both correlations are present.
  if (result.settings.matrix == ComparedMatrix::Structure) {
    ToStructure(solutions.a, *result.phiA);
    ToStructure(solutions.b, *result.phiB);
  }
  // Pairs follow the rotation, whatever the caller's pairing: without one, the matching (after
  // one, factor k with factor k: CompareRotated).
  settings.pairing = Pairing::LargestCongruence;
  Comparison comparison = CompareSolutions(std::move(solutions), settings, progress);
  if (result.phiB) result.phiBCompared = MatchedCorrelations(comparison, *result.phiB);
  return comparison;
}

Made AfterProcrustes(AlignedSolutions solutions, CorrelationFigures& result, const CompareSettings& settings,
                     const ProgressCallback& progress) {
  // Both copies are taken now because B may be overwritten with its structure matrix below and
  // `solutions` is then moved away.
  const LoadingMatrix patternB = solutions.b;
  const std::vector<std::size_t> rowsAsRead = solutions.bRowsAsRead;
  if (result.settings.matrix == ComparedMatrix::Structure) {
    ToStructure(solutions.a, *result.phiA);
    ToStructure(solutions.b, *result.phiB);
  }
  RotatedComparison rotated = CompareAfterRotation(std::move(solutions), settings, progress);
  if (settings.permutations > 0) AddPermutationTest(rotated, settings.permutations, settings.seed, 0, progress);
  const auto k = static_cast<Eigen::Index>(rotated.FactorCount());
  // Views the rotation held in `rotated`, which must therefore stay in place until the last use of
  // t.
  const Eigen::Map<const Matrix> t(rotated.rotation.data(), k, k);
  const std::vector<std::string>& rotatedNames = rotated.comparison.B().factorNames;
  if (result.settings.matrix == ComparedMatrix::Pattern) {
    result.rotatedPattern = rotated.RotatedAsRead();
  } else {
    // The rotation was found on structure matrices, yet the pattern takes the same T: since T is
    // orthogonal, P · Phi · T equals (P · T) · (Tᵀ · Phi · T), the structure of the rotated
    // pattern.
    LoadingMatrix pattern = patternB;
    pattern.factorNames = rotatedNames;
    Eigen::Map<Matrix>(pattern.loadings.data(), static_cast<Eigen::Index>(pattern.variableCount), k) =
        MatrixOf(patternB) * t;
    result.rotatedPattern = InOrderAsRead(pattern, rowsAsRead);
  }
  if (result.phiB) {
    result.phiBCompared = CorrelationsOf(t.transpose() * MatrixOf(*result.phiB) * t, rotatedNames, result.phiB->source);
  }
  return rotated;
}

Made AfterObliqueRotation(AlignedSolutions solutions, CorrelationFigures& result, const CompareSettings& settings,
                          const ProgressCallback& progress) {
  LoadingMatrix& a = solutions.a;
  LoadingMatrix& b = solutions.b;
  const std::size_t k = a.FactorCount();
  const auto size = static_cast<Eigen::Index>(k);
  // Reported before any work so that a caller can stop here; the matching below runs without the
  // callback.
  if (progress && !progress(Progress{Stage::Pairs, 0, k * k})) throw Cancelled();

  // B's factors in the order of A's, reflected where their rc is negative, by the matching of
  // the patterns as read (each factor of A over the loadings it specifies): the signed
  // permutation Q with B · Q, and Phi with them.
  CompareSettings matching = settings;
  matching.pairing = Pairing::LargestCongruence;
  // Only the pairs are wanted from this first comparison. The caller's own settings stay untouched
  // for the final one.
  matching.permutations = 0;
  const Comparison matched = CompareSolutions(solutions, matching);
  Matrix q = Matrix::Zero(size, size);
  std::vector<FactorOrigin> origins;
  std::vector<std::size_t> order;
  std::vector<bool> reflected;
  for (const MatchedPair& pair : matched.Matched().pairs) {
    origins.push_back({pair.b, pair.reflected});
    order.push_back(pair.b);
    reflected.push_back(pair.reflected);
    // If A's factor 0 pairs with B's factor 2, reflected, then q(2, 0) is -1 and column 0 of B · Q
    // is B's column 2 negated.
    q(static_cast<Eigen::Index>(pair.b), static_cast<Eigen::Index>(pair.a)) = pair.reflected ? -1.0 : 1.0;
  }
  LoadingMatrix aligned = b;
  aligned.factorNames.clear();
  for (std::size_t from : order) aligned.factorNames.push_back(b.factorNames[from]);
  const Matrix alignedLoadings = MatrixOf(b) * q;
  aligned.loadings.assign(alignedLoadings.data(), alignedLoadings.data() + alignedLoadings.size());

  Matrix cholesky = Matrix::Identity(size, size);
  std::vector<double> orthogonal = aligned.loadings;
  if (result.phiB) {
    // Phi takes the same reordering and signs as the loadings, and L is factored from that
    // version; the L of Phi as read would not fit the aligned columns.
    const FactorCorrelations alignedPhi =
        Reordered(*result.phiB, order, reflected);
    cholesky = Eigen::LLT<Matrix>(MatrixOf(alignedPhi)).matrixL();
    orthogonal = OrthogonalEquivalent(ViewOf(aligned), alignedPhi);
  }

  // Past the checks above only loadings far outside -1 to 1 can fail here (kTooLarge), and
  // files that read well never do. The identity starts from B in A's order; Qᵀ from B's
  // factors as read (B · Q · Qᵀ), when the matching moved them.
  const bool startsGiven = !result.settings.targetStarts.empty();
  // Starts given by the caller replace both built-in ones rather than adding to them.
  std::vector<std::vector<double>> starts = result.settings.targetStarts;
  if (!startsGiven) {
    starts.emplace_back(k * k, 0.0);
    for (std::size_t f = 0; f < k; ++f) starts[0][f * k + f] = 1.0;
  }
  // When Q is the identity this start would repeat the first, so it is left out.
  if (!startsGiven && q != Matrix::Identity(size, size)) {
    const Matrix asRead = q.transpose();
    starts.emplace_back(asRead.data(), asRead.data() + asRead.size());
  }
  // The target is A's pattern, NaN included, even when structure matrices are to be compared: A is
  // converted only after the rotation.
  const RotationCriterion criterion{.kind = CriterionKind::Target, .target = a.loadings};
  RotationSettings rotationSettings = result.settings.target;
  // Turned off whatever the caller's settings say, in this copy alone; the convergence figures are
  // reported from the same copy.
  rotationSettings.normalize = false;
  const Rotation rotation = RotateFromStarts({orthogonal, b.variableCount, k}, criterion, RotationFamily::Oblique,
                                             starts, rotationSettings, progress);
  result.convergence = ConvergenceOf(rotation, rotationSettings, starts.size(), startsGiven);
  const Eigen::Map<const Matrix> t(rotation.transformation.data(), size, size);
  const FactorCorrelations rotatedPhi =
      CorrelationsOf(Eigen::Map<const Matrix>(rotation.correlations.data(), size, size), aligned.factorNames,
                     "rotated " + b.source);
  // Rotated B = B · Q · L · (Tᵀ)⁻¹.
  const Matrix whole = q * cholesky * t.transpose().partialPivLu().inverse();
  // Column by column, leading from B's pattern with its factors as read to the rotated pattern, so
  // that matching, reflection and rotation are all contained in it.
  std::vector<double> rotationMatrix(whole.data(), whole.data() + whole.size());

  LoadingMatrix pattern = aligned;
  pattern.loadings = rotation.loadings;
  // Must precede the lines below: it needs the pattern before B becomes a structure matrix, and
  // the row order before `solutions` is moved.
  result.rotatedPattern = InOrderAsRead(pattern, solutions.bRowsAsRead);
  b = std::move(pattern);
  if (result.settings.matrix == ComparedMatrix::Structure) {
    ToStructure(a, *result.phiA);
    // B's structure uses the correlations after the rotation; those read with B belong to its
    // unrotated factors.
    ToStructure(b, rotatedPhi);
  }
  result.phiBCompared = rotatedPhi;
  // `a` and `b` refer into `solutions`, so neither may be used once it has been moved here.
  return CompareRotated(std::move(solutions), std::move(rotationMatrix), std::move(origins), settings, progress);
}

}  // namespace

// Takes the solutions by value, since the routes overwrite and move them. The correlations are
// reordered to the solutions' factor names before anything else, because the checks and all three
// routes read them by position.
TwoSolutionComparison CompareTwoSolutions(AlignedSolutions solutions, std::optional<FactorCorrelations> phiA,
                                          std::optional<FactorCorrelations> phiB, const ComparisonMethod& oblique,
                                          const CompareSettings& settings, const ProgressCallback& progress) {
  CorrelationFigures result{oblique};
  if (phiA) result.phiA = InFactorOrder(*phiA, solutions.a.factorNames, solutions.a.source);
  if (phiB) result.phiB = InFactorOrder(*phiB, solutions.b.factorNames, solutions.b.source);
  // Counted while A still holds its pattern as read, before a route takes the solutions over.
  result.unspecifiedInA = UnspecifiedCount(solutions.a);
  CheckInputs(solutions, result.phiA, result.phiB, oblique, result.unspecifiedInA);
  Made made = oblique.rotation == RotationMethod::None ? WithoutRotation(std::move(solutions), result, settings, progress)
              : oblique.rotation == RotationMethod::Procrustes
                  ? AfterProcrustes(std::move(solutions), result, settings, progress)
                  : AfterObliqueRotation(std::move(solutions), result, settings, progress);
  return TwoSolutionComparison{std::move(result), std::move(made)};
}

}  // namespace tandelo::solutions
