// Feeds arbitrary bytes to the reader of a comparison's request as the texts a user types or
// writes on the command line, and checks what it gives. Input layout: the first byte is the
// separator, the second chooses the rotation (its value modulo the number of rotations), the
// rest is cut at the separator into the sample sizes of A and B, the cut-off, the
// permutations and the seed (missing ones stay empty; the last takes everything after the
// fourth separator).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/input_texts.h"
#include "fuzz/require.h"
#include "requests/compare_request.h"

namespace {

using tandelo::fuzz::Require;
namespace requests = tandelo::requests;

requests::RequestTexts TextsFrom(std::string_view input) {
  requests::RequestTexts texts;
  if (input.size() < 2) return texts;
  const auto rotations = requests::Rotations();
  texts["rotation"] = rotations[static_cast<unsigned char>(input[1]) % rotations.size()].text.key;
  const char* keys[] = {"subjectsA", "subjectsB", "cutoff", "permutations", "seed"};
  const auto cut = tandelo::fuzz::CutAt(input.substr(2), input.front(), std::size(keys));
  for (std::size_t i = 0; i < std::size(keys); ++i) texts[keys[i]] = std::string(cut[i]);
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const requests::RequestTexts texts = TextsFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const requests::Naming naming : {requests::Naming::Flag, requests::Naming::Label}) {
    const auto read = requests::ReadCompareRequest(texts, naming);
    if (const auto* fault = std::get_if<requests::RequestFault>(&read)) {
      // One line that begins with the name of the field it blames.
      const auto* row = requests::FindRow(requests::CompareOptions(), fault->key);
      Require(row != nullptr);
      Require(fault->message.starts_with(std::string(row->NameIn(naming)) + ": "));
      Require(fault->message.find_first_of("\r\n") == std::string::npos);
      continue;
    }
    const requests::CompareRequest& request = std::get<requests::CompareRequest>(read);
    Require(request.settings.sizes.subjects1 >= 0 && request.settings.sizes.subjects2 >= 0);
    Require(std::isfinite(request.settings.cutoff) && tandelo::IsCutoffInRange(request.settings.cutoff));
    Require(request.settings.permutations <= requests::kMostPermutations);
    Require(texts.empty() || requests::KeyOf(requests::Rotations(), request.method.rotation) == texts.at("rotation"));
  }
  return 0;
}
