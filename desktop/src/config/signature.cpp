/*
 * Checks that a block of data was signed with a configured minisign key. Both inputs arrive as
 * Base64 text and are parsed into fixed-size arrays first, so libsodium gets keys and signatures
 * of the right length. verify_minisign then goes through its tests in order: key, signature, key
 * id, signature over the data, signature over the trusted comment. The first that fails ends the
 * run with its own text, and the comment is handed out only after the last.
 */
#include "config/signature.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "config/base64.hpp"

namespace quorvel::config {
namespace {

constexpr std::size_t kKeyIdSize = 8;
// The space after the colon belongs to kTrustedPrefix alone: parse_signature cuts that prefix off,
// and what remains must equal the signed bytes. The untrusted line is recognised and then ignored.
constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
// A signature file is four short lines; anything much larger is not one.
constexpr std::size_t kMaxSignatureFile = 64 * 1024;

struct PublicKey {
  std::array<std::uint8_t, kKeyIdSize> key_id{};
  std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> key{};
};

struct Signature {
  bool prehashed = false;
  std::array<std::uint8_t, kKeyIdSize> key_id{};
  std::array<std::uint8_t, crypto_sign_BYTES> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, crypto_sign_BYTES> global_signature{};
};

VerifyResult failure(std::string why) { return {false, std::move(why), {}}; }

// Splits text into lines at "\n", dropping a "\r" before it; a final line break is optional.
std::vector<std::string_view> lines_of(std::string_view text) {
  // The views point into the caller's text, which must outlive them. "a\r\nb\n" gives "a" and "b";
  // a further blank line counts as a line, so the exact counts tested by the parsers reject it.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::optional<PublicKey> key_from_line(std::string_view line) {
  const auto bytes = base64_decode(line);
  if (!bytes || bytes->size() != 2 + kKeyIdSize + crypto_sign_PUBLICKEYBYTES) return std::nullopt;
  if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd') return std::nullopt;
  PublicKey key;
  std::copy_n(bytes->begin() + 2, kKeyIdSize, key.key_id.begin());
  std::copy_n(bytes->begin() + 2 + kKeyIdSize, crypto_sign_PUBLICKEYBYTES, key.key.begin());
  return key;
}

// The configured key: Base64 of the two-line key file, or the bare key line.
std::optional<PublicKey> parse_public_key(std::string_view configured) {
  // A bare key line decodes to 2 + 8 + 32 = 42 bytes. A whole key file is longer, as its key line
  // alone is 56 Base64 characters, so it fails that size test and falls through to the two-line
  // form.
  if (auto bare = key_from_line(configured)) return bare;
  const auto file = base64_decode(configured);
  if (!file) return std::nullopt;
  const auto lines = lines_of(as_text(*file));
  if (lines.size() != 2 || !lines[0].starts_with(kUntrustedPrefix)) return std::nullopt;
  return key_from_line(lines[1]);
}

std::optional<Signature> parse_signature(std::string_view encoded) {
  if (encoded.size() > kMaxSignatureFile) return std::nullopt;
  const auto file = base64_decode(encoded);
  if (!file) return std::nullopt;
  const auto lines = lines_of(as_text(*file));
  if (lines.size() != 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix)) {
    return std::nullopt;
  }
  const auto sig = base64_decode(lines[1]);
  const auto global = base64_decode(lines[3]);
  if (!sig || sig->size() != 2 + kKeyIdSize + crypto_sign_BYTES || !global ||
      global->size() != crypto_sign_BYTES) {
    return std::nullopt;
  }
  Signature out;
  if ((*sig)[0] == 'E' && (*sig)[1] == 'D') {
    out.prehashed = true;
  } else if (!((*sig)[0] == 'E' && (*sig)[1] == 'd')) {
    return std::nullopt;
  }
  std::copy_n(sig->begin() + 2, kKeyIdSize, out.key_id.begin());
  std::copy_n(sig->begin() + 2 + kKeyIdSize, crypto_sign_BYTES, out.signature.begin());
  // Copied into a string, since the line is a view into the decoded file, which is gone after the
  // return.
  out.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  std::copy(global->begin(), global->end(), out.global_signature.begin());
  return out;
}

}  // namespace

VerifyResult verify_minisign(std::string_view public_key_b64, std::string_view signature_b64,
                             std::span<const std::uint8_t> data) {
  if (sodium_init() < 0) return failure("the signature library could not start");
  const auto key = parse_public_key(public_key_b64);
  if (!key) return failure("the update public key is not a valid minisign public key");
  const auto sig = parse_signature(signature_b64);
  if (!sig) return failure("the signature is not a valid minisign signature");
  // The id is only a label, so a match proves nothing yet; the test gives a clearer message than a
  // failed signature would.
  if (sig->key_id != key->key_id) return failure("the signature was made with another key");

  bool valid = false;
  if (sig->prehashed) {
    // The prehashed form signs the 64-byte unkeyed BLAKE2b digest; any other length would give a
    // different digest and no match.
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    valid = crypto_sign_verify_detached(sig->signature.data(), digest.data(), digest.size(),
                                        key->key.data()) == 0;
  } else {
    valid =
        crypto_sign_verify_detached(sig->signature.data(), data.data(), data.size(), key->key.data()) == 0;
  }
  if (!valid) return failure("the signature does not match the file");

  // The second signature covers the 64 signature bytes and then the comment, so a 40-byte comment
  // makes a 104-byte message. Including the signature ties the comment to this file: one taken
  // from another signed file fails here.
  std::vector<std::uint8_t> global_message(sig->signature.begin(), sig->signature.end());
  global_message.insert(global_message.end(), sig->trusted_comment.begin(), sig->trusted_comment.end());
  if (crypto_sign_verify_detached(sig->global_signature.data(), global_message.data(), global_message.size(),
                                  key->key.data()) != 0) {
    return failure("the trusted comment's signature does not match");
  }
  return {true, {}, sig->trusted_comment};
}

}  // namespace quorvel::config
