/*
 * Both encoders build the file in memory by appending, so the order of the calls is the layout of
 * the file. encode_png puts a filter byte before each row, deflates the rows and wraps the result
 * in chunks; encode_ico writes a directory of sizes and offsets, then the PNG data it points to.
 * PNG numbers are big-endian and ICO numbers little-endian, hence the separate helpers.
 */
#include "image_files.hpp"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

namespace quorvel::tools {
namespace {

void put_u32_be(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Highest byte first: 32 becomes 00 00 00 20 in hex.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_u16_le(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32_le(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  put_u32_be(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and data but not the
  // length. The length in turn counts the data alone, so IEND has length 0.
  const auto start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put_u32_be(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encode_png(std::span<const std::uint8_t> rgba, int size) {
  const std::size_t row = static_cast<std::size_t>(size) * 4;
  // Testing the sign first means a negative size, which turns into a huge `row` above, is rejected
  // before that value is used.
  if (size <= 0 || rgba.size() != row * size)
    throw std::invalid_argument("image size does not match its pixels");
  std::vector<std::uint8_t> raw;
  // One extra byte per row for the filter: size 32 gives 32 rows of 129 bytes, 4128 in all.
  raw.reserve((row + 1) * size);
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);  // filter: none
    raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
               rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
  }
  // compress2 reads this as the buffer's capacity and overwrites it with the length actually used,
  // to which `packed` is then cut.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    throw std::runtime_error("deflate failed");
  }
  packed.resize(packed_size);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  put_u32_be(header, static_cast<std::uint32_t>(size));
  put_u32_be(header, static_cast<std::uint32_t>(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  put_chunk(out, "IHDR", header);
  put_chunk(out, "IDAT", packed);
  put_chunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> encode_ico(std::span<const IcoImage> images) {
  std::vector<std::uint8_t> out;
  put_u16_le(out, 0);  // reserved
  put_u16_le(out, 1);  // icon
  put_u16_le(out, static_cast<std::uint16_t>(images.size()));
  // Image data begins after the 6-byte header and one 16-byte entry per image, so with four images
  // the first starts at 70.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const auto& image : images) {
    if (image.size < 1 || image.size > 256) throw std::invalid_argument("ICO images are 1 to 256 pixels");
    // 256 does not fit in a byte, and the format writes it as 0.
    out.push_back(static_cast<std::uint8_t>(image.size == 256 ? 0 : image.size));  // width
    out.push_back(static_cast<std::uint8_t>(image.size == 256 ? 0 : image.size));  // height
    out.push_back(0);                                                              // no palette
    out.push_back(0);                                                              // reserved
    put_u16_le(out, 1);                                                            // colour planes
    put_u16_le(out, 32);                                                           // bits per pixel
    put_u32_le(out, static_cast<std::uint32_t>(image.png.size()));
    put_u32_le(out, offset);
    offset += static_cast<std::uint32_t>(image.png.size());
  }
  // Must follow the same order as the loop above, since the offsets were summed in that order.
  for (const auto& image : images) out.insert(out.end(), image.png.begin(), image.png.end());
  return out;
}

}  // namespace quorvel::tools
