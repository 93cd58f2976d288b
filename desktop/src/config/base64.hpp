// Base64 (standard alphabet, with padding) and the content-security hash of a text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::config {

std::string base64_encode(std::span<const std::uint8_t> bytes);
// Strict: the standard alphabet with padding; surrounding white space is ignored.
std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text);

// "'sha256-" + Base64 of the SHA-256 of `text` + "'", as a content-security source.
std::string csp_sha256(std::string_view text);

}  // namespace quorvel::config
