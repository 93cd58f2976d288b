// Signature files of any shape are refused (no key pair's secret half is known here), without
// crashing: the input is tried both as the Base64 text a release record carries and as the
// signature file itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/base64.hpp"
#include "config/signature.hpp"

namespace {
// A public key whose secret half was thrown away.
constexpr std::string_view kKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgRTBFOTE0MzM3RkQzM0IxNApSV1FVTzlOL014VHA0Sk1Nb1pCUS9G"
    "ZzVv"
    "M1g4K1VHemhoM2huRUUvV2t5ellaYlhITTQzUFNYQgo=";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::uint8_t payload[] = {'u', 'p', 'd', 'a', 't', 'e'};
  if (quorvel::config::verify_minisign(kKey, text, payload).ok) std::abort();
  if (quorvel::config::verify_minisign(kKey, quorvel::config::base64_encode(bytes), payload).ok) std::abort();
  if (quorvel::config::verify_minisign(text, quorvel::config::base64_encode(bytes), bytes).ok) std::abort();
  return 0;
}
