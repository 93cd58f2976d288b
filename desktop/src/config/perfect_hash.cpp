/*
 * Searches for seeds that send a fixed set of keys to distinct slots, trying wider tables until
 * one works. build_perfect_hash rejects repeats and chooses the sizes, and place makes one
 * attempt, resetting both arrays of the result first, so nothing of a failed attempt remains. The
 * hashing must stay in step with PerfectHashView::candidate: seed 0 picks the bucket, then the
 * bucket's own seed picks the slot.
 */
#include "config/perfect_hash.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "config/text.hpp"

namespace quorvel::config {
namespace {

constexpr std::uint32_t kMaxSeed = 1u << 20;

// Tries to place every bucket into `slot_count` slots; false when some bucket finds no seed.
bool place(std::span<const std::string_view> keys, std::size_t bucket_count, std::size_t slot_count,
           PerfectHash& out) {
  std::vector<std::vector<std::size_t>> buckets(bucket_count);
  for (std::size_t i = 0; i < keys.size(); ++i) buckets[seeded_hash(keys[i], 0) % bucket_count].push_back(i);
  std::vector<std::size_t> order(bucket_count);
  std::iota(order.begin(), order.end(), 0);
  // Fullest buckets go first, while most slots are free, since they are the hardest to fit; empty
  // ones end up last, which lets the loop below stop at the first of them.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

  out.seeds.assign(bucket_count, 0);
  out.slots.assign(slot_count, -1);
  std::vector<std::size_t> taken;
  for (const auto b : order) {
    if (buckets[b].empty()) break;
    bool placed = false;
    for (std::uint32_t seed = 1; seed < kMaxSeed && !placed; ++seed) {
      taken.clear();
      placed = true;
      for (const auto k : buckets[b]) {
        const auto slot = seeded_hash(keys[k], seed) % slot_count;
        // Keys of the same bucket can collide too, and their slots are not written until the whole
        // bucket fits, so both places are checked.
        if (out.slots[slot] >= 0 || std::find(taken.begin(), taken.end(), slot) != taken.end()) {
          placed = false;
          break;
        }
        taken.push_back(slot);
      }
      if (placed) {
        out.seeds[b] = seed;
        for (std::size_t j = 0; j < taken.size(); ++j)
          out.slots[taken[j]] = static_cast<std::int32_t>(buckets[b][j]);
      }
    }
    if (!placed) return false;
  }
  return true;
}

}  // namespace

PerfectHash build_perfect_hash(std::span<const std::string_view> keys) {
  std::unordered_set<std::string_view> seen;
  for (const auto key : keys) {
    // Equal keys share a slot under every seed, so place would fail at every size and the loop
    // below would never end.
    if (!seen.insert(key).second) throw std::invalid_argument(concat({"repeated key: ", key}));
  }
  PerfectHash out;
  if (keys.empty()) return out;
  // Nine keys give (9 + 3) / 4 = 3 buckets and tables of 9, 10, 11 and so on slots.
  const std::size_t bucket_count = std::max<std::size_t>(1, (keys.size() + 3) / 4);
  // One slot per key is usually enough; widen the table a little at a time if not.
  for (std::size_t slot_count = keys.size();; slot_count += std::max<std::size_t>(1, keys.size() / 8)) {
    if (place(keys, bucket_count, slot_count, out)) return out;
  }
}

}  // namespace quorvel::config
