// The client's own table, as the program embeds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/assets.hpp"
#include "config/context.hpp"
#include "config/csp.hpp"

namespace quorvel::config {
namespace {

TEST(ClientAssets, EveryRowIsKeyedByItsPathAndGivesBackItsFile) {
  const auto rows = embedded_assets().all();
  ASSERT_FALSE(rows.empty());
  bool main_script = false;
  for (const auto& row : rows) {
    EXPECT_TRUE(row.key.starts_with("/")) << row.key;
    EXPECT_EQ(embedded_assets().find(row.key), &row) << row.key;
    const auto body = asset_contents(row);
    ASSERT_TRUE(body.has_value()) << row.key;
    EXPECT_EQ(body->size(), row.raw_size) << row.key;
    // Nothing is kept bigger than the file itself.
    EXPECT_LE(row.stored.size(), row.raw_size) << row.key;
    if (row.key.starts_with("/assets/index-") && row.key.ends_with(".js")) main_script = true;
  }
  EXPECT_NE(embedded_assets().find("/index.html"), nullptr);
  EXPECT_NE(embedded_assets().find("/icon-32.png"), nullptr);
  EXPECT_TRUE(main_script);
}

// The names of a policy's directives, in order.
std::vector<std::string> directive_names(std::string_view policy) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < policy.size();) {
    auto end = std::min(policy.find(';', start), policy.size());
    auto directive = policy.substr(start, end - start);
    directive.remove_prefix(std::min(directive.find_first_not_of(' '), directive.size()));
    if (!directive.empty()) names.emplace_back(directive.substr(0, directive.find(' ')));
    start = end + 1;
  }
  return names;
}

// The page's own policy (its meta element, written by the client build) and the header the shell
// sends with it come from one definition and the same deployment file: the header has the same
// directives and sources, and beyond them only frame-ancestors and sources that the page's own
// policy leaves out anyway. A client built from another deployment file fails here.
TEST(ClientAssets, ThePagesOwnPolicyAgreesWithTheShellsHeader) {
  const auto page = serve_asset(embedded_assets(), "/index.html", "");
  const std::string marker = "<meta http-equiv=\"Content-Security-Policy\" content=\"";
  const auto start = page.body.find(marker);
  ASSERT_NE(start, std::string::npos) << page.body;
  const auto end = page.body.find('"', start + marker.size());
  const std::string meta = page.body.substr(start + marker.size(), end - start - marker.size());
  const std::string header = generated_context(embedded_assets()).content_security_policy;

  auto header_names = directive_names(header);
  EXPECT_EQ(header_names.back(), "frame-ancestors");
  header_names.pop_back();
  EXPECT_EQ(directive_names(meta), header_names) << meta << "\n" << header;
  for (const auto& name : directive_names(meta)) {
    const auto in_header = directive_sources(header, name);
    for (const auto& source : directive_sources(meta, name))
      EXPECT_NE(std::ranges::find(in_header, source), in_header.end())
          << name << " " << source << " is in the page's policy but not in the shell's";
  }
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
