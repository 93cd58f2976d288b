// Prints figures about the embedded client: its size against the build output's, the time to
// serve the page and the largest script, and the perfect hash's lookup time.
//   quorvel_bench_assets <client dist dir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "config/assets.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Times each call separately and takes the middle value, so a few slow runs do not shift the
// figure as they would a mean. `runs` must be at least 1, or there is no element to return.
template <typename F>
double median_microseconds(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  // Only the middle element has to be in its sorted place: for 201 runs that is index 100, with
  // 100 times on either side.
  std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
  return times[runs / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorvel_bench_assets <client dist dir>\n");
    return 2;
  }
  const auto& table = quorvel::config::embedded_assets();
  std::uintmax_t dist_bytes = 0;
  std::size_t dist_files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
    if (entry.is_regular_file()) {
      dist_bytes += entry.file_size();
      ++dist_files;
    }
  }
  std::size_t embedded = 0, raw = 0;
  const quorvel::config::EmbeddedAsset* largest_script = nullptr;
  for (const auto& asset : table.all()) {
    embedded += asset.stored.size();
    raw += asset.raw_size;
    // The first of equally large scripts wins. The pointer stays null when no key ends in .js, and
    // the script timing is then skipped.
    if (asset.key.ends_with(".js") && (!largest_script || asset.raw_size > largest_script->raw_size)) {
      largest_script = &asset;
    }
  }
  std::printf("files: %zu embedded, %zu in the build output\n", table.all().size(), dist_files);
  // The ratio is stored bytes over bytes on disk, so 300 embedded for 1000 on disk prints 30.0%.
  // An empty directory prints 0.0 instead of dividing by zero.
  std::printf(
      "embedded bytes: %zu (brotli or as is) for %zu raw; build output on disk: %ju bytes; ratio %.1f%%\n",
      embedded, raw, dist_bytes,
      dist_bytes ? 100.0 * static_cast<double>(embedded) / static_cast<double>(dist_bytes) : 0.0);

  const std::string policy = "default-src 'self'";
  // Collects something from every timed call and decides the exit status, so the compiler cannot
  // discard the measured work as unused.
  std::size_t sink = 0;
  const double page =
      median_microseconds(201, [&] { sink += serve_asset(table, "/index.html", policy).body.size(); });
  std::printf("serve /index.html (lookup + decompress): median %.1f us\n", page);
  if (largest_script) {
    const std::string key(largest_script->key);
    const double script =
        median_microseconds(51, [&] { sink += serve_asset(table, key, policy).body.size(); });
    std::printf("serve %s (%zu bytes raw, %zu stored): median %.1f us\n", key.c_str(),
                largest_script->raw_size, largest_script->stored.size(), script);
  }

  // The keys are copied before the clock starts, which keeps that cost out of the lookup time.
  std::vector<std::string> keys;
  for (const auto& asset : table.all()) keys.emplace_back(asset.key);
  keys.emplace_back("/jobs/42");  // a miss
  constexpr int kRounds = 20000;
  const auto start = Clock::now();
  for (int round = 0; round < kRounds; ++round) {
    for (const auto& key : keys) sink += table.find(key) != nullptr;
  }
  // An average, not a median, since one lookup is too short to time alone: 9 assets and the miss
  // make 10 keys, so the total is divided by 200000.
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                    (static_cast<double>(kRounds) * static_cast<double>(keys.size()));
  std::printf("perfect-hash lookup: %.1f ns per key (%zu keys, one miss)\n", ns, keys.size());
  // The sum is zero only when every served body was empty and no key was found.
  return sink == 0 ? 1 : 0;
}
