// Where the window's documents may come from, and who may ask the user for a password. Decided
// before a request leaves, so a refused address is never asked for anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::config {

struct NavigationPolicy {
  std::string local_origin;                 // the app's own origin, "quorvel://localhost"
  std::string service_origin;               // the service, the one origin that may ask for a password
  std::vector<std::string> framed_origins;  // the origins the content-security policy frames
};

// True when a frame of the window may load the document at `address`: an address of the app's
// own origin or of an origin the page policy frames, "about:blank" and "about:srcdoc", and a
// blob: address of the app's own origin. Everything else (other origins, data:, file:, the app's
// scheme with another host) is refused.
bool may_load_document(const NavigationPolicy& policy, std::string_view address);

// True when a request to `origin` may raise an authentication dialog: the service's own only.
bool may_ask_for_credentials(const NavigationPolicy& policy, std::string_view origin);

}  // namespace quorvel::config
