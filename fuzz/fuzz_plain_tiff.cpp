// Feeds arbitrary bytes to the reader of the program's own TIFF pictures: it either
// declines them or gives an image whose pixels fill exactly its width and height.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/require.h"
#include "tiff/plain_tiff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<tandelo::PlainTiffImage> image = tandelo::ReadPlainTiff({data, size});
  if (!image) return 0;
  using tandelo::fuzz::Require;
  Require(image->width > 0 && image->height > 0);
  const auto pixels = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
  Require(pixels <= tandelo::kPlainTiffMaxPixels);
  Require(image->pixels.size() == pixels * static_cast<std::size_t>(image->BytesPerPixel()));
  return 0;
}
