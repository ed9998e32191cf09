// Progress of a long comparison and cancelling it, for a progress line or a progress bar
// with a Cancel button.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>

namespace tandelo::solutions {

enum class Stage {
  Pairs,           // the indices of every pair of factors
  ChanceBaseline,  // the random orders of the matched pairs
  Consensus,       // the iterations of the consensus of many groups (done of at most total)
  Groups,          // each group rotated toward the target and compared with it
  RotatedOrders,   // random row orders each rotated toward the target (the test after rotation)
  RotationStarts,  // the starts of a rotation, each run to its end
  Simulations,     // the random data sets of a parallel analysis
  Replicates,      // bootstrap replicates: a group's cases drawn again, factored, rotated and compared
};

struct Progress {
  Stage stage = Stage::Pairs;
  std::uint64_t done = 0;   // steps of this stage finished
  std::uint64_t total = 0;  // steps of this stage in all
};

// Called on the thread that runs the comparison, at the start and end of each stage and
// often enough between (every factor of A, every few thousand random orders) for a
// progress bar; it must return quickly. Returning false cancels the comparison.
using ProgressCallback = std::function<bool(const Progress&)>;

// Thrown by a comparison whose ProgressCallback returned false; nothing is left behind.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the comparison was cancelled"; }
};

}  // namespace tandelo::solutions
