/*
 * Turns request paths into rows of an asset table and rows into answers, and checks both steps.
 * resolve_asset picks a row or falls back to /index.html; serve_asset then unpacks that row, sets
 * the content type and, for HTML, adds the policy header. The tests of normal requests share the
 * embedded_assets() fixture table, whose keys the last test pins, while the failure tests build
 * tiny tables from build_perfect_hash output. The hash is also tested alone, because its lookup
 * gives a candidate index that still has to be compared with the key.
 */
#include "config/assets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/asset_table.hpp"
#include "config/base64.hpp"
#include "config/perfect_hash.hpp"

namespace quorvel::config {
namespace {

// script-src stands in the middle and already holds a hash, so a test can tell whether new hashes
// join the end of that directive or the end of the whole policy.
constexpr std::string_view kPolicy = "default-src 'self'; script-src 'self' 'sha256-AAA='; object-src 'none'";

TEST(ResolveAsset, RequestPathsFindTheirRowOrFallBackToThePage) {
  const struct {
    std::string_view request;
    std::string_view key;
  } cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"index.html", "/index.html"},
      {"/jobs/42", "/index.html"},
      {"/assets/app-1a2b.js", "/assets/app-1a2b.js"},
      {"/assets/app-1a2b.js/", "/assets/app-1a2b.js"},         // one trailing "/" dropped
      {"/assets/app-1a2b.js?v=3#top", "/assets/app-1a2b.js"},  // query and fragment ignored
      {"/assets/app-1a2b.js#x", "/assets/app-1a2b.js"},
      {"/assets/app%2D1a2b.js", "/assets/app-1a2b.js"},  // percent-decoded
      {"/assets/read%20me.txt", "/assets/read me.txt"},
      {"/about", "/about.html"},      // path + ".html"
      {"/docs", "/docs/index.html"},  // path + "/index.html"
      {"/docs/", "/docs/index.html"},
      {"/ASSETS/app-1a2b.js", "/index.html"},   // keys are exact
      {"//assets/app-1a2b.js", "/index.html"},  // only one leading "/" is dropped
      {"/assets/", "/index.html"},
  };
  for (const auto& c : cases) {
    // An unknown path still gives a row, the page's, so null is a failure for each case here.
    // ASSERT stops the test before the dereference below.
    const auto* asset = resolve_asset(embedded_assets(), c.request);
    ASSERT_NE(asset, nullptr) << c.request;
    EXPECT_EQ(asset->key, c.key) << c.request;
  }
}

TEST(ResolveAsset, MalformedPathsReachNothingButThePage) {
  // The elements own their text because some are built at run time. The NUL case needs its
  // explicit length: 19 path characters, the written NUL and the literal's own terminator make 21.
  // Without it the constructor would stop at the first NUL and produce a valid asset key.
  const std::vector<std::string> cases = {
      "/%",
      "/%zz",
      "/assets/app-1a2b.js%",
      "/assets/%2e%2e/index.html",
      "/../../etc/passwd",
      "/assets/../../../etc/passwd",
      "/%2e%2e%2f%2e%2e%2fetc%2fpasswd",
      "/assets/app-1a2b.js%00.png",
      std::string("/assets/app-1a2b.js\0", 21),
      "/..",
      "/" + std::string(100000, 'a'),
      "/" + std::string(5000, '/'),
      "\xff\xfe/\x80",
  };
  for (const auto& request : cases) {
    const auto* asset = resolve_asset(embedded_assets(), request);
    ASSERT_NE(asset, nullptr);
    // One request is 100001 characters long, so a failure prints just the first 60.
    EXPECT_EQ(asset->key, "/index.html") << request.substr(0, 60);
    // The same request goes through serve_asset too: a path that cannot be decoded answers like an
    // unknown client route, with status 200 and the page, not with an error status.
    const auto response = serve_asset(embedded_assets(), request, kPolicy);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.content_type, "text/html");
  }
}

TEST(ServeAsset, AnswersWithTheDecompressedFileAndItsContentType) {
  const struct {
    std::string_view request;
    std::string_view content_type;
    std::string_view body_start;
  } cases[] = {
      {"/", "text/html", "<!doctype html>"},
      {"/assets/app-1a2b.js", "text/javascript", "console.log(\"fixture app\");"},
      {"/assets/style-9z.css", "text/css", "body {"},
      {"/about", "text/html", "<!doctype html><title>About"},
      {"/assets/read%20me.txt", "text/plain", "a file with a blank"},
      {"/NOTICE", "text/plain", "plain words"},  // no extension: the contents decide
      {"/assets/picture", "image/png", "\x89PNG"},
  };
  for (const auto& c : cases) {
    const auto response = serve_asset(embedded_assets(), c.request, kPolicy);
    EXPECT_EQ(response.status, 200) << c.request;
    EXPECT_EQ(response.content_type, c.content_type) << c.request;
    EXPECT_TRUE(response.body.starts_with(c.body_start)) << c.request;
    // The body was compared by its opening characters alone; matching its length with raw_size
    // also catches an unpacked file that is cut short or too long.
    const auto* asset = resolve_asset(embedded_assets(), c.request);
    EXPECT_EQ(response.body.size(), asset->raw_size);
  }
}

TEST(ServeAsset, OnlyHtmlAnswersCarryThePolicyWithTheirInlineScriptHashes) {
  const auto page = serve_asset(embedded_assets(), "/", kPolicy);
  ASSERT_EQ(page.headers.size(), 1u);
  EXPECT_EQ(page.headers[0].first, "Content-Security-Policy");
  // The hash is taken over the exact text between the script tags, so changing even a blank in the
  // fixture's inline script changes the expected header.
  const std::string inline_hash = csp_sha256("window.fixtureInline = 1;");
  // The sources already in script-src keep their order, the new hash follows them after one blank,
  // and the directives after it stay as they were.
  EXPECT_EQ(page.headers[0].second,
            "default-src 'self'; script-src 'self' 'sha256-AAA=' " + inline_hash + "; object-src 'none'");

  const auto about = serve_asset(embedded_assets(), "/about", kPolicy);
  ASSERT_EQ(about.headers.size(), 1u);
  EXPECT_EQ(about.headers[0].second, kPolicy);  // no inline script, nothing added

  // Other content types get no header at all, rather than one with an empty value.
  EXPECT_TRUE(serve_asset(embedded_assets(), "/assets/app-1a2b.js", kPolicy).headers.empty());
  EXPECT_TRUE(serve_asset(embedded_assets(), "/assets/picture", kPolicy).headers.empty());
}

TEST(ServeAsset, FailsOnlyWhenNotEvenThePageExists) {
  // One seed and a single slot of -1 describe a hash without keys, so even /index.html has no
  // candidate and the fallback has nothing to return.
  const std::uint32_t seeds[1] = {0};
  const std::int32_t slots[1] = {-1};
  const StaticAssetTable empty({}, seeds, slots);
  for (const auto request : {"/", "/jobs/42", "/index.html"}) {
    const auto response = serve_asset(empty, request, kPolicy);
    EXPECT_EQ(response.status, 404) << request;
    EXPECT_TRUE(response.body.empty());
  }
  // A row whose stream is corrupt is not served.
  static const std::uint8_t garbage[] = {0xff, 0x00, 0x12};
  // The row must be keyed /index.html, since that is where a request for "/" ends.
  const std::string_view key = "/index.html";
  const auto hash = build_perfect_hash(std::span(&key, 1));
  // The row is found here, unlike in the empty table, but its three bytes cannot be unpacked to
  // the 10 it promises; the answer is the same 404.
  const StaticAssetTable broken({EmbeddedAsset{key, garbage, 10, {}}}, hash.seeds, hash.slots);
  EXPECT_EQ(serve_asset(broken, "/", kPolicy).status, 404);
}

TEST(ServeAsset, RowsKeptAsTheyAreAreServedAsTheyAre) {
  static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
  const std::string_view key = "/index.html";
  const auto hash = build_perfect_hash(std::span(&key, 1));
  const StaticAssetTable table({EmbeddedAsset{key, png, sizeof png, {}, AssetStorage::raw}}, hash.seeds,
                               hash.slots);
  const auto response = serve_asset(table, "/", kPolicy);
  EXPECT_EQ(response.status, 200);
  // The length is passed because the data holds zero bytes: built from the pointer alone, the
  // string would end after the first 8 of the 12 bytes.
  EXPECT_EQ(response.body, std::string(reinterpret_cast<const char*>(png), sizeof png));
  // Raw bytes of another size than the row says are as damaged as a corrupt stream.
  for (const std::size_t size : {sizeof png - 1, sizeof png + 1}) {
    // With 12 bytes stored, the rows claim 11 and then 13, so a mismatch in either direction has
    // to be refused.
    const StaticAssetTable damaged({EmbeddedAsset{key, png, size, {}, AssetStorage::raw}}, hash.seeds,
                                   hash.slots);
    EXPECT_EQ(serve_asset(damaged, "/", kPolicy).status, 404) << size;
  }
}

TEST(AssetTable, ImagesAreKeptAsTheyAreAndNothingIsKeptBiggerThanItsFile) {
  // find returns null for an unknown key and is dereferenced here directly, so both keys must stay
  // in the fixture.
  EXPECT_EQ(embedded_assets().find("/assets/picture")->storage, AssetStorage::raw);
  EXPECT_EQ(embedded_assets().find("/index.html")->storage, AssetStorage::brotli);
  for (const auto& asset : embedded_assets().all()) {
    // Equality is allowed because a raw row stores exactly raw_size bytes.
    EXPECT_LE(asset.stored.size(), asset.raw_size) << asset.key;
    const auto contents = asset_contents(asset);
    ASSERT_TRUE(contents.has_value()) << asset.key;
    EXPECT_EQ(contents->size(), asset.raw_size) << asset.key;
  }
}

TEST(PerfectHash, FindsEveryKeyAndNothingElse) {
  for (const std::size_t count : {1u, 2u, 7u, 42u, 500u}) {
    // The views in keys point into these strings, so they are taken after the last push_back; a
    // later growth of the vector could move the strings and leave the views dangling.
    std::vector<std::string> owned;
    for (std::size_t i = 0; i < count; ++i)
      owned.push_back("/assets/file-" + std::to_string(i * 7919) + ".js");
    const std::vector<std::string_view> keys(owned.begin(), owned.end());
    const auto hash = build_perfect_hash(keys);
    // The slot table may exceed the key count by a quarter plus one: 42 keys allow 42 + 10 + 1 =
    // 53 slots, and a single key allows 2.
    EXPECT_LE(hash.slots.size(), count + count / 4 + 1);
    std::vector<bool> seen(count);
    for (std::size_t i = 0; i < count; ++i) {
      const auto index = hash.view().candidate(keys[i]);
      ASSERT_TRUE(index.has_value());
      // The candidate is the key's position in the input, which is what lets a table use it
      // directly as a row index.
      EXPECT_EQ(*index, i);
      seen[*index] = true;
    }
    for (const auto miss : {"/index.htm", "", "/assets/file-.js"}) {
      const auto index = hash.view().candidate(miss);
      // A key outside the set may still land on a filled slot. The index then names a row with
      // another key, so a lookup must compare keys before it trusts the result.
      if (index) {
        EXPECT_NE(keys[*index], miss);
      }
    }
  }
  // Equal keys hash alike under whatever seed is tried and can never get separate slots, so a
  // duplicate throws instead of being searched for.
  const std::vector<std::string_view> repeated = {"/a", "/b", "/a"};
  EXPECT_THROW(build_perfect_hash(repeated), std::invalid_argument);
  // An empty key set is valid input: it builds without throwing and finds nothing.
  EXPECT_FALSE(build_perfect_hash({}).view().candidate("/a").has_value());
}

TEST(AssetTable, FixtureRowsAreAllThereAndSorted) {
  std::vector<std::string_view> keys;
  for (const auto& asset : embedded_assets().all()) keys.push_back(asset.key);
  // The order is by byte value, so /NOTICE comes first: upper-case N sorts before lower-case a.
  EXPECT_EQ(keys, (std::vector<std::string_view>{"/NOTICE", "/about.html", "/assets/app-1a2b.js",
                                                 "/assets/picture", "/assets/read me.txt",
                                                 "/assets/style-9z.css", "/docs/index.html", "/index.html"}));
  for (const auto key : keys) EXPECT_EQ(embedded_assets().find(key)->key, key);
}

}  // namespace
}  // namespace quorvel::config
