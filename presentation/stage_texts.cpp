/*
 * Maps each stage of a long run to a progress line and to the noun for its count, as views of
 * string literals that stay valid for the whole program. A new stage needs a case in both
 * functions, or it reads as the bootstrap.
 */
#include "presentation/stage_texts.h"

namespace tandelo::presentation {

std::string_view StageText(solutions::Stage stage, LongRun run) {
  using solutions::Stage;
  switch (stage) {
    case Stage::Pairs: return "Comparing every pair of factors\u2026";
    case Stage::ChanceBaseline: return "Chance baseline: random orders\u2026";
    case Stage::Consensus: return "Finding the consensus of the groups\u2026";
    case Stage::Groups: return "Rotating each group toward the target\u2026";
    case Stage::RotatedOrders: return "Chance test after rotation: row orders\u2026";
    // The one stage whose text depends on `run`.
    case Stage::RotationStarts:
      return run == LongRun::Factoring ? "Rotating the factors from several starts\u2026"
                                       : "Oblique rotation: starts\u2026";
    case Stage::Simulations: return "Simulating random data sets\u2026";
    // Leaves the switch for the return below, so that the function returns a text for a value
    // without a case too.
    case Stage::Replicates: break;
  }
  return "Bootstrap: replicates of each group\u2026";
}

std::string_view StageCountNoun(solutions::Stage stage) {
  using solutions::Stage;
  switch (stage) {
    case Stage::Pairs: return "pairs";
    case Stage::ChanceBaseline: return "random orders";
    case Stage::Consensus: return "consensus iterations";
    case Stage::Groups: return "groups";
    case Stage::RotatedOrders: return "random row orders rotated";
    case Stage::RotationStarts: return "rotation starts";
    case Stage::Simulations: return "simulated data sets";
    // Handled by the last return, as in StageText.
    case Stage::Replicates: break;
  }
  return "bootstrap replicates";
}

}  // namespace tandelo::presentation
