/*
 * Turns a request path into a response: the path is normalized and tried in the table under up to
 * three keys, and the row found is unpacked, given a content type and, for HTML, a policy header.
 * A path that matches nothing gets the page, so a 404 is left for a table without "/index.html" or
 * a row whose bytes do not fit its recorded size.
 */
#include "config/assets.hpp"

#include <array>
#include <vector>

#include "config/brotli_codec.hpp"
#include "config/content_type.hpp"
#include "config/csp.hpp"
#include "config/text.hpp"
#include "config/url.hpp"

namespace quorvel::config {
namespace {

// Longer request paths cannot name an embedded file; they go straight to the page.
constexpr std::size_t kMaxPathLength = 4096;

// The path as the table keys it, without its leading "/": one trailing "/" dropped,
// percent-decoded, one leading "/" dropped, "index.html" when empty.
std::string normalized_path(std::string_view request_path) {
  const auto query = request_path.find_first_of("?#");
  auto path = request_path.substr(0, query);
  // The slash goes before decoding, so an encoded "%2F" at the end is kept as part of the name.
  // "/docs/?x=1" becomes "docs", and "/" becomes empty and then "index.html".
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string decoded = percent_decode(path);
  if (!decoded.empty() && decoded.front() == '/') decoded.erase(0, 1);
  if (decoded.empty()) decoded = "index.html";
  return decoded;
}

}  // namespace

const EmbeddedAsset* resolve_asset(const AssetTable& table, std::string_view request_path) {
  if (request_path.size() <= kMaxPathLength) {
    const std::string path = normalized_path(request_path);
    // For "docs" the keys are "/docs", "/docs.html" and "/docs/index.html"; the first one present
    // wins.
    const std::array<std::string, 3> candidates{concat({"/", path}), concat({"/", path, ".html"}),
                                                concat({"/", path, "/index.html"})};
    for (const auto& key : candidates) {
      if (const auto* asset = table.find(key)) return asset;
    }
  }
  return table.find("/index.html");
}

std::optional<std::string> asset_contents(const EmbeddedAsset& asset) {
  std::optional<std::string> body;
  switch (asset.storage) {
    case AssetStorage::brotli:
      body = brotli_decompress(asset.stored, asset.raw_size);
      break;
    case AssetStorage::raw:
      body.emplace(reinterpret_cast<const char*>(asset.stored.data()), asset.stored.size());
      break;
  }
  // Decompression only enforces raw_size as an upper limit, so a stream that inflates to fewer
  // bytes is caught here.
  if (!body || body->size() != asset.raw_size) return std::nullopt;
  return body;
}

AssetResponse serve_asset(const AssetTable& table, std::string_view request_path, std::string_view policy) {
  AssetResponse response;
  const auto* asset = resolve_asset(table, request_path);
  // A damaged row is as good as missing.
  auto body = asset ? asset_contents(*asset) : std::nullopt;
  if (!body) {
    response.status = 404;
    response.content_type = "text/plain";
    return response;
  }
  response.content_type = content_type_for(asset->key, *body);
  if (response.content_type == "text/html") {
    // A script-src such as 'self' blocks inline scripts unless their hashes are listed, so the
    // policy is extended for each HTML file with its own.
    response.headers.emplace_back("Content-Security-Policy",
                                  add_script_sources(policy, asset->inline_script_hashes));
  }
  response.body = std::move(*body);
  return response;
}

}  // namespace quorvel::config
