// The module's bootstrap functions (see module.cpp for how texts come and go): a data file's
// groups compared with bootstrap intervals by one request, then each file of that run by its
// name, which the page asks for at once, within the same call of its worker.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "web/bootstrap_page.h"
#include "web/module_texts.h"

namespace {

std::map<std::string, std::string, std::less<>> lastExports;

}  // namespace

extern "C" {

// Compares a data file's groups (its bytes) with bootstrap intervals by the request
// BootstrapDataFile reads; gives the view it describes.
EMSCRIPTEN_KEEPALIVE const char* tandelo_bootstrap_data(const unsigned char* data, std::size_t dataSize,
                                                        const char* request, std::size_t requestSize) {
  const auto bytes = dataSize == 0 ? std::span<const unsigned char>() : std::span<const unsigned char>(data, dataSize);
  tandelo::web::BootstrapAnswer answer = tandelo::web::BootstrapDataFile(bytes, std::string_view(request, requestSize));
  lastExports = std::move(answer.exports);
  return tandelo::web::Answer(std::move(answer.view));
}

// The last bootstrap's file by name ("text", "csv", "json", a table's format, "rows",
// "rotated"); empty after a fault and for another name.
EMSCRIPTEN_KEEPALIVE const char* tandelo_bootstrap_export(const char* name, std::size_t nameSize) {
  const auto saved = lastExports.find(std::string_view(name, nameSize));
  return tandelo::web::Answer(saved == lastExports.end() ? std::string() : saved->second);
}

}  // extern "C"
