// Until the compiled configuration is part of the build: the configuration's entry points over
// the test configuration, so that the shell links.
#include <stdexcept>

#include "config/context.hpp"
#include "support.hpp"

namespace quorvel::config {

namespace {
class NoAssets final : public AssetTable {
 public:
  const EmbeddedAsset* find(std::string_view /*key*/) const override { return nullptr; }
  std::span<const EmbeddedAsset> all() const override { return {}; }
};
}  // namespace

const AssetTable& embedded_assets() {
  static const NoAssets table;
  return table;
}

Context generated_context(const AssetTable& assets) {
  Context context = shell::testing::test_context();
  context.assets = &assets;
  return context;
}

Context run_context_on_thread(const AssetTable& assets) { return generated_context(assets); }

}  // namespace quorvel::config
