/*
 * Wraps libsodium's Base64 and SHA-256 in standard C++ types; the public functions initialize the
 * library before they use it.
 */
#include "config/base64.hpp"

#include <sodium.h>

#include <stdexcept>

#include "config/text.hpp"

namespace quorvel::config {
namespace {

void ensure_sodium() {
  // The static runs sodium_init once, even when several threads arrive together. A result of 1
  // means that it was already initialized, so only negative values are failures.
  static const int ready = sodium_init();
  if (ready < 0) throw std::runtime_error("libsodium failed to start");
}

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes) {
  ensure_sodium();
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  ensure_sodium();
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // Four characters give at most three bytes, and the extra 3 cover an incomplete last group:
  // "QUJD" reserves 6 bytes and uses 3.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium can report success after stopping early, so the end must also
  // be compared with the end of the text.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::string csp_sha256(std::string_view text) {
  ensure_sodium();
  std::uint8_t digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return concat({"'sha256-", base64_encode(digest), "'"});
}

}  // namespace quorvel::config
