// The client's build output, embedded in the executable (each file brotli-compressed, or as it is
// where that is smaller, as for images and fonts), and the pure function that answers a request at
// the shell's local origin from it. Nothing here touches the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::config {

// How a file's bytes are kept in the table.
enum class AssetStorage : std::uint8_t {
  brotli,  // a brotli stream that inflates to the file
  raw,     // the file itself
};

struct EmbeddedAsset {
  std::string_view key;                  // "/index.html", "/assets/index-….js"
  std::span<const std::uint8_t> stored;  // as `storage` says
  std::size_t raw_size = 0;
  // For an HTML file: the content-security hashes ("'sha256-…'") of its inline scripts.
  std::span<const std::string_view> inline_script_hashes{};
  AssetStorage storage = AssetStorage::brotli;
};

// The file's bytes; nullopt when the row is damaged (a stream that does not inflate to exactly
// `raw_size` bytes, or raw bytes of another size).
std::optional<std::string> asset_contents(const EmbeddedAsset& asset);

// A read-only table of embedded assets, looked up by exact key through a perfect hash.
class AssetTable {
 public:
  virtual ~AssetTable() = default;
  virtual const EmbeddedAsset* find(std::string_view key) const = 0;
  virtual std::span<const EmbeddedAsset> all() const = 0;
};

// The table generated at build time from the client's build output.
const AssetTable& embedded_assets();

struct AssetResponse {
  int status = 200;  // 200, or 404 when not even "/index.html" exists
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;  // e.g. Content-Security-Policy
  std::string body;                                          // the file's bytes
};

// Answers a request path (as it arrives, percent-encoded, with or without a query) from the table.
// `policy` is the full content-security policy sent on HTML answers.
AssetResponse serve_asset(const AssetTable& table, std::string_view request_path, std::string_view policy);

// The key that a request path resolves to in `table` (step 1 and 2 of serving), or nullptr when
// not even "/index.html" is there.
const EmbeddedAsset* resolve_asset(const AssetTable& table, std::string_view request_path);

}  // namespace quorvel::config
