#include "platform/plugins/curl_library.hpp"

#include <mutex>

namespace quorvel::platform::plugins {

Result<std::unique_ptr<CurlLibrary>> CurlLibrary::load(const std::string& file) {
  using Loaded = Result<std::unique_ptr<CurlLibrary>>;
  auto opened = LoadedLibrary::open(file);
  if (!opened.ok()) return Loaded::failure(opened.error());
  std::unique_ptr<CurlLibrary> curl(new CurlLibrary(std::move(opened.value())));
  auto& library = curl->library_;
  library.find("curl_global_init", curl->global_init);
  library.find("curl_easy_init", curl->easy_init);
  library.find("curl_easy_cleanup", curl->easy_cleanup);
  library.find("curl_easy_setopt", curl->easy_setopt);
  library.find("curl_easy_perform", curl->easy_perform);
  library.find("curl_easy_getinfo", curl->easy_getinfo);
  library.find("curl_easy_strerror", curl->easy_strerror);
  library.find("curl_slist_append", curl->slist_append);
  library.find("curl_slist_free_all", curl->slist_free_all);
  auto found = library.complete();
  if (!found.ok()) return Loaded::failure(found.error());
  return curl;
}

Result<const CurlLibrary*> CurlLibrary::shared() {
  using Shared = Result<const CurlLibrary*>;
  static std::mutex lock;
  static std::unique_ptr<CurlLibrary> library;
  std::lock_guard guard(lock);
  if (library) return library.get();
  auto loaded = load(kFile);
  if (!loaded.ok()) return Shared::failure(loaded.error());
  auto& candidate = *loaded.value();
  const CURLcode started = candidate.global_init(CURL_GLOBAL_DEFAULT);
  if (started != CURLE_OK)
    return Shared::failure(std::string("libcurl could not start: ") + candidate.easy_strerror(started));
  library = std::move(loaded.value());
  return library.get();
}

}  // namespace quorvel::platform::plugins
