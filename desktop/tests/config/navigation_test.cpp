#include "config/navigation.hpp"

#include <gtest/gtest.h>

#include "config/csp.hpp"

namespace quorvel::config {
namespace {

NavigationPolicy shipped() {
  const PolicyHosts hosts{"https://api.quorvel.example", "https://www.quorvel.example",
                          "storage.quorvel.example", "https://tiles.example"};
  return {"quorvel://localhost", "https://api.quorvel.example", framed_origins(hosts)};
}

TEST(Navigation, LoadsOnlyTheAppAndTheFramedOrigins) {
  const struct {
    std::string_view address;
    bool loaded;
  } cases[] = {
      {"quorvel://localhost/index.html", true},
      {"quorvel://LOCALHOST/index.html?x#y", true},
      {"https://api.quorvel.example/human-check?action=signin", true},
      {"https://www.quorvel.example/terms", true},
      {"https://www.quorvel.example:443/terms", true},
      {"about:blank", true},
      {"about:srcdoc", true},
      {"blob:quorvel://localhost/4f6c", true},
      // Every other origin, and every document without one.
      {"http://api.quorvel.example/", false},
      {"https://api.quorvel.example:8443/", false},
      {"https://evil.example/", false},
      {"https://www.quorvel.example.evil.example/", false},
      {"https://evil.example@www.quorvel.example/", true},
      {"quorvel://evil/index.html", false},
      {"blob:https://evil.example/4f6c", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"about:config", false},
      {"ftp://www.quorvel.example/", false},
      {"", false},
  };
  const auto policy = shipped();
  for (const auto& c : cases) EXPECT_EQ(may_load_document(policy, c.address), c.loaded) << c.address;
}

TEST(Navigation, OnlyTheServiceMayAskForAPassword) {
  const auto policy = shipped();
  EXPECT_TRUE(may_ask_for_credentials(policy, "https://api.quorvel.example"));
  EXPECT_TRUE(may_ask_for_credentials(policy, "https://API.quorvel.example:443"));
  EXPECT_FALSE(may_ask_for_credentials(policy, "https://www.quorvel.example"));
  EXPECT_FALSE(may_ask_for_credentials(policy, "http://api.quorvel.example"));
  EXPECT_FALSE(may_ask_for_credentials(policy, "https://evil.example"));
  EXPECT_FALSE(may_ask_for_credentials(policy, ""));
  EXPECT_FALSE(may_ask_for_credentials(NavigationPolicy{}, ""));
}

}  // namespace
}  // namespace quorvel::config
