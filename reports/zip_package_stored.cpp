#include <array>
#include <cstdint>
#include <stdexcept>

#include "reports/zip_package.h"

// The web page's archive: every part stored as it is (method 0), which every reader of ZIP,
// Word and OpenDocument files takes. Without compression it needs no library.
namespace tandelo::reports {

namespace {

// 1 January 1980 at noon, in MS-DOS form, as the desktop program's archive dates its parts.
constexpr std::uint16_t kDosTime = 12 << 11;
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// What the local header and the central directory say alike of a part, from the version
// needed to extract on.
void PutCommon(std::string& out, const PackagePart& part, std::uint32_t crc) {
  constexpr std::uint16_t kUtf8Names = 1 << 11;
  Put16(out, 10);  // version needed: 1.0, stored
  Put16(out, kUtf8Names);
  Put16(out, 0);  // stored
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, crc);
  Put32(out, static_cast<std::uint32_t>(part.bytes.size()));
  Put32(out, static_cast<std::uint32_t>(part.bytes.size()));
  Put16(out, static_cast<std::uint32_t>(part.name.size()));
  Put16(out, 0);  // no extra field
}

}  // namespace

std::string ZipArchive(std::span<const PackagePart> parts) {
  std::string archive;
  std::string directory;
  for (const PackagePart& part : parts) {
    if (part.bytes.size() >= 0xFFFFFFFFU || archive.size() >= 0xFFFFFFFFU || part.name.size() > 0xFFFF) {
      throw std::runtime_error("cannot make the ZIP archive: a part is too large");
    }
    const std::uint32_t crc = Crc32(part.bytes);
    const auto offset = static_cast<std::uint32_t>(archive.size());
    Put32(archive, 0x04034B50);
    PutCommon(archive, part, crc);
    archive += part.name;
    archive += part.bytes;

    Put32(directory, 0x02014B50);
    Put16(directory, 20);  // made by: 2.0
    PutCommon(directory, part, crc);
    Put16(directory, 0);  // no comment
    Put16(directory, 0);  // disk 0
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += part.name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
  archive += directory;
  Put32(archive, 0x06054B50);
  Put16(archive, 0);
  Put16(archive, 0);
  Put16(archive, static_cast<std::uint32_t>(parts.size()));
  Put16(archive, static_cast<std::uint32_t>(parts.size()));
  Put32(archive, static_cast<std::uint32_t>(directory.size()));
  Put32(archive, directoryOffset);
  Put16(archive, 0);  // no comment
  return archive;
}

}  // namespace tandelo::reports
