/*
 * Checks that pack_file picks the expected storage and that its result still yields the original
 * bytes, and that pack_files gives those same results in input order for several thread counts.
 * The inputs are repeated text and seeded random bytes, so each run sees the same data.
 */
#include "asset_packing.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "config/brotli_codec.hpp"

namespace quorvel::tools {
namespace {

using config::AssetStorage;

std::string repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Bytes with no pattern for brotli to use. The standard fixes the output of std::mt19937, so a
// seed gives the same bytes on every platform.
std::string noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (auto& c : out) c = static_cast<char>(random() & 0xff);
  return out;
}

TEST(PackFile, KeepsTheSmallerOfBrotliAndTheFileAndNeverRecompressesImagesOrFonts) {
  const std::string text = repeated("const answer = 42;\n", 200);
  // The 4000 zeros would shrink well and the key used for this file has no extension, so only the
  // leading signature can make it raw. The zero is passed as a string of length 1 because a view
  // of the literal "\0" would be empty.
  const std::string png = "\x89PNG\r\n\x1a\n" + repeated(std::string(1, '\0'), 4000);
  const struct {
    std::string_view key;
    std::string contents;
    AssetStorage storage;
  } cases[] = {
      {"/assets/index-1a.js", text, AssetStorage::brotli},
      {"/index.html", "<!doctype html><title>x</title>" + text, AssetStorage::brotli},
      {"/assets/random.bin", noise(4096, 7), AssetStorage::raw},  // brotli would only grow it
      {"/empty.txt", "", AssetStorage::raw},
      {"/a.txt", "a", AssetStorage::raw},
      // Compressed formats, by name or by their first bytes, are kept as they are even where
      // brotli would shrink them (these are made to shrink well).
      {"/assets/picture", png, AssetStorage::raw},
      {"/assets/font-1a.woff2", repeated("wOF2", 1000), AssetStorage::raw},
      {"/assets/font-1a.WOFF2", repeated("abcd", 1000), AssetStorage::raw},
      {"/photo.jpg", repeated("x", 4000), AssetStorage::raw},
      {"/photo.webp", repeated("x", 4000), AssetStorage::raw},
      {"/legacy.woff", repeated("x", 4000), AssetStorage::raw},
      {"/unnamed", "\xFF\xD8\xFF" + repeated("x", 4000), AssetStorage::raw},
      {"/icon.svg", repeated("<path d=\"M0 0L1 1\"/>", 100), AssetStorage::brotli},
  };
  for (const auto& c : cases) {
    const auto packed = pack_file(c.key, c.contents, 5);
    EXPECT_EQ(packed.storage, c.storage) << c.key;
    // Packing must never grow a file; the empty one has to stay at 0 bytes.
    EXPECT_LE(packed.bytes.size(), c.contents.size()) << c.key;
    if (packed.storage == AssetStorage::raw) {
      EXPECT_EQ(packed.bytes, c.contents) << c.key;
    } else {
      // Compressed results are checked by a round trip, so the test does not depend on the
      // encoder's exact output.
      const auto inflated = config::brotli_decompress(
          {reinterpret_cast<const std::uint8_t*>(packed.bytes.data()), packed.bytes.size()},
          c.contents.size());
      EXPECT_EQ(inflated, c.contents) << c.key;
    }
  }
}

TEST(PackFiles, AnswersInTheFilesOrderWhateverTheThreads) {
  std::vector<std::string> keys, contents;
  for (std::size_t i = 0; i < 40; ++i) {
    // Names and contents vary on different cycles: file 3 is text named .png, file 5 is 501 random
    // bytes named .js, and file 15 is random and named .png. Sizes differ as well, so threads are
    // likely to finish out of order.
    keys.push_back("/file-" + std::to_string(i) + (i % 3 == 0 ? ".png" : ".js"));
    contents.push_back(i % 5 == 0 ? noise(100 * i + 1, static_cast<unsigned>(i))
                                  : repeated("let v" + std::to_string(i) + " = 1;", 50 * (i % 7 + 1)));
  }
  std::vector<FileToPack> files;
  for (std::size_t i = 0; i < keys.size(); ++i) files.push_back({keys[i], contents[i]});
  std::vector<PackedFile> expected;
  // One-by-one results are the reference, so this test holds whatever storage pack_file chooses.
  for (const auto& file : files) expected.push_back(pack_file(file.key, file.contents));
  // One thread, a few, more threads than the 40 files, and 0, which must give the same answer too.
  for (const unsigned threads : {1u, 3u, 64u, 0u}) {
    const auto packed = pack_files(files, threads);
    // This is an ASSERT because the loop below would read past the end of a shorter answer.
    ASSERT_EQ(packed.size(), files.size()) << threads;
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(packed[i].storage, expected[i].storage) << threads << " " << keys[i];
      EXPECT_EQ(packed[i].bytes, expected[i].bytes) << threads << " " << keys[i];
    }
  }
  EXPECT_TRUE(pack_files({}, 4).empty());
}

}  // namespace
}  // namespace quorvel::tools
