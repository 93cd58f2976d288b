// The opener's address check: whatever is opened is canonical (parsing it again changes nothing)
// and is an https, mailto or tel address.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "config/permissions.hpp"
#include "config/url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view address(reinterpret_cast<const char*>(data), size);
  const auto result = quorvel::config::open_url_scope(address);
  if (const auto* allowed = std::get_if<quorvel::config::OpenUrlAllowed>(&result)) {
    const auto& url = allowed->canonical;
    if (!url.starts_with("https://") && !url.starts_with("mailto:") && !url.starts_with("tel:")) std::abort();
    if (quorvel::config::canonical_url(url) != url) std::abort();
    for (const char c : url) {
      if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) std::abort();
    }
  }
  return 0;
}
