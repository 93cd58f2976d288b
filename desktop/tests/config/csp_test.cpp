#include "config/csp.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::config {
namespace {

TEST(ContentSecurityPolicy, ThirteenDirectivesInOrderFromTheDeploymentHosts) {
  const std::vector<std::string> hashes = {"'sha256-one='", "'sha256-two='"};
  EXPECT_EQ(content_security_policy({"https://api.quorvel.example", "https://www.quorvel.example",
                                     "storage.quorvel.example", "https://tiles.openfreemap.org"},
                                    hashes),
            "default-src 'self'; "
            "script-src 'self' 'sha256-one=' 'sha256-two='; "
            "style-src 'self' 'unsafe-inline'; "
            "img-src 'self' data: blob: https://*.storage.quorvel.example; "
            "font-src 'self'; "
            "connect-src 'self' https://www.quorvel.example https://api.quorvel.example "
            "https://*.storage.quorvel.example https://tiles.openfreemap.org; "
            "worker-src 'self' blob:; "
            "child-src blob:; "
            "frame-src https://www.quorvel.example https://api.quorvel.example; "
            "object-src 'none'; "
            "base-uri 'self'; "
            "form-action 'none'; "
            "frame-ancestors 'none'");
}

TEST(ContentSecurityPolicy, LoopbackHostsKeepTheirSchemeAndPortAndLoseAnyPath) {
  EXPECT_EQ(
      content_security_policy(
          {"http://127.0.0.1:47801", "http://127.0.0.1:47801/", "localhost", "http://127.0.0.1:47802/planet"},
          {}),
      "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
      "img-src 'self' data: blob: https://*.localhost; font-src 'self'; "
      "connect-src 'self' http://127.0.0.1:47801 http://127.0.0.1:47801 https://*.localhost "
      "http://127.0.0.1:47802; "
      "worker-src 'self' blob:; child-src blob:; frame-src http://127.0.0.1:47801 http://127.0.0.1:47801; "
      "object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'");
}

TEST(ContentSecurityPolicy, AddsSourcesToScriptSrcOnly) {
  const std::vector<std::string_view> extra = {"'sha256-x='", "'sha256-y='"};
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
  EXPECT_EQ(add_script_sources("default-src 'self'", {}), "default-src 'self'");
}

}  // namespace
}  // namespace quorvel::config
