// The ZIP archive that holds a Word or an OpenDocument file: its parts, in order, each
// compressed or (as OpenDocument's first part, its media type, must be) stored as it is.
// Every part carries the same date, so the same tables give the same bytes.
#pragma once

#include <span>
#include <string>

namespace tandelo::reports {

struct PackagePart {
  std::string name;  // its path in the archive, "word/document.xml"
  std::string bytes;
  bool compressed = true;
};

// The archive's bytes. The desktop program and the command line compress with Debian's
// libzip; the web page, which has no libzip, stores every part as it is. Throws
// std::runtime_error when the archive cannot be made.
std::string ZipArchive(std::span<const PackagePart> parts);

}  // namespace tandelo::reports
