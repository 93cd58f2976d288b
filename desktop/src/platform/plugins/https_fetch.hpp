// One HTTPS GET through the loaded libcurl, with the limits every transfer of the updater needs: https only
// (also after redirects; a request marked plain_http may start over http), connect and total timeouts, a
// stall cut-off, a size cap, cancellation.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/plugins/curl_library.hpp"
#include "platform/status.hpp"

namespace quorvel::platform::plugins {

struct FetchRequest {
  std::string url;
  std::string accept;               // the "Accept" header
  std::size_t max_bytes = 1 << 20;  // a longer answer fails the transfer
  long timeout_seconds = 60;        // for the whole transfer
  std::string ca_file;              // empty: the system's trusted certificates
  const std::atomic<bool>* cancel = nullptr;
  bool plain_http = false;  // also http: only for the plain-http stand-in on loopback
};

struct FetchResponse {
  long status = 0;
  std::string body;
};

// Fails on any transport error (including a refused certificate, a non-https address, a cut-off
// answer); an HTTP error status is a response, not a failure.
Result<FetchResponse> https_get(const CurlLibrary& curl, const FetchRequest& request);

}  // namespace quorvel::platform::plugins
