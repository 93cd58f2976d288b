/*
 * Turns address text into a canonical URL or an origin. canonical_url cleans the text, reads the
 * scheme and passes http and https to canonical_http, which rebuilds the address piece by piece;
 * for other schemes the remainder is only encoded. origin_of is a separate path that reads its
 * input as it stands, without the cleaning. Both use the same host and port tests, and no state is
 * kept between calls.
 */
#include "config/url.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "config/text.hpp"

namespace quorvel::config {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

bool is_scheme(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s.front()))) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

std::optional<std::uint16_t> parse_port(std::string_view digits) {
  // At most five digits keep the value at 99999 or below, so it cannot overflow before the range
  // test; "00080" is accepted as 80.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

bool is_host_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// An IPv6 literal in brackets: hex digits, ":" and "." (for an embedded IPv4 tail).
bool is_ipv6_literal(std::string_view host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  const auto inner = host.substr(1, host.size() - 2);
  return inner.find(':') != std::string_view::npos && std::all_of(inner.begin(), inner.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
         });
}

bool valid_host(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') return is_ipv6_literal(host);
  return std::all_of(host.begin(), host.end(), is_host_char);
}

// Percent-encodes controls, blanks, non-ASCII bytes and the characters in `extra`.
void append_encoded(std::string& out, std::string_view part, std::string_view extra) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char ch : part) {
    const auto c = static_cast<unsigned char>(ch);
    // "%" is in none of the callers' sets, so escapes already present are not encoded twice. The
    // byte 0xC3 splits into 12 and 3 and becomes "%C3".
    if (c <= 0x20 || c >= 0x7f || extra.find(ch) != std::string_view::npos) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
}

// Drops leading and trailing C0 controls and blanks, and every tab and line break.
std::string cleaned(std::string_view text) {
  const auto is_c0_or_space = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && is_c0_or_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_c0_or_space(text.back())) text.remove_suffix(1);
  std::string out;
  for (char c : text) {
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

// Resolves "." and ".." segments of an absolute path ("/a/./b/../c" -> "/a/c").
std::string resolve_dots(std::string_view path) {
  std::vector<std::string_view> segments;
  // Starts at 1 to step over the leading "/", which the caller must supply. Empty segments are
  // kept: "/a/" yields "a" and an empty one, which the join below turns back into "/a/".
  std::size_t start = 1;
  bool trailing_slash = false;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const auto segment = path.substr(start, end - start);
    const bool last = end == path.size();
    if (segment == "..") {
      // At the root there is nothing to remove, so "/../a" becomes "/a". As the last segment it
      // leaves a closing slash: "/a/b/.." becomes "/a/".
      if (!segments.empty()) segments.pop_back();
      trailing_slash = last;
    } else if (segment == ".") {
      trailing_slash = last;
    } else {
      segments.push_back(segment);
      trailing_slash = false;
    }
    start = end + 1;
  }
  std::string out;
  for (const auto segment : segments) out.append("/").append(segment);
  if (trailing_slash || out.empty()) out += "/";
  return out;
}

std::optional<std::string> canonical_http(const std::string& scheme, std::string_view rest) {
  while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) rest.remove_prefix(1);
  // The delimiter stays at the front of rest, so a non-empty path starts with a slash of either
  // kind, as resolve_dots needs once backslashes are replaced.
  const auto authority_end = rest.find_first_of("/\\?#");
  auto authority = rest.substr(0, authority_end);
  rest = authority_end == std::string_view::npos ? std::string_view{} : rest.substr(authority_end);

  std::string out = concat({scheme, "://"});
  // The last "@" ends the user information and earlier ones are encoded, so "a@b@host" becomes
  // "a%40b@host" and leaves no doubt about where the host starts.
  const auto at = authority.rfind('@');
  if (at != std::string_view::npos) {
    append_encoded(out, authority.substr(0, at), "\"<>`#?/\\^{}|[]@");
    out += '@';
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  std::optional<std::uint16_t> port;
  const auto colon = authority.rfind(':');
  // A "]" after the last colon means that the colon is inside an IPv6 literal: "[::1]" has no
  // port, "[::1]:8080" has one.
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    host = authority.substr(0, colon);
    const auto digits = authority.substr(colon + 1);
    if (!digits.empty()) {
      port = parse_port(digits);
      if (!port) return std::nullopt;
    }
  }
  const std::string host_text = lowered(host);
  if (!valid_host(host_text)) return std::nullopt;
  out += host_text;
  const std::uint16_t default_port = scheme == "https" ? 443 : 80;
  if (port && *port != default_port) out.append(":").append(std::to_string(*port));

  const auto query_at = rest.find_first_of("?#");
  std::string path(rest.substr(0, query_at));
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) path.push_back('/');
  append_encoded(out, resolve_dots(path), "\"<>`{}|^");
  if (query_at != std::string_view::npos) {
    auto tail = rest.substr(query_at);
    // For "?a=1#b" hash is 4, so the query is the 3 characters "a=1" and "#b" is left for the
    // fragment. A tail that starts with "#" skips the query, and a "?" in it stays part of the
    // fragment.
    const auto hash = tail.find('#', 0);
    if (tail.front() == '?') {
      out += '?';
      append_encoded(out, tail.substr(1, hash == std::string_view::npos ? std::string_view::npos : hash - 1),
                     "\"<>`'");
      tail = hash == std::string_view::npos ? std::string_view{} : tail.substr(hash);
    }
    if (!tail.empty()) {
      out += '#';
      append_encoded(out, tail.substr(1), "\"<>`");
    }
  }
  return out;
}

}  // namespace

std::string origin_of(std::string_view url) {
  const auto sep = url.find("://");
  if (sep == std::string_view::npos || !is_scheme(url.substr(0, sep))) return {};
  auto authority = url.substr(sep + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // User information goes before the colon search; otherwise the colon in "user:pass@host" would
  // be taken for the start of a port.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string port;
  const auto colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    host = authority.substr(0, colon);
    const auto number = parse_port(authority.substr(colon + 1));
    if (!number) return {};
    // The parsed number is written back, so ":0080" becomes ":80". Unlike in canonical_http, a
    // default port is kept.
    port = concat({":", std::to_string(*number)});
  }
  const std::string host_text = lowered(host);
  if (!valid_host(host_text)) return {};
  return concat({lowered(url.substr(0, sep)), "://", host_text, port});
}

std::optional<std::string> canonical_url(std::string_view text) {
  // Cleaning comes first because a tab or line break inside the scheme would fail is_scheme. The
  // views below point into input, which lives until the result is built.
  const std::string input = cleaned(text);
  const auto colon = input.find(':');
  if (colon == std::string::npos || !is_scheme(std::string_view(input).substr(0, colon))) return std::nullopt;
  const std::string scheme = lowered(std::string_view(input).substr(0, colon));
  const auto rest = std::string_view(input).substr(colon + 1);
  if (scheme == "http" || scheme == "https") return canonical_http(scheme, rest);
  std::string out = concat({scheme, ":"});
  append_encoded(out, rest, "\"<>`");
  return out;
}

std::string percent_decode(std::string_view text) {
  const auto hex_value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound requires both digits to be there, so a final "%4" is copied as it is. "%41" gives
    // 4 * 16 + 1 = 65, "A". Decoded output is not read again: "%2541" gives "%41".
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex_value(text[i + 1]);
      const int lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool is_http_url(std::string_view text) {
  const auto canonical = canonical_url(text);
  // canonical_http returns nothing without a valid host, so the prefix is enough to prove that
  // there is one.
  return canonical && (canonical->starts_with("https://") || canonical->starts_with("http://"));
}

}  // namespace quorvel::config
