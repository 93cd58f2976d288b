#include "config/brotli_codec.hpp"

#include <brotli/decode.h>
#include <brotli/encode.h>

#include <stdexcept>

namespace quorvel::config {

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> data, int quality) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(data.size()));
  if (out.empty()) out.resize(16);  // the bound is 0 only for sizes that overflow it
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(), data.data(),
                             &size, out.data())) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

std::optional<std::string> brotli_decompress(std::span<const std::uint8_t> compressed, std::size_t max_size) {
  // Decodes straight into a buffer of the largest allowed size; a stream that needs more room,
  // is corrupt or is cut short fails.
  std::string out(max_size, '\0');
  std::size_t size = out.size();
  if (BrotliDecoderDecompress(compressed.size(), compressed.data(), &size,
                              reinterpret_cast<std::uint8_t*>(out.data())) != BROTLI_DECODER_RESULT_SUCCESS) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

}  // namespace quorvel::config
