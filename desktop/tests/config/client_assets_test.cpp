// The client's own table, as the program embeds it.
#include <gtest/gtest.h>

#include "config/assets.hpp"
#include "config/brotli_codec.hpp"

namespace quorvel::config {
namespace {

TEST(ClientAssets, EveryRowIsKeyedByItsPathAndInflatesToItsSize) {
  const auto rows = embedded_assets().all();
  ASSERT_FALSE(rows.empty());
  bool main_script = false;
  for (const auto& row : rows) {
    EXPECT_TRUE(row.key.starts_with("/")) << row.key;
    EXPECT_EQ(embedded_assets().find(row.key), &row) << row.key;
    const auto body = brotli_decompress(row.compressed, row.raw_size);
    ASSERT_TRUE(body.has_value()) << row.key;
    EXPECT_EQ(body->size(), row.raw_size) << row.key;
    if (row.key.starts_with("/assets/index-") && row.key.ends_with(".js")) main_script = true;
  }
  EXPECT_NE(embedded_assets().find("/index.html"), nullptr);
  EXPECT_NE(embedded_assets().find("/icon-32.png"), nullptr);
  EXPECT_TRUE(main_script);
}

TEST(ClientAssets, ThePageAndItsMainScriptAreServed) {
  const auto page = serve_asset(embedded_assets(), "/", "default-src 'self'");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.content_type, "text/html");
  const auto start = page.body.find("src=\"/assets/index-");
  ASSERT_NE(start, std::string::npos);
  const auto end = page.body.find('"', start + 5);
  const auto script_path = page.body.substr(start + 5, end - start - 5);
  const auto script = serve_asset(embedded_assets(), script_path, "default-src 'self'");
  EXPECT_EQ(script.content_type, "text/javascript");
  EXPECT_GT(script.body.size(), 1000u);
  EXPECT_EQ(serve_asset(embedded_assets(), "/jobs/42", "").body, page.body);
}

TEST(ClientAssets, TheStyleSheetAndEveryFontAreServedWithTheirTypes) {
  const struct {
    std::string_view extension;
    std::string_view content_type;
    std::string_view body_start;
  } kinds[] = {
      {".woff2", "font/woff2", "wOF2"},
      {".woff", "font/woff", "wOFF"},
      {".css", "text/css", ""},
  };
  for (const auto& kind : kinds) {
    int served = 0;
    for (const auto& row : embedded_assets().all()) {
      if (!row.key.starts_with("/assets/") || !row.key.ends_with(kind.extension)) continue;
      const auto answer = serve_asset(embedded_assets(), row.key, "default-src 'self'");
      EXPECT_EQ(answer.status, 200) << row.key;
      EXPECT_EQ(answer.content_type, kind.content_type) << row.key;
      EXPECT_TRUE(answer.body.starts_with(kind.body_start)) << row.key;
      ++served;
    }
    // Ten font faces, each as WOFF2 and WOFF; at least the one style sheet.
    EXPECT_GE(served, kind.extension == ".css" ? 1 : 10) << kind.extension;
  }
}

}  // namespace
}  // namespace quorvel::config
