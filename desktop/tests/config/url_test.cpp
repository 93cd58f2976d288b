/*
 * Checks two URL helpers against tables of literal inputs. origin_of reduces a URL to scheme, host
 * and optional port in lower case, and gives an empty string when the text has no usable origin.
 * is_http_url only says yes or no. The tests share no state, so rows can be added to either
 * without touching the other.
 */
#include "config/url.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace quorvel::config {
namespace {

TEST(OriginOf, IsStrictAboutWhatItCallsAnOrigin) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"quorvel://localhost", "quorvel://localhost"},
      {"quorvel://localhost/index.html", "quorvel://localhost"},
      {"QUORVEL://LocalHost/x?y#z", "quorvel://localhost"},
      {"https://Tiles.Example/planet?x=1", "https://tiles.example"},
      {"http://127.0.0.1:47801/page", "http://127.0.0.1:47801"},
      {"https://[::1]:8443/", "https://[::1]:8443"},
      {"https://api.quorvel.example", "https://api.quorvel.example"},
      // User information is never part of the origin: the host is what follows the last "@".
      {"https://user:pw@example.com/", "https://example.com"},
      {"quorvel://localhost@evil.example/", "quorvel://evil.example"},
      {"quorvel://evil.example@localhost", "quorvel://localhost"},
      // Look-alikes keep their own host.
      {"quorvel://localhost.evil.example", "quorvel://localhost.evil.example"},
      {"quorvel://localhostx", "quorvel://localhostx"},
      {"quorvelx://localhost", "quorvelx://localhost"},
      {"quorvel://localhost:80", "quorvel://localhost:80"},
      // No scheme, no host, or no valid host or port: no origin at all.
      {"about:blank", ""},
      {"data:text/html,hi", ""},
      {"quorvel:localhost", ""},
      {"quorvel:/localhost", ""},
      {"localhost", ""},
      {"null", ""},
      {"", ""},
      {"://host/", ""},
      {"1quorvel://localhost", ""},
      {"quorvel://", ""},
      {"quorvel://a@", ""},
      {"quorvel://local host", ""},
      {"quorvel://localhost\\evil.example", ""},
      {"quorvel://localhost:", ""},
      {"quorvel://localhost:65536", ""},
      {"quorvel://localhost:-1", ""},
      {std::string_view("quorvel://localhost\0", 20), ""},
  };
  for (const auto& [url, origin] : cases) EXPECT_EQ(origin_of(url), origin) << url;
}

TEST(IsHttpUrl, NeedsAnAbsoluteAddressWithAHost) {
  EXPECT_TRUE(is_http_url("https://dl.example/q.tar.gz"));
  EXPECT_TRUE(is_http_url("http://localhost:5173/"));
  for (const auto bad : {"", "dl.example/q", "/q", "https://", "mailto:a@b", "file:///x", "https://a b/"}) {
    EXPECT_FALSE(is_http_url(bad)) << bad;
  }
}

}  // namespace
}  // namespace quorvel::config
