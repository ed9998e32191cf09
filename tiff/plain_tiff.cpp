#include "tiff/plain_tiff.h"

#include <algorithm>
#include <cstring>

namespace tandelo {
namespace {

// Tags and values of baseline TIFF that this reader looks at.
enum Tag : std::uint16_t {
  kImageWidth = 256,
  kImageLength = 257,
  kBitsPerSample = 258,
  kCompression = 259,
  kPhotometric = 262,
  kStripOffsets = 273,
  kOrientation = 274,
  kSamplesPerPixel = 277,
  kRowsPerStrip = 278,
  kStripByteCounts = 279,
  kPlanarConfiguration = 284,
  kExtraSamples = 338,
};
enum FieldType : std::uint16_t { kShort = 3, kLong = 4 };
constexpr std::uint32_t kNone = 1;        // compression: none
constexpr std::uint32_t kRgb = 2;         // photometric: RGB
constexpr std::uint32_t kTopLeft = 1;     // orientation: rows top to bottom, left to right
constexpr std::uint32_t kChunky = 1;      // planar configuration: R, G, B side by side
constexpr std::uint32_t kAssociated = 1;  // extra sample: premultiplied alpha

// Bounds-checked reading of the file's numbers in its byte order.
class TiffBytes {
 public:
  explicit TiffBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool SetOrder() {
    if (bytes_.size() < 8) return false;
    if (bytes_[0] == 'I' && bytes_[1] == 'I') bigEndian_ = false;
    else if (bytes_[0] == 'M' && bytes_[1] == 'M') bigEndian_ = true;
    else return false;
    return U16(2) == 42;
  }

  std::uint64_t Size() const { return bytes_.size(); }

  // 0 past the end: callers check the range first where 0 would be taken for a value.
  std::uint32_t U16(std::uint64_t at) const { return Unsigned(at, 2); }
  std::uint32_t U32(std::uint64_t at) const { return Unsigned(at, 4); }

  bool Holds(std::uint64_t at, std::uint64_t length) const {
    return at <= bytes_.size() && length <= bytes_.size() - at;
  }
  const std::uint8_t* At(std::uint64_t at) const { return bytes_.data() + at; }

 private:
  std::uint32_t Unsigned(std::uint64_t at, int length) const {
    if (!Holds(at, static_cast<std::uint64_t>(length))) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i) {
      const int index = bigEndian_ ? i : length - 1 - i;
      value = (value << 8) | bytes_[static_cast<std::size_t>(at) + static_cast<std::size_t>(index)];
    }
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  bool bigEndian_ = false;
};

// One directory entry's values, SHORT or LONG, wherever they sit.
struct Field {
  std::vector<std::uint32_t> values;
  std::uint32_t First(std::uint32_t otherwise) const { return values.empty() ? otherwise : values[0]; }
};

std::optional<Field> ReadField(const TiffBytes& file, std::uint64_t entry) {
  const std::uint32_t type = file.U16(entry + 2);
  const std::uint64_t count = file.U32(entry + 4);
  const std::uint64_t size = type == kShort ? 2 : type == kLong ? 4 : 0;
  if (size == 0 || count == 0) return std::nullopt;
  const std::uint64_t at = count * size <= 4 ? entry + 8 : file.U32(entry + 8);
  if (!file.Holds(at, count * size)) return std::nullopt;
  Field field;
  field.values.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count; ++i) {
    field.values.push_back(size == 2 ? file.U16(at + i * 2) : file.U32(at + i * 4));
  }
  return field;
}

struct Directory {
  Field width, height, bits, compression, photometric, offsets, orientation, samples,
      rowsPerStrip, byteCounts, planar, extra;
};

std::optional<Directory> ReadDirectory(const TiffBytes& file) {
  const std::uint64_t start = file.U32(4);
  const std::uint64_t count = file.U16(start);
  if (!file.Holds(start, 2 + count * 12)) return std::nullopt;
  Directory directory;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t entry = start + 2 + i * 12;
    Field* target = nullptr;
    switch (file.U16(entry)) {
      case kImageWidth: target = &directory.width; break;
      case kImageLength: target = &directory.height; break;
      case kBitsPerSample: target = &directory.bits; break;
      case kCompression: target = &directory.compression; break;
      case kPhotometric: target = &directory.photometric; break;
      case kStripOffsets: target = &directory.offsets; break;
      case kOrientation: target = &directory.orientation; break;
      case kSamplesPerPixel: target = &directory.samples; break;
      case kRowsPerStrip: target = &directory.rowsPerStrip; break;
      case kStripByteCounts: target = &directory.byteCounts; break;
      case kPlanarConfiguration: target = &directory.planar; break;
      case kExtraSamples: target = &directory.extra; break;
      default: continue;  // resolution, software, dates: nothing the pixels depend on
    }
    std::optional<Field> field = ReadField(file, entry);
    if (!field) return std::nullopt;
    *target = std::move(*field);
  }
  return directory;
}

}  // namespace

std::optional<PlainTiffImage> ReadPlainTiff(std::span<const std::uint8_t> bytes) {
  TiffBytes file(bytes);
  if (!file.SetOrder()) return std::nullopt;
  const std::optional<Directory> directory = ReadDirectory(file);
  if (!directory) return std::nullopt;
  const Directory& d = *directory;

  const std::uint64_t width = d.width.First(0);
  const std::uint64_t height = d.height.First(0);
  const std::uint32_t samples = d.samples.First(1);
  if (width == 0 || height == 0 || width * height > kPlainTiffMaxPixels) return std::nullopt;
  if (samples != 3 && samples != 4) return std::nullopt;
  if (d.bits.values.size() != samples ||
      std::any_of(d.bits.values.begin(), d.bits.values.end(), [](auto b) { return b != 8; })) {
    return std::nullopt;
  }
  if (d.compression.First(kNone) != kNone || d.photometric.First(0) != kRgb ||
      d.orientation.First(kTopLeft) != kTopLeft || d.planar.First(kChunky) != kChunky) {
    return std::nullopt;
  }
  if ((samples == 4) != (d.extra.values.size() == 1)) return std::nullopt;

  PlainTiffImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.alpha = samples == 3                               ? PlainTiffImage::Alpha::None
                : d.extra.values[0] == kAssociated         ? PlainTiffImage::Alpha::Premultiplied
                                                           : PlainTiffImage::Alpha::Straight;

  // The rows are split into strips of rowsPerStrip rows (the last may hold fewer), each
  // strip stored whole at its offset.
  const std::uint64_t rowBytes = width * samples;
  const std::uint64_t rowsPerStrip = std::min<std::uint64_t>(d.rowsPerStrip.First(0xFFFFFFFF), height);
  if (rowsPerStrip == 0) return std::nullopt;
  const std::uint64_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
  if (d.offsets.values.size() != strips) return std::nullopt;
  if (!d.byteCounts.values.empty() && d.byteCounts.values.size() != strips) return std::nullopt;

  image.pixels.resize(static_cast<std::size_t>(rowBytes * height));
  for (std::uint64_t strip = 0; strip < strips; ++strip) {
    const std::uint64_t rows = std::min(rowsPerStrip, height - strip * rowsPerStrip);
    const std::uint64_t length = rows * rowBytes;
    const std::uint64_t offset = d.offsets.values[static_cast<std::size_t>(strip)];
    if (!d.byteCounts.values.empty() && d.byteCounts.values[static_cast<std::size_t>(strip)] < length) {
      return std::nullopt;
    }
    if (!file.Holds(offset, length)) return std::nullopt;
    std::memcpy(image.pixels.data() + strip * rowsPerStrip * rowBytes, file.At(offset),
                static_cast<std::size_t>(length));
  }
  return image;
}

}  // namespace tandelo
