// Small URL helpers: canonical addresses for the opener and the updater, and origins for the
// access test and the content-security policy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::config {

struct Origin {
  std::string scheme;  // lower case
  std::string host;    // lower case
  std::optional<std::uint16_t> port;
  bool operator==(const Origin&) const = default;
};

// Parses an origin of the form "scheme://host[:port]" and nothing else (no user, path, query or
// fragment; a port of 1 to 5 digits up to 65535). Scheme and host compare case-insensitively.
std::optional<Origin> parse_origin(std::string_view text);

// "scheme://host[:port]" of an absolute address (the text up to its path), lower-cased.
std::string origin_of(std::string_view url);

// The canonical form of an absolute address, or nullopt when it does not parse:
//   - leading and trailing C0 controls and blanks are dropped, tabs and line breaks removed;
//   - the scheme is lower-cased;
//   - http and https: any run of "/" or "\" after the scheme, user info kept percent-encoded, the
//     host lower-cased (ASCII letters, digits, "-", "." and "_" only, or an IPv6 literal),
//     the default port dropped, "\" read as "/", "." and ".." path segments resolved, and
//     blanks, quotes, angle brackets, controls and non-ASCII bytes percent-encoded;
//   - any other scheme: the rest is kept with the same characters percent-encoded.
std::optional<std::string> canonical_url(std::string_view text);

// True when `text` is an absolute http or https address with a host.
bool is_http_url(std::string_view text);

}  // namespace quorvel::config
