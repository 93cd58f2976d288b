#include "platform/plugins/curl_library.hpp"

#include <dlfcn.h>

#include <mutex>
#include <type_traits>

namespace quorvel::platform::plugins {

namespace {

std::string loader_error() {
  const char* error = ::dlerror();
  return error != nullptr ? error : "no reason given";
}

}  // namespace

void CurlLibrary::Closer::operator()(void* handle) const { ::dlclose(handle); }

Result<std::unique_ptr<CurlLibrary>> CurlLibrary::load(const std::string& file) {
  using Loaded = Result<std::unique_ptr<CurlLibrary>>;
  auto library = std::make_unique<CurlLibrary>();
  // Never unloaded, even when closed: the library's TLS stacks register exit handlers of their own.
  library->handle_.reset(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
  if (!library->handle_) return Loaded::failure("cannot load " + file + ": " + loader_error());
  std::string missing;
  auto find = [&](const char* name, auto& function) {
    void* symbol = ::dlsym(library->handle_.get(), name);
    if (symbol == nullptr && missing.empty()) missing = name;
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
  };
  find("curl_global_init", library->global_init);
  find("curl_easy_init", library->easy_init);
  find("curl_easy_cleanup", library->easy_cleanup);
  find("curl_easy_setopt", library->easy_setopt);
  find("curl_easy_perform", library->easy_perform);
  find("curl_easy_getinfo", library->easy_getinfo);
  find("curl_easy_strerror", library->easy_strerror);
  find("curl_slist_append", library->slist_append);
  find("curl_slist_free_all", library->slist_free_all);
  if (!missing.empty()) return Loaded::failure(file + " lacks the function " + missing);
  return library;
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
