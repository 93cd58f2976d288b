// A minimal perfect hash for a fixed set of keys (hash and displace): each key falls into a
// bucket by one hash, and each bucket carries the seed that sends its keys to free slots. The
// parameters are computed once, at build time, by build_perfect_hash and compiled in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel::config {

// 64-bit FNV-1a over the key, started from the seed, then a final mix.
constexpr std::uint64_t seeded_hash(std::string_view key, std::uint64_t seed) {
  std::uint64_t h = 0xcbf29ce484222325ULL ^ (seed * 0x9e3779b97f4a7c15ULL);
  for (char c : key) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

struct PerfectHashView {
  std::span<const std::uint32_t> seeds;  // one per bucket
  std::span<const std::int32_t> slots;   // index of the key in each slot, -1 when free

  // The index of the only key that can equal `key`, or nullopt; the caller compares the key.
  std::optional<std::size_t> candidate(std::string_view key) const {
    if (seeds.empty() || slots.empty()) return std::nullopt;
    const auto bucket = seeded_hash(key, 0) % seeds.size();
    const auto slot = seeded_hash(key, seeds[bucket]) % slots.size();
    const auto index = slots[slot];
    if (index < 0) return std::nullopt;
    return static_cast<std::size_t>(index);
  }
};

struct PerfectHash {
  std::vector<std::uint32_t> seeds;
  std::vector<std::int32_t> slots;
  PerfectHashView view() const { return {seeds, slots}; }
};

// Builds the parameters for distinct keys. Throws std::invalid_argument on a repeated key.
PerfectHash build_perfect_hash(std::span<const std::string_view> keys);

}  // namespace quorvel::config
