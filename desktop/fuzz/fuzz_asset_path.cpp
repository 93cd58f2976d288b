// Request paths of any shape must resolve to a row of the table (or the page) and never crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/assets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const auto& table = quorvel::config::embedded_assets();
  const auto response = quorvel::config::serve_asset(table, path, "default-src 'self'; script-src 'self'");
  const auto* asset = quorvel::config::resolve_asset(table, path);
  if (response.status != 200 || asset == nullptr || response.body.size() != asset->raw_size) std::abort();
  if (table.find(asset->key) != asset) std::abort();
  return 0;
}
