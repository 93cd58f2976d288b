// libcurl, loaded when the first transfer starts instead of with the program: the library and what
// it brings along (two TLS stacks, directory, SSH and streaming clients) cost every start several
// milliseconds before `main`, and a start makes no transfer until the page is up.
#pragma once

#include <curl/curl.h>

#include "platform/loaded_library.hpp"

namespace quorvel::platform::plugins {

// The functions the transfers use.
using CurlLibrary = LibraryFunctions<&curl_global_init, &curl_easy_init, &curl_easy_cleanup,
                                     &curl_easy_setopt, &curl_easy_perform, &curl_easy_getinfo,
                                     &curl_easy_strerror, &curl_slist_append, &curl_slist_free_all>;

// The library's file as the dynamic loader looks it up (its ABI name, checked at configure time
// against the libcurl the program is built with).
inline constexpr const char* kCurlFile = QUORVEL_CURL_SONAME;

// The process's copy, loaded and initialised on the first call (from any thread); a failure names
// the library and what the loader said, and the next call tries again.
Result<const CurlLibrary*> shared_curl();

}  // namespace quorvel::platform::plugins
