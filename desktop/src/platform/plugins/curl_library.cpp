#include "platform/plugins/curl_library.hpp"

#include <mutex>
#include <type_traits>

#include "platform/loaded_library.hpp"

namespace quorvel::platform::plugins {

// Kept in statics that are never destroyed.
static_assert(std::is_trivially_destructible_v<CurlLibrary>);

Result<CurlLibrary> CurlLibrary::load(const std::string& file) {
  auto opened = LoadedLibrary::open(file);
  if (!opened.ok()) return Result<CurlLibrary>::failure(opened.error());
  auto& library = opened.value();
  CurlLibrary curl;
  library.find("curl_global_init", curl.global_init);
  library.find("curl_easy_init", curl.easy_init);
  library.find("curl_easy_cleanup", curl.easy_cleanup);
  library.find("curl_easy_setopt", curl.easy_setopt);
  library.find("curl_easy_perform", curl.easy_perform);
  library.find("curl_easy_getinfo", curl.easy_getinfo);
  library.find("curl_easy_strerror", curl.easy_strerror);
  library.find("curl_slist_append", curl.slist_append);
  library.find("curl_slist_free_all", curl.slist_free_all);
  auto found = library.complete();
  if (!found.ok()) return Result<CurlLibrary>::failure(found.error());
  return curl;
}

Result<const CurlLibrary*> CurlLibrary::shared() {
  using Shared = Result<const CurlLibrary*>;
  static std::mutex lock;
  static CurlLibrary library;
  static bool started = false;
  std::lock_guard guard(lock);
  if (started) return &library;
  auto loaded = load(kFile);
  if (!loaded.ok()) return Shared::failure(loaded.error());
  const CurlLibrary& candidate = loaded.value();
  const CURLcode code = candidate.global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK)
    return Shared::failure(std::string("libcurl could not start: ") + candidate.easy_strerror(code));
  library = candidate;
  started = true;
  return &library;
}

}  // namespace quorvel::platform::plugins
