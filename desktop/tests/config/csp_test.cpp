/*
 * Reads and extends content-security policies as plain text. One function lists the sources of a
 * named directive and the other adds sources to script-src, creating that directive when the
 * policy has none.
 */
#include "config/csp.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::config {
namespace {

TEST(ContentSecurityPolicy, ReadsTheSourcesOfOneDirective) {
  // The spacing is uneven on purpose of the test: a missing blank after a semicolon, doubled
  // blanks and a blank before a semicolon must not change the result. frame-src appears twice, and
  // the first one counts, as it does in browsers.
  const std::string_view policy =
      "default-src 'self'; connect-src 'self' https://api.quorvel.example;frame-src  "
      "https://www.quorvel.example "
      "https://api.quorvel.example ; frame-ancestors 'none'; frame-src https://later.example";
  const struct {
    std::string_view name;
    std::vector<std::string> sources;
  } cases[] = {
      {"frame-src", {"https://www.quorvel.example", "https://api.quorvel.example"}},
      {"connect-src", {"'self'", "https://api.quorvel.example"}},
      {"frame-ancestors", {"'none'"}},
      {"default-src", {"'self'"}},
      {"frame", {}},
      {"script-src", {}},
  };
  // Names match whole, so "frame" does not find frame-src; an absent directive gives an empty
  // list.
  for (const auto& c : cases) EXPECT_EQ(directive_sources(policy, c.name), c.sources) << c.name;
  EXPECT_TRUE(directive_sources("", "frame-src").empty());
}

TEST(ContentSecurityPolicy, AddsSourcesToScriptSrcOnly) {
  const std::vector<std::string_view> extra = {"'sha256-x='", "'sha256-y='"};
  // Without script-src, browsers apply default-src to scripts. The last case therefore copies its
  // 'self' into the new directive, because hashes alone would override it and block the app's own
  // script files.
  const struct {
    std::string_view policy;
    std::string_view expected;
  } cases[] = {
      {"default-src 'self'; script-src 'self'; style-src 'self'",
       "default-src 'self'; script-src 'self' 'sha256-x=' 'sha256-y='; style-src 'self'"},
      {"script-src 'self'", "script-src 'self' 'sha256-x=' 'sha256-y='"},
      {"script-src-elem 'none'; script-src 'self' ",
       "script-src-elem 'none'; script-src 'self' 'sha256-x=' 'sha256-y='"},
      {"default-src 'self'", "default-src 'self'; script-src 'self' 'sha256-x=' 'sha256-y='"},
  };
  for (const auto& c : cases) EXPECT_EQ(add_script_sources(c.policy, extra), c.expected) << c.policy;
  // With nothing to add, no script-src is created.
  EXPECT_EQ(add_script_sources("default-src 'self'", {}), "default-src 'self'");
}

}  // namespace
}  // namespace quorvel::config
