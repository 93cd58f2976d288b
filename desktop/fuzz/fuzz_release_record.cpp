// Release records of any shape give no update, a download with an http(s) address and a
// signature, or one of the failure texts.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "config/release.hpp"
#include "config/url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto result = quorvel::config::decide_update(
      200, body, "0.3.8", quorvel::config::platform_keys("linux", "x86_64", "deb"));
  if (const auto* download = std::get_if<quorvel::config::ReleaseDownload>(&result)) {
    if (!quorvel::config::is_http_url(download->url)) std::abort();
    const auto offered = quorvel::config::parse_semver(download->version);
    if (!offered || quorvel::config::compare_semver(*offered, *quorvel::config::parse_semver("0.3.8")) <= 0) {
      std::abort();
    }
  } else if (const auto* failure = std::get_if<quorvel::config::UpdateFailure>(&result)) {
    if (failure->message.empty()) std::abort();
  }
  quorvel::config::parse_semver(body);
  return 0;
}
