/*
 * Runs one blocking GET on a handle made for that call and freed at its end. https_get keeps a
 * Transfer on its stack and hands its address to libcurl, which calls on_data for the pieces of
 * the body and on_progress for cancellation while curl_easy_perform runs. Both callbacks can end
 * the transfer early; https_get then turns the too_large flag or libcurl's code into the failure
 * text.
 */
#include "platform/plugins/https_fetch.hpp"

#include <memory>

#include "platform/plugins/curl_library.hpp"

namespace quorvel::platform::plugins {
namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 30;  // less than one byte a second for this long ends the transfer
constexpr long kMaxRedirects = 5;

struct Transfer {
  std::string body;
  std::size_t max_bytes = 0;
  bool too_large = false;
  const std::atomic<bool>* cancel = nullptr;
};

// The size is checked before the piece is added, so the body never grows past max_bytes. With a
// cap of 10 and 8 bytes held, a piece of 2 is kept and a piece of 3 is refused.
std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (transfer->body.size() + n > transfer->max_bytes) {
    transfer->too_large = true;
    return 0;  // ends the transfer with a write error
  }
  transfer->body.append(data, n);
  return n;
}

// A non-zero result makes libcurl abort. With a null cancel pointer the transfer cannot be
// cancelled.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->cancel != nullptr && transfer->cancel->load() ? 1 : 0;
}

// The transfer's settings, each kind of value as libcurl reads it (its setter takes any).
class Settings {
 public:
  Settings(const CurlLibrary& curl, CURL* handle) : setopt_(curl.get<&curl_easy_setopt>()), handle_(handle) {}
  void set(CURLoption option, long value) const { setopt_(handle_, option, value); }
  void set(CURLoption option, const char* value) const { setopt_(handle_, option, value); }
  void set(CURLoption option, void* value) const { setopt_(handle_, option, value); }
  void set(CURLoption option, curl_slist* value) const { setopt_(handle_, option, value); }
  void set(CURLoption option, curl_write_callback value) const { setopt_(handle_, option, value); }
  void set(CURLoption option, curl_xferinfo_callback value) const { setopt_(handle_, option, value); }
  // Has its own name because curl_off_t can be the same type as long, which would clash with the
  // first overload.
  void set_size(CURLoption option, curl_off_t value) const { setopt_(handle_, option, value); }

 private:
  decltype(&curl_easy_setopt) setopt_;
  CURL* handle_;
};

}  // namespace

Result<FetchResponse> https_get(const CurlLibrary& lib, const FetchRequest& request) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(lib.get<&curl_easy_init>()(),
                                                           lib.get<&curl_easy_cleanup>());
  if (!curl) return Result<FetchResponse>::failure("could not start a transfer");
  std::string accept = "Accept: " + request.accept;
  // libcurl keeps a pointer to this list instead of copying it, so the list must live until the
  // transfer is over.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      lib.get<&curl_slist_append>()(nullptr, accept.c_str()), lib.get<&curl_slist_free_all>());
  Transfer transfer;
  transfer.max_bytes = request.max_bytes;
  transfer.cancel = request.cancel;
  char error[CURL_ERROR_SIZE] = {};

  CURL* c = curl.get();
  const Settings settings(lib, c);
  settings.set(CURLOPT_URL, request.url.c_str());
  settings.set(CURLOPT_PROTOCOLS_STR, request.plain_http ? "http,https" : "https");
  settings.set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  settings.set(CURLOPT_FOLLOWLOCATION, 1L);
  settings.set(CURLOPT_MAXREDIRS, kMaxRedirects);
  settings.set(CURLOPT_HTTPHEADER, headers.get());
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  settings.set(CURLOPT_NOSIGNAL, 1L);
  settings.set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  settings.set(CURLOPT_TIMEOUT, request.timeout_seconds);
  settings.set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  settings.set(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  // Refuses an answer early when the server declares its length; on_data catches one that declares
  // none.
  settings.set_size(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
  settings.set(CURLOPT_WRITEFUNCTION, on_data);
  settings.set(CURLOPT_WRITEDATA, &transfer);
  settings.set(CURLOPT_XFERINFOFUNCTION, on_progress);
  settings.set(CURLOPT_XFERINFODATA, &transfer);
  // libcurl calls on_progress only when this is set to 0.
  settings.set(CURLOPT_NOPROGRESS, 0L);
  settings.set(CURLOPT_ERRORBUFFER, error);
  if (!request.ca_file.empty()) settings.set(CURLOPT_CAINFO, request.ca_file.c_str());

  CURLcode code = lib.get<&curl_easy_perform>()(c);
  if (code != CURLE_OK) {
    if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED) {
      return Result<FetchResponse>::failure("the answer exceeds " + std::to_string(request.max_bytes) +
                                            " bytes");
    }
    // The buffer is more specific than the general text for the code, but stays empty when libcurl
    // wrote nothing into it.
    std::string detail = error[0] != '\0' ? error : lib.get<&curl_easy_strerror>()(code);
    return Result<FetchResponse>::failure(detail);
  }
  FetchResponse response;
  lib.get<&curl_easy_getinfo>()(c, CURLINFO_RESPONSE_CODE, &response.status);
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace quorvel::platform::plugins
