// The asset table that generated code builds: rows in a fixed order and the perfect hash that
// finds a row by its key.
#pragma once

#include <vector>

#include "config/assets.hpp"
#include "config/perfect_hash.hpp"

namespace quorvel::config {

class StaticAssetTable final : public AssetTable {
 public:
  StaticAssetTable(std::vector<EmbeddedAsset> rows, std::span<const std::uint32_t> seeds,
                   std::span<const std::int32_t> slots);

  const EmbeddedAsset* find(std::string_view key) const override;
  std::span<const EmbeddedAsset> all() const override { return rows_; }

 private:
  std::vector<EmbeddedAsset> rows_;
  PerfectHashView hash_;
};

}  // namespace quorvel::config
