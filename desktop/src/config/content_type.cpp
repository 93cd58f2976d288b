/*
 * Picks a content type in two stages. A listed extension decides at once, without a look at the
 * contents; otherwise the first bytes are compared with known file signatures, then tested for
 * HTML and last for UTF-8 text. What fits none of these is served as "application/octet-stream".
 */
#include "config/content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace quorvel::config {
namespace {

// Extensions must be listed in lower case and without the dot, because the lookup lowers the key's
// extension and compares it whole.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kByExtension{{
    {"html", "text/html"},
    {"htm", "text/html"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
    {"ico", "image/vnd.microsoft.icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"wasm", "application/wasm"},
    {"txt", "text/plain"},
    {"xml", "application/xml"},
}};

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Skips a byte order mark and then white space within the first 256 bytes, and ignores case, so a
// blank line before "<!DOCTYPE HTML>" does not hide it.
bool looks_like_html(std::string_view contents) {
  auto text = contents.substr(0, 256);
  if (starts_with(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  // 14 is the length of "<!doctype html", the longer of the two openings.
  std::string head(text.substr(0, 14));
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return starts_with(head, "<!doctype html") || starts_with(head, "<html");
}

// True when the sample is UTF-8 text without control characters other than white space. A
// character cut off by the end of the sample counts as text.
bool looks_like_text(std::string_view sample) {
  std::size_t i = 0;
  while (i < sample.size()) {
    const auto c = static_cast<unsigned char>(sample[i]);
    if (c < 0x80) {
      const bool space = c == '\t' || c == '\n' || c == '\r' || c == '\f';
      if ((c < 0x20 && !space) || c == 0x7f) return false;
      ++i;
      continue;
    }
    std::size_t extra = 0;
    // 0xc0 and 0xc1 could only start overlong forms, and bytes above 0xf4 would lie past U+10FFFF;
    // these and stray continuation bytes end in the last branch.
    if (c >= 0xc2 && c <= 0xdf) {
      extra = 1;
    } else if (c >= 0xe0 && c <= 0xef) {
      extra = 2;
    } else if (c >= 0xf0 && c <= 0xf4) {
      extra = 3;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      if (i + k >= sample.size()) return true;
      if ((static_cast<unsigned char>(sample[i + k]) & 0xc0) != 0x80) return false;
    }
    // Steps over the lead byte and its continuation bytes: 0xC3 0xA9 has extra 1, so i moves on by
    // 2.
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string_view content_type_for(std::string_view key, std::string_view contents) {
  const auto slash = key.rfind('/');
  // Only the part after the last slash is searched for a dot, so "/v1.2/readme" has no extension;
  // neither has a name that ends in a dot.
  const auto name = slash == std::string_view::npos ? key : key.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos && dot + 1 < name.size()) {
    std::string ext(name.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [extension, type] : kByExtension) {
      if (ext == extension) return type;
    }
  }
  if (starts_with(contents, "\x89PNG\r\n\x1a\n")) return "image/png";
  if (starts_with(contents, "\xFF\xD8\xFF")) return "image/jpeg";
  if (starts_with(contents, "GIF87a") || starts_with(contents, "GIF89a")) return "image/gif";
  if (starts_with(contents, "wOFF")) return "font/woff";
  if (starts_with(contents, "wOF2")) return "font/woff2";
  // The length is given because the signature starts with a NUL, where a plain literal would end.
  if (starts_with(contents, std::string_view("\0asm", 4))) return "application/wasm";
  // HTML is text too, so it must be tested first. Empty contents pass the text test and become
  // "text/plain".
  if (looks_like_html(contents)) return "text/html";
  if (looks_like_text(contents.substr(0, 4096))) return "text/plain";
  return "application/octet-stream";
}

}  // namespace quorvel::config
