/*
 * Packing runs from pack_files through pack_file, which asks compressed_already before it spends
 * time on brotli. The workers share the read-only inputs, an atomic counter that hands out
 * positions, and a mutex-guarded slot for the first failure. Results need no lock, because each
 * worker writes only the elements it claimed.
 */
#include "asset_packing.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <numeric>
#include <thread>

#include "config/brotli_codec.hpp"
#include "config/content_type.hpp"

namespace quorvel::tools {

bool compressed_already(std::string_view key, std::string_view contents) {
  static constexpr std::array<std::string_view, 6> kCompressedTypes{"image/png",  "image/jpeg", "image/gif",
                                                                    "image/webp", "font/woff",  "font/woff2"};
  const auto type = config::content_type_for(key, contents);
  return std::find(kCompressedTypes.begin(), kCompressedTypes.end(), type) != kCompressedTypes.end();
}

PackedFile pack_file(std::string_view key, std::string_view contents, int quality) {
  if (!compressed_already(key, contents)) {
    const auto packed = config::brotli_compress(
        {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()}, quality);
    // A tie stays raw, and so does an empty file, since no stream is shorter than zero bytes.
    if (packed.size() < contents.size()) {
      return {config::AssetStorage::brotli, std::string(packed.begin(), packed.end())};
    }
  }
  return {config::AssetStorage::raw, std::string(contents)};
}

std::vector<PackedFile> pack_files(const std::vector<FileToPack>& files, unsigned threads) {
  std::vector<std::size_t> order(files.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return files[a].contents.size() > files[b].contents.size();
  });

  std::vector<PackedFile> packed(files.size());
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failure_mutex;
  const auto work = [&] {
    for (std::size_t i = next++; i < order.size(); i = next++) {
      // An exception leaving a thread would end the process, so it is kept here and the remaining
      // files are still packed.
      try {
        const auto& file = files[order[i]];
        packed[order[i]] = pack_file(file.key, file.contents);
      } catch (...) {
        const std::lock_guard lock(failure_mutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // With no files this gives 0: no thread starts, and the caller's own work() finds nothing to
  // claim.
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, files.size()));
  {
    // Leaving this block joins the threads, so failure and packed are complete when read below.
    // For 4 threads, three start here and the caller is the fourth.
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
  }
  if (failure) std::rethrow_exception(failure);
  return packed;
}

}  // namespace quorvel::tools
