// A reader for the one kind of TIFF the program ships: uncompressed 8-bit RGB or RGBA in
// strips. Reading it here keeps Qt's TIFF plug-in, libtiff and the half-dozen codec
// libraries they pull in out of start-up, where the About window's picture is the first
// thing drawn. Any other TIFF is declined, and the caller hands it to Qt's reader.
// Standard library only, so the fuzzer can drive it without Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tandelo {

struct PlainTiffImage {
  enum class Alpha { None, Premultiplied, Straight };

  int width = 0;
  int height = 0;
  Alpha alpha = Alpha::None;
  // Rows top to bottom, each width × (3 or 4) bytes in the file's order: R, G, B (, A).
  std::vector<std::uint8_t> pixels;

  int BytesPerPixel() const { return alpha == Alpha::None ? 3 : 4; }
};

// The image, or nothing when the bytes are not an uncompressed 8-bit RGB(A) TIFF in strips,
// are damaged, or describe more than kPlainTiffMaxPixels pixels.
std::optional<PlainTiffImage> ReadPlainTiff(std::span<const std::uint8_t> bytes);

inline constexpr std::size_t kPlainTiffMaxPixels = std::size_t{1} << 24;

}  // namespace tandelo
