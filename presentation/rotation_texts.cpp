#include "presentation/rotation_texts.h"

#include "engine/number_text.h"

namespace tandelo::presentation {

std::string StartsSentence(const StartsTold& told) {
  const std::string count = std::to_string(told.starts);
  std::string sentence;
  if (told.starts == 1) {
    sentence = "The rotation started once (" + told.whence + ").";
  } else if (!told.nextBest) {
    sentence = "All " + count + " starts (" + told.whence + ") reached the lowest criterion.";
  } else {
    sentence = std::to_string(told.reachingBest) + " of " + count + " starts (" + told.whence +
               ") reached the lowest criterion (within " + std::string(kSameCriterionText) +
               "); the best of the others ended at " + SignificantText(*told.nextBest, 6) + ", a local optimum.";
  }
  if (told.notConverged > 0) {
    sentence += " " + std::to_string(told.notConverged) + (told.notConverged == 1 ? " start" : " starts") +
                " did not converge within " + std::to_string(told.maxIterations) + " iterations.";
  }
  return sentence;
}

std::string TargetStartsWhence(const solutions::TargetConvergence& convergence) {
  const std::size_t random = convergence.starts - convergence.givenStarts;
  std::string whence = "B in A's factor order";
  if (convergence.givenStarts > 1) whence += random > 0 ? ", B's factors as read" : " and B's factors as read";
  if (random > 0) whence += " and " + std::to_string(random) + " random, seed " + std::to_string(convergence.seed);
  return whence;
}

std::string TargetStartsLine(const solutions::TargetConvergence& convergence) {
  return StartsSentence({convergence.starts, TargetStartsWhence(convergence), convergence.startsReachingBest,
                         convergence.nextBestCriterion, convergence.startsNotConverged, convergence.maxIterations});
}

}  // namespace tandelo::presentation
