// The program's icon, drawn in code at any size: a light aircraft seen from above in the middle,
// two pairs of amber arcs radiating from it, on a dark navy field. The default window icon is the
// 32 by 32 drawing; the bundle's image files are generated from the same drawing.
#pragma once

#include <cstdint>
#include <vector>

namespace quorvel::config {

// RGBA, one byte each, rows top to bottom; size * size * 4 bytes.
std::vector<std::uint8_t> draw_icon(int size);

}  // namespace quorvel::config
