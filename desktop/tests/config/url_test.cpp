#include "config/url.hpp"

#include <gtest/gtest.h>

namespace quorvel::config {
namespace {

TEST(ParseOrigin, AcceptsOnlySchemeHostAndPort) {
  EXPECT_EQ(parse_origin("quorvel://localhost"), (Origin{"quorvel", "localhost", std::nullopt}));
  EXPECT_EQ(parse_origin("HTTP://127.0.0.1:47801"), (Origin{"http", "127.0.0.1", 47801}));
  EXPECT_EQ(parse_origin("https://[::1]:8443"), (Origin{"https", "[::1]", 8443}));
  for (const auto bad :
       {"", "null", "localhost", "quorvel://", "quorvel://localhost/", "quorvel://a@localhost",
        "quorvel://localhost:", "quorvel://localhost:65536", "quorvel://localhost:-1", "quorvel://local host",
        "1quorvel://localhost", "quorvel:/localhost", "quorvel://localhost?x", "quorvel://localhost#x"}) {
    EXPECT_FALSE(parse_origin(bad).has_value()) << bad;
  }
}

TEST(OriginOf, CutsTheAddressAtItsPath) {
  EXPECT_EQ(origin_of("https://Tiles.Example/planet?x=1"), "https://tiles.example");
  EXPECT_EQ(origin_of("http://127.0.0.1:47802/"), "http://127.0.0.1:47802");
  EXPECT_EQ(origin_of("https://api.quorvel.example"), "https://api.quorvel.example");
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
