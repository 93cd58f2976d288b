// Writes the icon files from the icon drawing:
//   quorvel_make_icons <icons dir> <client public dir>
// <icons dir> gets 32x32.png, 128x128.png and icon.ico; <client public dir> gets icon-32.png.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "config/icon.hpp"
#include "config/text.hpp"
#include "image_files.hpp"

namespace {

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Opening is not checked separately: a failed open leaves the stream in a failed state, which is
  // reported here too.
  if (!out) throw std::runtime_error(quorvel::config::concat({"cannot write ", path.string()}));
}

// The same size goes to the drawing and the encoder, which throws if the pixel count does not
// match it.
std::vector<std::uint8_t> png_of_size(int size) {
  return quorvel::tools::encode_png(quorvel::config::draw_icon(size), size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quorvel_make_icons <icons dir> <client public dir>\n";
    return 2;
  }
  // Any failure in drawing, encoding or writing ends in one message and exit code 1; files written
  // before it stay in place.
  try {
    const std::filesystem::path icons = argv[1], client = argv[2];
    // Opening an output file does not create its directory. Directories that already exist are
    // accepted, so the tool can be run again.
    std::filesystem::create_directories(icons);
    std::filesystem::create_directories(client);
    write_file(icons / "32x32.png", png_of_size(32));
    write_file(icons / "128x128.png", png_of_size(128));
    // Each number must match its PNG, because encode_ico copies it into the directory without
    // looking at the image.
    const std::vector<quorvel::tools::IcoImage> entries{
        {16, png_of_size(16)}, {32, png_of_size(32)}, {48, png_of_size(48)}, {256, png_of_size(256)}};
    write_file(icons / "icon.ico", quorvel::tools::encode_ico(entries));
    write_file(client / "icon-32.png", png_of_size(32));
  } catch (const std::exception& e) {
    std::cerr << "quorvel_make_icons: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
