/*
 * Finds an embedded file by key: the perfect hash proposes one row, and comparing the keys
 * confirms or rejects it.
 */
#include "config/asset_table.hpp"

#include <stdexcept>

namespace quorvel::config {

StaticAssetTable::StaticAssetTable(std::vector<EmbeddedAsset> rows, std::span<const std::uint32_t> seeds,
                                   std::span<const std::int32_t> slots)
    : rows_(std::move(rows)), hash_{seeds, slots} {
  for (const auto index : slots) {
    if (index >= static_cast<std::int64_t>(rows_.size()))
      throw std::invalid_argument("asset slot out of range");
  }
}

const EmbeddedAsset* StaticAssetTable::find(std::string_view key) const {
  const auto index = hash_.candidate(key);
  if (!index) return nullptr;
  const auto& row = rows_[*index];
  // A perfect hash can propose a row even for a key it was not built from, so the stored key
  // decides.
  return row.key == key ? &row : nullptr;
}

}  // namespace quorvel::config
