// The committed icon files must be what the drawing produces; regenerate them with the
// quorvel_icons build target after changing the drawing.
#include "config/icon.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include "image_files.hpp"

namespace quorvel::config {
namespace {

std::vector<std::uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> png(int size) { return tools::encode_png(draw_icon(size), size); }

TEST(IconFiles, CommittedFilesMatchTheDrawing) {
  const std::string icons = QUORVEL_ICONS_DIR;
  EXPECT_EQ(read_file(icons + "/32x32.png"), png(32));
  EXPECT_EQ(read_file(icons + "/128x128.png"), png(128));
  EXPECT_EQ(read_file(std::string(QUORVEL_CLIENT_PUBLIC_DIR) + "/icon-32.png"), png(32));
  const std::vector<tools::IcoImage> entries{{16, png(16)}, {32, png(32)}, {48, png(48)}, {256, png(256)}};
  EXPECT_EQ(read_file(icons + "/icon.ico"), tools::encode_ico(entries));
}

TEST(IconDrawing, NavyFieldAmberArcsAndALightAircraft) {
  const auto rgba = draw_icon(32);
  std::set<std::tuple<int, int, int>> opaque_colours;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    if (rgba[i + 3] == 255) opaque_colours.insert({rgba[i], rgba[i + 1], rgba[i + 2]});
  }
  EXPECT_TRUE(opaque_colours.count({11, 20, 32}));     // the field
  EXPECT_TRUE(opaque_colours.count({245, 166, 35}));   // the arcs
  EXPECT_TRUE(opaque_colours.count({236, 241, 247}));  // the aircraft
  const auto pixel = [&](int x, int y) {
    return std::tuple(rgba[(y * 32 + x) * 4], rgba[(y * 32 + x) * 4 + 1], rgba[(y * 32 + x) * 4 + 2]);
  };
  EXPECT_EQ(pixel(16, 16), std::tuple(236, 241, 247));  // the middle is the aircraft
  EXPECT_EQ(rgba[3], 0);                                // rounded corner: transparent
  // Left and right halves mirror each other.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(x, y), pixel(31 - x, y)) << x << "," << y;
  }
  EXPECT_THROW(draw_icon(0), std::invalid_argument);
}

}  // namespace
}  // namespace quorvel::config
