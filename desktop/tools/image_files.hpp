// Encodes RGBA images as PNG and ICO files, byte for byte the same on every run.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quorvel::tools {

// An 8-bit RGBA PNG of a square image (size * size * 4 bytes, rows top to bottom).
std::vector<std::uint8_t> encode_png(std::span<const std::uint8_t> rgba, int size);

struct IcoImage {
  int size;                       // 1 to 256
  std::vector<std::uint8_t> png;  // the image as PNG
};
// An ICO file holding each image as a PNG entry.
std::vector<std::uint8_t> encode_ico(std::span<const IcoImage> images);

}  // namespace quorvel::tools
