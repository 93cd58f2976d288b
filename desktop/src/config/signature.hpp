// Minisign signature verification (libsodium): the prehashed "ED" and the legacy "Ed" algorithms,
// the key id, and the trusted comment's global signature. Fails closed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorvel::config {

struct VerifyResult {
  bool ok = false;
  std::string error;            // why verification failed; empty when ok
  std::string trusted_comment;  // the signed comment; only set when ok
};

// `public_key_b64`: Base64 of the two-line public-key file (as configured), or the bare key line.
// `signature_b64`: Base64 of the signature file (as a release record carries it).
VerifyResult verify_minisign(std::string_view public_key_b64, std::string_view signature_b64,
                             std::span<const std::uint8_t> data);

}  // namespace quorvel::config
