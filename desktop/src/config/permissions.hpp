// The resolved permission table that decides which bridge commands the page may call.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quorvel::config {

struct AccessDecision {
  bool allowed = false;
  std::optional<int> scope;  // 1 for opener|open_url
  std::string refusal;       // set when refused; ends " not allowed by ACL"
};

// Tests one call: "plugin:<plugin>|<command>", the calling window's label, and the calling page's
// origin ("scheme://host[:port]"), against the compiled table and the shell's own local origin.
AccessDecision check_access(std::string_view command, std::string_view window_label,
                            std::string_view page_origin);

// Command scope 1 of opener|open_url: returns the canonical address to hand to the system, or the
// refusal text "Not allowed to open url <address>". Pages of `plain_http_service_origin` (the
// context's, non-empty only for the plain-http stand-in on loopback) are opened as well.
struct OpenUrlAllowed {
  std::string canonical;
};
struct OpenUrlRefused {
  std::string message;
};
std::variant<OpenUrlAllowed, OpenUrlRefused> open_url_scope(std::string_view address,
                                                            std::string_view plain_http_service_origin = {});

}  // namespace quorvel::config
