/*
 * Holds the process-wide libcurl and passes start_curl to its loader, so global initialisation
 * belongs to loading and callers of shared_curl need not do it.
 */
#include "platform/plugins/curl_library.hpp"

#include <string>
#include <type_traits>

namespace quorvel::platform::plugins {
namespace {

Status start_curl(const CurlLibrary& curl) {
  const CURLcode code = curl.get<&curl_global_init>()(CURL_GLOBAL_DEFAULT);
  if (code == CURLE_OK) return Status::success();
  // curl_easy_strerror needs no initialised library, so it can describe this failure too.
  return Status::failure(std::string("libcurl could not start: ") + curl.get<&curl_easy_strerror>()(code));
}

SharedLibrary<CurlLibrary> curl_library(kCurlFile, start_curl);

// Kept in a static that is never destroyed.
static_assert(std::is_trivially_destructible_v<SharedLibrary<CurlLibrary>>);

}  // namespace

Result<const CurlLibrary*> shared_curl() { return curl_library.get(); }

}  // namespace quorvel::platform::plugins
