// The web page's ZIP writer, which stores its parts uncompressed, read back by Debian's libzip:
// every part there under its name, in order, stored, with its bytes and their checksum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zip.h>

#include "reports/zip_package.h"

namespace tandelo::reports {
namespace {

TEST(StoredZipArchive, ReadsBackWithEveryPartStoredAsItIs) {
  std::string large;
  for (int k = 0; k < 70000; ++k) large += static_cast<char>(k * 7 % 256);
  const std::vector<PackagePart> parts = {
      {"mimetype", "application/vnd.oasis.opendocument.text", false},
      {"META-INF/manifest.xml", "<manifest/>"},
      {"empty", ""},
      {"d\u00E9j\u00E0/binary.bin", large},
  };
  std::string archive = ZipArchive(parts);

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  ASSERT_NE(source, nullptr);
  zip_t* zip = zip_open_from_source(source, ZIP_CHECKCONS | ZIP_RDONLY, &error);
  ASSERT_NE(zip, nullptr) << zip_error_strerror(&error);
  ASSERT_EQ(zip_get_num_entries(zip, 0), static_cast<zip_int64_t>(parts.size()));
  for (std::size_t k = 0; k < parts.size(); ++k) {
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(zip, k, 0, &stat), 0);
    EXPECT_EQ(std::string(stat.name), parts[k].name);
    EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
    EXPECT_EQ(stat.size, parts[k].bytes.size());
    zip_file_t* file = zip_fopen_index(zip, k, 0);  // libzip checks the CRC as it reads
    ASSERT_NE(file, nullptr);
    std::string bytes(parts[k].bytes.size(), '\0');
    EXPECT_EQ(zip_fread(file, bytes.data(), bytes.size()), static_cast<zip_int64_t>(bytes.size()));
    char more = 0;
    EXPECT_EQ(zip_fread(file, &more, 1), 0) << parts[k].name;
    zip_fclose(file);
    EXPECT_EQ(bytes, parts[k].bytes) << parts[k].name;
  }
  zip_close(zip);
  zip_error_fini(&error);
  // The media type of an OpenDocument file begins at byte 38, with no extra field before it.
  EXPECT_EQ(archive.substr(30, 8), "mimetype");
  EXPECT_EQ(archive.substr(38, parts[0].bytes.size()), parts[0].bytes);
}

}  // namespace
}  // namespace tandelo::reports
