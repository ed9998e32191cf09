#include "presentation/group_texts.h"

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "presentation/comparison_texts.h"
#include "presentation/shown_numbers.h"

namespace tandelo::presentation {

std::string GroupName(const solutions::GroupResult& group) {
  return group.isTarget ? group.label + " (target)" : group.label;
}

std::string RcWithVerdict(const solutions::GroupFactor& factor) {
  return CongruenceText(factor.indices.rc) + "  " + std::string(ShortVerdict(factor.verdict));
}

std::string FactorTooltip(const solutions::GroupComparison& comparison, const solutions::GroupResult& group,
                          std::size_t f) {
  const solutions::GroupFactor& factor = group.factors[f];
  std::string tip = group.label + ", " + comparison.target.factorNames[f] + "\nrc " +
                    CongruenceText(factor.indices.rc) + " (" + std::string(solutions::VerdictText(factor.verdict)) +
                    ")\n" + FitText(factor.indices);
  if (!factor.indices.fit) tip += " (give both numbers of subjects)";
  tip += "\ns " + SalienceText(factor.indices.s);
  if (factor.pPermutation) tip += "\np permuted " + ThreeDigits(*factor.pPermutation);
  return tip;
}

std::string FlaggedCellsTooltip(const solutions::GroupComparison& comparison, const solutions::GroupResult& group) {
  const std::vector<std::string> variables = comparison.VariableLabels();
  std::string tip;
  for (const solutions::FlaggedCell& cell : group.flags) {
    if (!tip.empty()) tip += '\n';
    tip += variables[cell.variable] + ", " + comparison.target.factorNames[cell.factor] + ": " +
           PictureText(cell.rotated, "0.000") + " against " + PictureText(cell.target, "0.000");
  }
  return tip;
}

}  // namespace tandelo::presentation
