// Brotli compression for the build-time generators and decompression for serving.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvel::config {

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> data, int quality = 11);

// Decompresses a whole brotli stream. nullopt when the stream is corrupt, truncated, or would
// grow past `max_size`.
std::optional<std::string> brotli_decompress(std::span<const std::uint8_t> compressed, std::size_t max_size);

}  // namespace quorvel::config
