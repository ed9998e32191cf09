// The exploratory factor analysis of each group of a data set, as psych's fa does it: the
// group's correlations, the factors extracted, rotated by the rotation engine from several
// starts, put in psych's order with psych's signs, and their fit.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/data_selection.h"
#include "data/data_table.h"
#include "factoring/correlations.h"
#include "factoring/extraction.h"
#include "factoring/model_fit.h"
#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"
#include "solutions/progress.h"
#include "solutions/rotation_engine.h"
#include "solutions/solution_rotation.h"

namespace tandelo::factoring {

struct FactorAnalysisSettings {
  std::size_t factors = 1;
  ExtractionMethod method = ExtractionMethod::Minres;
  // None leaves the extracted factors as they are (psych's rotate = "none"). Oblimin,
  // quartimin, geomin (oblique), promax, varimax (with Kaiser normalisation, as R's varimax)
  // and quartimax.
  std::optional<solutions::NamedCriterion> rotation = solutions::NamedCriterion::Oblimin;
  solutions::RotationSettings rotationSettings;
  // The engine's transformations to start the rotation from before its random starts, e.g.
  // the full sample's rotation for a bootstrap replicate; empty: the extracted factors.
  std::vector<std::vector<double>> rotationStarts;
  // minres and maximum likelihood: the uniquenesses to start from (ExtractFactors), e.g. the
  // full sample's for a bootstrap replicate; empty: psych's start.
  std::vector<double> uniquenessStart;
  // Whether the fit figures are computed; a bootstrap replicate needs none.
  bool withFit = true;
  MissingRule missing = MissingRule::Listwise;
};

struct GroupSolution {
  std::string label;
  std::vector<std::string> variables;
  CorrelationMatrix correlations;
  Extraction extraction;
  // The rotated pattern, its factors named for the method (MR1, ML1, PA1, ...) in psych's
  // order: largest sum of squared loadings first, counting the factor correlations; each
  // factor's loadings sum to a positive number. Its source is the group's label
  // (FactorDataGroups names the data too).
  solutions::LoadingMatrix pattern;
  std::optional<solutions::FactorCorrelations> phi;  // after an oblique rotation
  std::vector<double> communalities;  // per variable
  std::vector<double> uniquenesses;
  std::vector<double> ssLoadings;   // per factor, counting the factor correlations
  std::vector<double> proportions;  // of the total variance, per factor
  ModelFit fit;  // left as it starts without FactorAnalysisSettings::withFit
  std::optional<solutions::Rotation> rotation;  // the engine's figures; none for no rotation
};

// The prefix psych names a method's factors by: MR, ML, PA.
std::string FactorPrefix(ExtractionMethod method);

// The factor analysis of one group of cases over the variables chosen (columns of the table).
// `where` names the data and group in messages. Throws solutions::InputError as the steps do,
// solutions::Cancelled when progress says stop.
GroupSolution FactorGroup(const data::DataTable& table, std::span<const std::size_t> variables,
                          const data::CaseGroup& group, const FactorAnalysisSettings& settings,
                          const solutions::ProgressCallback& progress = {});

// The group's name in messages: "bfi.csv, group 'male'", or the source alone for all cases.
std::string WhereOf(const data::DataTable& table, const data::CaseGroup& group);

// The same analysis of a correlation matrix from `cases` cases (psych's r with n.obs), its
// variables named `names`.
GroupSolution FactorCorrelationMatrix(CorrelationMatrix correlations, std::vector<std::string> names, std::string label,
                                 const FactorAnalysisSettings& settings,
                                 const solutions::ProgressCallback& progress = {});

}  // namespace tandelo::factoring
