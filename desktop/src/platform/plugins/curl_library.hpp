// libcurl, loaded when the first transfer starts instead of with the program: the library and what
// it brings along (two TLS stacks, directory, SSH and streaming clients) cost every start several
// milliseconds before `main`, and a start makes no transfer until the page is up. The functions
// the transfers use, typed as the library's header declares them; plain pointers, valid for the
// rest of the process once found (the library is never unloaded), so that a transfer still running
// on another thread while the program exits keeps them.
#pragma once

#include <curl/curl.h>

#include <string>

#include "platform/status.hpp"

namespace quorvel::platform::plugins {

struct CurlLibrary {
  // The library's file as the dynamic loader looks it up (its ABI name, checked at configure time
  // against the libcurl the program is built with).
  static constexpr const char* kFile = QUORVEL_CURL_SONAME;

  // The process's copy, loaded and initialised on the first call (from any thread); a failure
  // names the library and what the loader said, and the next call tries again.
  static Result<const CurlLibrary*> shared();

  // Loads `file` and finds every function; fails when the file or a function is missing.
  static Result<CurlLibrary> load(const std::string& file);

  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

}  // namespace quorvel::platform::plugins
