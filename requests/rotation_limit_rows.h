// The rows every request that rotates from several starts shares: how many random starts,
// when a start has converged and how many steps it may take. Each request says where its
// rotation settings live.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "requests/option_table.h"
#include "solutions/rotation_engine.h"

namespace tandelo::requests {

// Far more random starts than a rotation needs to show whether its lowest criterion is
// reached from many places, and still a bounded wait.
inline constexpr std::uint64_t kMostRandomStarts = 100'000;
inline constexpr std::uint64_t kMostIterations = 1'000'000;

// starts, rotationTolerance, maxIterations, writing into Settings(request). `startsHelp` says
// which rotation starts and from what before the random starts: "Random starts of the rotation
// after the solution as read".
template <typename Request, solutions::RotationSettings& (*Settings)(Request&)>
std::vector<OptionRow<Request>> RotationLimitRows(std::string_view startsHelp) {
  return {
      {.key = "starts", .flag = "--starts", .label = "Random starts",
       .defaultText = std::to_string(solutions::kDefaultRandomStarts), .typeName = "N",
       .help = std::string(startsHelp) + "; the lowest criterion reached is kept; at most " +
               std::to_string(kMostRandomStarts),
       .read = [](FieldReader& field, Request& request) {
         // Within a size_t even where it has 32 bits (the page's build): the count is bounded.
         Settings(request).randomStarts = static_cast<std::size_t>(field.Count(0, kMostRandomStarts, "random starts"));
       }},
      {.key = "rotationTolerance", .flag = "--rotation-tolerance", .label = "Convergence tolerance",
       .defaultText = ShortestText(solutions::kDefaultRotationTolerance), .typeName = "E",
       .help = "A start has converged when its gradient's norm falls below this, above 0 (1e-5 is GPArotation's)",
       .read = [](FieldReader& field, Request& request) {
         Settings(request).tolerance = field.Number("1e-10", 0.0, /*leastExcluded=*/true);
       }},
      {.key = "maxIterations", .flag = "--max-iterations", .label = "Most iterations",
       .defaultText = std::to_string(solutions::kDefaultMaxIterations), .typeName = "M",
       .help = "Most steps of each start, 1 to " + std::to_string(kMostIterations),
       .read = [](FieldReader& field, Request& request) {
         Settings(request).maxIterations = static_cast<std::size_t>(field.Count(1, kMostIterations, "iterations"));
       }},
  };
}

}  // namespace tandelo::requests
