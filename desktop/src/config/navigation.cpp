#include "config/navigation.hpp"

#include <algorithm>

#include "config/url.hpp"

namespace quorvel::config {

namespace {

// The origin in its canonical form: an http(s) address's default port is dropped.
std::string canonical_origin(std::string_view address) {
  const auto canonical = canonical_url(address);
  return canonical ? origin_of(*canonical) : std::string();
}

bool same_origin(std::string_view address, std::string_view origin) {
  const std::string of_address = canonical_origin(address);
  return !of_address.empty() && of_address == canonical_origin(origin);
}

}  // namespace

bool may_load_document(const NavigationPolicy& policy, std::string_view address) {
  if (address == "about:blank" || address == "about:srcdoc") return true;
  if (address.starts_with("blob:")) return same_origin(address.substr(5), policy.local_origin);
  if (same_origin(address, policy.local_origin)) return true;
  // Framed origins are the web's: only over http(s), never the app's scheme under their name.
  if (!is_http_url(address)) return false;
  return std::any_of(policy.framed_origins.begin(), policy.framed_origins.end(),
                     [&](const std::string& framed) { return same_origin(address, framed); });
}

}  // namespace quorvel::config
