/*
 * Decides which documents the app's window may load, by comparing the origin of an address with
 * the app's own and a list of framed ones.
 */
#include "config/navigation.hpp"

#include <gtest/gtest.h>

namespace quorvel::config {
namespace {

// The app's own origin comes first, then the origins its frames may show.
NavigationPolicy shipped() {
  return {"quorvel://localhost", {"https://www.quorvel.example", "https://api.quorvel.example"}};
}

TEST(Navigation, LoadsOnlyTheAppAndTheFramedOrigins) {
  // An origin is scheme, host and port: 443 is the https default and matches, 8443 does not. A
  // blob address counts by the origin inside it, and text before "@" is not part of the host. Of
  // the about addresses, blank and srcdoc load but config does not.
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

}  // namespace
}  // namespace quorvel::config
