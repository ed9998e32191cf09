// Feeds arbitrary bytes to the reader of a comparison's settings as the five texts a user
// types or writes on the command line, and checks what it gives. Input layout: the first
// byte is the separator, the second chooses the rotation (odd: Procrustes), the rest is cut
// at the separator into the sample sizes of A and B, the cut-off, the permutations and the
// seed (missing ones stay empty; the last takes everything after the fourth separator).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/input_texts.h"
#include "fuzz/require.h"
#include "solutions/settings_texts.h"

namespace {

using tandelo::fuzz::Require;
namespace solutions = tandelo::solutions;

solutions::SettingsTexts TextsFrom(std::string_view input) {
  solutions::SettingsTexts texts;
  if (input.size() < 2) return texts;
  texts.procrustes = (static_cast<unsigned char>(input[1]) & 1) != 0;
  std::string* fields[] = {&texts.subjectsA, &texts.subjectsB, &texts.cutoff, &texts.permutations, &texts.seed};
  const auto cut = tandelo::fuzz::CutAt(input.substr(2), input.front(), std::size(fields));
  for (std::size_t i = 0; i < std::size(fields); ++i) fields[i]->assign(cut[i]);
  return texts;
}

constexpr solutions::SettingsNames kNames{"SA", "SB", "C", "P", "S"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const solutions::SettingsTexts texts = TextsFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto read = solutions::ReadCompareSettings(texts, kNames);
  if (const auto* fault = std::get_if<solutions::SettingsFault>(&read)) {
    // One line that begins with the field's name.
    const std::string_view names[] = {kNames.subjectsA, kNames.subjectsB, kNames.cutoff, kNames.permutations,
                                      kNames.seed};
    const auto field = static_cast<std::size_t>(fault->field);
    Require(field < std::size(names));
    Require(fault->message.starts_with(std::string(names[field]) + ": "));
    Require(fault->message.find_first_of("\r\n") == std::string::npos);
    return 0;
  }
  const solutions::CompareSettings& settings = std::get<solutions::CompareSettings>(read);
  Require(settings.sizes.subjects1 >= 0 && settings.sizes.subjects2 >= 0);
  Require(std::isfinite(settings.cutoff) && tandelo::IsCutoffInRange(settings.cutoff));
  Require(settings.permutations <= solutions::kMostPermutations);
  Require(settings.pairing ==
          (texts.procrustes ? solutions::Pairing::SameOrder : solutions::Pairing::LargestCongruence));
  return 0;
}
