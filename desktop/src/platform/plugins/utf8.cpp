/*
 * Walks text one UTF-8 sequence at a time, with one strict decoder behind both public functions:
 * the first returns nothing at the first bad byte, the second replaces that byte and goes on.
 */
#include "platform/plugins/utf8.hpp"

namespace quorvel::platform::plugins {
namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not valid.
std::size_t utf8_sequence_length(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // Reads the first byte unchecked: callers must pass a non-empty view.
  unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t len;
  char32_t min;
  char32_t cp;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past U+10FFFF. The bytes C0 AF decode to 0x2F,
  // below the two-byte minimum 0x80, so they give 0.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string utf8_or_empty(std::string text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t len = utf8_sequence_length(rest);
    if (len == 0) return {};
    rest.remove_prefix(len);
  }
  return text;
}

std::string utf8_lossy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t len = utf8_sequence_length(text);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so E2 82 41 becomes two replacement characters and then A.
      len = 1;
    } else {
      out.append(text.substr(0, len));
    }
    text.remove_prefix(len);
  }
  return out;
}

}  // namespace quorvel::platform::plugins
