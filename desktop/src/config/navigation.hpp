// Where the window's documents may come from. Decided before a request leaves, so a refused
// address is never asked for anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::config {

struct NavigationPolicy {
  std::string local_origin;                 // the app's own origin, "quorvel://localhost"
  std::vector<std::string> framed_origins;  // the origins the content-security policy frames
};

// True when a frame of the window may load the document at `address`: an address of the app's
// own origin or of an origin the page policy frames, "about:blank" and "about:srcdoc", and a
// blob: address of the app's own origin. Everything else (other origins, data:, file:, the app's
// scheme with another host) is refused.
bool may_load_document(const NavigationPolicy& policy, std::string_view address);

}  // namespace quorvel::config
