// Small URL helpers: canonical addresses for the opener and the updater, and origins for the
// access test and the content-security policy.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::config {

// The origin of an absolute address: "scheme://host[:port]", scheme and host lower-cased, user
// information dropped, the port as a number. Empty when the address has no scheme followed by
// "//" (about:blank, data:, a relative address), no host, or a host or port that is not one
// (blanks, controls, a port above 65535). The one origin parser: the bridge, the access test and
// the configuration all read origins through it.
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

// Percent-decodes; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text);

// True when `text` is an absolute http or https address with a host.
bool is_http_url(std::string_view text);

}  // namespace quorvel::config
