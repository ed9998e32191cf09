/*
 * Packs named parts into a ZIP archive in memory with libzip and returns its bytes. The archive
 * writes into a buffer source, closing it does the compressing and writing, and the buffer is read
 * back after that. Failures reported by libzip become std::runtime_error with its message.
 */
#include "reports/zip_package.h"

#include <ctime>
#include <memory>
#include <string>
#include <stdexcept>

#include <zip.h>

namespace tandelo::reports {

namespace {

// 1 January 1980, the first time a ZIP archive can hold, at noon.
constexpr std::time_t kPartTime = 315576000;

std::runtime_error Failed(zip_error_t* error) {
  return std::runtime_error(std::string("cannot make the ZIP archive: ") + zip_error_strerror(error));
}

// The bytes a finished archive left in its source.
std::string BytesOf(zip_source_t* source) {
  if (zip_source_open(source) < 0) throw Failed(zip_source_error(source));
  zip_source_seek(source, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(source);
  zip_source_seek(source, 0, SEEK_SET);
  std::string bytes(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
  const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  // A short read throws rather than return an archive whose tail is still the zero bytes the
  // string was filled with.
  if (read != size) throw std::runtime_error("cannot read the ZIP archive made");
  return bytes;
}

}  // namespace

std::string ZipArchive(std::span<const PackagePart> parts) {
  zip_error_t error;
  zip_error_init(&error);
  const std::unique_ptr<zip_error_t, decltype(&zip_error_fini)> finished(&error, zip_error_fini);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (source == nullptr) throw Failed(&error);
  const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> kept(source, zip_source_free);
  zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw Failed(&error);
  zip_source_keep(source);  // the archive frees its hold on close; the bytes stay here
  for (const PackagePart& part : parts) {
    // The last argument, 0, leaves the bytes with the caller: libzip reads them when the archive
    // closes, so the parts must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
    const zip_int64_t index =
        data == nullptr ? -1 : zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                              part.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) < 0 ||
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kPartTime, 0) < 0) {
      // A successful zip_file_add takes over the data source; after a failed one it is still ours
      // to free.
      if (index < 0 && data != nullptr) zip_source_free(data);
      // The message is copied first, as the error belongs to the archive that zip_discard frees.
      std::runtime_error failure = Failed(zip_get_error(archive));
      zip_discard(archive);
      throw failure;
    }
  }
  // A failed close leaves the archive open, so it has to be discarded here too.
  if (zip_close(archive) < 0) {
    std::runtime_error failure = Failed(zip_get_error(archive));
    zip_discard(archive);
    throw failure;
  }
  return BytesOf(source);
}

}  // namespace tandelo::reports
