/*
 * Tests the steps by which an updater chooses a release, using plain strings, with no network.
 * They follow an update check in order: fill in the endpoint address, parse and rank versions,
 * list the platform keys, turn a status and body into an outcome, then compare the signed comment
 * with the offer. The tests share only the endpoint constant. The key list from platform_keys
 * feeds both decide_update and refuse_signed_offer, so a change to its format or order shows up in
 * several tests. Version 0.3.8 plays the running build throughout.
 */
#include "config/release.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::config {
namespace {

// The path segment "windows" is literal text, so it stays the same for linux and darwin; only the
// doubled braces are replaced.
constexpr std::string_view kEndpoint =
    "https://api.quorvel.example/api/updates/"
    "windows?version={{current_version}}&target={{target}}&arch={{arch}}";

TEST(ExpandEndpoint, EncodedPlaceholdersFirstThenPlainOnes) {
  const struct {
    std::string_view endpoint, os;
    std::string_view expanded;  // empty: fails
  } cases[] = {
      {kEndpoint, "linux",
       "https://api.quorvel.example/api/updates/windows?version=0.3.8&target=linux&arch=x86_64"},
      {kEndpoint, "darwin",
       "https://api.quorvel.example/api/updates/windows?version=0.3.8&target=darwin&arch=x86_64"},
      {"https://h.example/u/%7B%7Btarget%7D%7D/%7B%7Barch%7D%7D?v=%7B%7Bcurrent_version%7D%7D", "linux",
       "https://h.example/u/linux/x86_64?v=0.3.8"},
      {"http://127.0.0.1:47801/api/updates/windows?version={{current_version}}", "linux",
       "http://127.0.0.1:47801/api/updates/windows?version=0.3.8"},
      {"{{target}}://example.com/", "linux", ""},
      {"/api/updates/windows", "linux", ""},
      {"ftp://example.com/{{target}}", "linux", ""},
      {"", "linux", ""},
  };
  for (const auto& c : cases) {
    const auto result = expand_endpoint(c.endpoint, "0.3.8", c.os, "x86_64");
    if (c.expanded.empty()) {
      EXPECT_EQ(result.index(), 1u) << c.endpoint;
    } else {
      // Stops the test on a failed expansion, because std::get<0> would throw on the error
      // alternative. The streamed std::get<1> is evaluated only when the assertion fails.
      ASSERT_EQ(result.index(), 0u) << std::get<1>(result);
      EXPECT_EQ(std::get<0>(result), c.expanded);
    }
  }
  // The expected words are fixed, so this test passes only in a build that reports linux and
  // x86_64.
  EXPECT_EQ(target_os_word(), "linux");
  EXPECT_EQ(target_arch_word(), "x86_64");
}

TEST(SemVer, ParsesStrictlyAndOrdersByPrecedence) {
  // Covers missing or extra parts, leading zeros (also in a numeric pre-release part, as in
  // 1.2.3-01), empty identifiers, characters outside the allowed set and surrounding blanks. The
  // 20-digit major number exceeds the 64-bit maximum of 18446744073709551615, so it must be
  // refused rather than wrapped.
  for (const auto bad :
       {"", "1", "1.2", "1.2.3.4", "v1.2.3", "01.2.3", "1.02.3", "1.2.3-", "1.2.3-01", "1.2.3-a..b", "1.2.3+",
        "1.2.3-a_b", " 1.2.3", "1.2.3 ", "99999999999999999999.0.0", "-1.2.3", "1.x.3"}) {
    EXPECT_FALSE(parse_semver(bad).has_value()) << bad;
  }
  const auto v = parse_semver("1.20.3-beta.11+build.5");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->major, 1u);
  EXPECT_EQ(v->minor, 20u);
  EXPECT_EQ(v->patch, 3u);
  // The pre-release is split at its dots and kept as text, while the build part stays one string
  // with its dot.
  EXPECT_EQ(v->pre, (std::vector<std::string>{"beta", "11"}));
  EXPECT_EQ(v->build, "build.5");

  // Each is lower than the next.
  const std::vector<std::string_view> ascending = {
      "0.3.7",      "0.3.8-alpha",  "0.3.8-alpha.1", "0.3.8-alpha.beta",
      "0.3.8-beta", "0.3.8-beta.2", "0.3.8-beta.11", "0.3.8-rc.1",
      "0.3.8",      "0.3.9",        "0.3.10",        "0.4.0",
      "1.0.0"};
  // Compares 12 neighbouring pairs in both directions, which also catches a reversed sign. Numeric
  // parts rank by value, so beta.2 is below beta.11 and 0.3.9 below 0.3.10, where text order would
  // say the opposite. A number ranks below a word (alpha.1 before alpha.beta), and a finished
  // release ranks above its own pre-releases.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    const auto a = parse_semver(ascending[i]), b = parse_semver(ascending[i + 1]);
    ASSERT_TRUE(a && b) << ascending[i];
    EXPECT_LT(compare_semver(*a, *b), 0) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(compare_semver(*b, *a), 0) << ascending[i + 1] << " > " << ascending[i];
  }
  EXPECT_EQ(compare_semver(*parse_semver("0.3.8+a"), *parse_semver("0.3.8+b")),
            0);  // build metadata is ignored
}

// The order is part of the contract, since the more specific key has to be tried first. With an
// empty kind the list holds the plain key alone, without a trailing hyphen.
TEST(PlatformKeys, KindThenPlainForTheBuildsOperatingSystem) {
  EXPECT_EQ(platform_keys("linux", "x86_64", "deb"),
            (std::vector<std::string>{"linux-x86_64-deb", "linux-x86_64"}));
  EXPECT_EQ(platform_keys("darwin", "x86_64", "app"),
            (std::vector<std::string>{"darwin-x86_64-app", "darwin-x86_64"}));
  EXPECT_EQ(platform_keys("linux", "x86_64", ""), (std::vector<std::string>{"linux-x86_64"}));
}

// One row of the decision table. The running version, architecture and package kind are the same
// for all rows and are supplied in the loop.
struct DecisionCase {
  std::string name;
  int status;
  std::string body;
  std::string os;
  std::string outcome;  // "none", "fail:<message>", or "url|signature|notes"
};

// Flattens the three possible results into one string so that a row can state its expectation as
// text. Absent notes become "-", which keeps them distinct from notes that are present but empty.
std::string outcome_of(const std::variant<NoUpdate, ReleaseDownload, UpdateFailure>& result) {
  if (std::holds_alternative<NoUpdate>(result)) return "none";
  if (const auto* f = std::get_if<UpdateFailure>(&result)) return "fail:" + f->message;
  const auto& d = std::get<ReleaseDownload>(result);
  return d.url + "|" + d.signature + "|" + d.notes.value_or("-");
}

TEST(DecideUpdate, DecisionTable) {
  const std::string invalid = "fail:Could not fetch a valid release JSON from the remote";
  const std::string no_url = "fail:the `url` field was not set on the updater response";
  const std::string no_sig = "fail:the `signature` field was not set on the updater response";
  // The rest must begin with its own comma, because it is pasted straight after the quoted
  // version: record("0.3.9", flat) starts {"version":"0.3.9","url":.
  const auto record = [](std::string version, std::string rest) {
    return R"({"version":")" + version + "\"" + rest + "}";
  };
  const std::string flat = R"(,"url":"https://dl.example/q.tar.gz","signature":"c2ln","notes":"Fixes")";
  // The plain linux key stands before the deb key here, so picking the deb entry shows that the
  // caller's key order decides, not the order in the record.
  const std::string platforms =
      R"(,"platforms":{"linux-x86_64":{"url":"https://dl.example/plain","signature":"cGxhaW4="},)"
      R"("linux-x86_64-deb":{"url":"https://dl.example/deb","signature":"ZGVi"},)"
      R"("darwin-x86_64":{"url":"https://dl.example/mac","signature":"bWFj"}})";
  // Status 204 ends the check before the body matters. Otherwise an offer needs a version above
  // 0.3.8, so 0.3.8-beta.1 gives none while 0.3.9-rc.1 is offered. Absent url or signature fields
  // have messages of their own; wrong types, bad addresses and other statuses share the general
  // one. The huge record is well-formed but carries 2 MiB of padding, so only its size can refuse
  // it. The nested one must come back as a failure instead of exhausting the stack.
  const std::vector<DecisionCase> cases = {
      {"204 means none", 204, "", "linux", "none"},
      {"204 ignores a body", 204, record("9.9.9", flat), "linux", "none"},
      {"equal version", 200, record("0.3.8", flat), "linux", "none"},
      {"lower version", 200, record("0.3.7", flat), "linux", "none"},
      {"pre-release of the running version", 200, record("0.3.8-beta.1", flat), "linux", "none"},
      {"patch", 200, record("0.3.9", flat), "linux", "https://dl.example/q.tar.gz|c2ln|Fixes"},
      {"minor", 200, record("0.4.0", flat), "linux", "https://dl.example/q.tar.gz|c2ln|Fixes"},
      {"pre-release of a later version", 200, record("0.3.9-rc.1", flat), "linux",
       "https://dl.example/q.tar.gz|c2ln|Fixes"},
      {"kind key first", 200, record("0.4.0", platforms), "linux", "https://dl.example/deb|ZGVi|-"},
      {"macOS build takes its plain key", 200, record("0.4.0", platforms), "darwin",
       "https://dl.example/mac|bWFj|-"},
      {"plain key only", 200,
       record("0.4.0", R"(,"platforms":{"linux-x86_64":{"url":"https://dl.example/p","signature":"cA=="}})"),
       "linux", "https://dl.example/p|cA==|-"},
      {"no platform key", 200,
       record("0.4.0", R"(,"platforms":{"linux-aarch64":{"url":"https://dl.example/a","signature":"YQ=="}})"),
       "linux",
       "fail:None of the fallback platforms `[\"linux-x86_64-deb\", \"linux-x86_64\"]` were found in the "
       "response "
       "`platforms` object"},
      {"macOS build, arm key only", 200,
       record("0.4.0",
              R"(,"platforms":{"darwin-aarch64":{"url":"https://dl.example/a","signature":"YQ=="}})"),
       "darwin",
       "fail:None of the fallback platforms `[\"darwin-x86_64-deb\", \"darwin-x86_64\"]` were found in the "
       "response "
       "`platforms` object"},
      {"no url", 200, record("0.4.0", R"(,"signature":"c2ln")"), "linux", no_url},
      {"no signature", 200, record("0.4.0", R"(,"url":"https://dl.example/q")"), "linux", no_sig},
      {"no signature in the platform entry", 200,
       record("0.4.0", R"(,"platforms":{"linux-x86_64":{"url":"https://dl.example/p"}})"), "linux", no_sig},
      {"no url in the platform entry", 200,
       record("0.4.0", R"(,"platforms":{"linux-x86_64":{"signature":"cA=="}})"), "linux", no_url},
      {"not JSON", 200, "<html>oops</html>", "linux", invalid},
      {"empty body", 200, "", "linux", invalid},
      {"JSON but not an object", 200, R"(["0.4.0"])", "linux", invalid},
      {"no version", 200, R"({"url":"https://dl.example/q","signature":"c2ln"})", "linux", invalid},
      {"version not text", 200, R"({"version":4,"url":"https://dl.example/q","signature":"c2ln"})", "linux",
       invalid},
      {"version not semantic", 200, record("v0.4", flat), "linux", invalid},
      {"url not text", 200, record("0.4.0", R"(,"url":5,"signature":"c2ln")"), "linux", invalid},
      {"signature not text", 200, record("0.4.0", R"(,"url":"https://dl.example/q","signature":{})"), "linux",
       invalid},
      {"notes not text", 200, record("0.4.0", flat.substr(0, flat.find(",\"notes\"")) + R"(,"notes":[1])"),
       "linux", invalid},
      {"platforms not an object", 200, record("0.4.0", R"(,"platforms":[])"), "linux", invalid},
      {"platform entry not an object", 200, record("0.4.0", R"(,"platforms":{"linux-x86_64":"x"})"), "linux",
       invalid},
      {"url not an address", 200, record("0.4.0", R"(,"url":"not a url","signature":"c2ln")"), "linux",
       invalid},
      {"url of another scheme", 200, record("0.4.0", R"(,"url":"file:///tmp/x","signature":"c2ln")"), "linux",
       invalid},
      {"server error", 500, record("0.4.0", flat), "linux", invalid},
      {"not found", 404, "", "linux", invalid},
      {"huge record", 200, record("0.4.0", flat + R"(,"pad":")" + std::string(2 << 20, 'x') + "\""), "linux",
       invalid},
      {"deeply nested", 200, std::string(100000, '[') + std::string(100000, ']'), "linux", invalid},
  };
  for (const auto& c : cases) {
    const auto result = decide_update(c.status, c.body, "0.3.8", platform_keys(c.os, "x86_64", "deb"));
    EXPECT_EQ(outcome_of(result), c.outcome) << c.name;
  }
}

TEST(SignedOffer, TheTrustedCommentMustNameTheOfferedArchiveOfThisPlatform) {
  const std::vector<std::string> keys = platform_keys("linux", "x86_64", "");
  // std::nullopt means the offer is accepted; a value means it is refused. Offering 0.3.9 by
  // default keeps the version acceptable, leaving the comment to decide.
  const auto refusal = [&](std::string_view comment, std::string_view offered = "0.3.9") {
    return refuse_signed_offer(comment, "quorvel", offered, "0.3.8", keys);
  };
  EXPECT_EQ(archive_name("quorvel", "0.3.9", "linux-x86_64"), "quorvel-0.3.9-linux-x86_64");
  // minisign's own comments, old and new.
  EXPECT_EQ(refusal("timestamp:1797436259\tfile:quorvel-0.3.9-linux-x86_64\thashed"), std::nullopt);
  EXPECT_EQ(refusal("timestamp:1797436259\tfile:quorvel-0.3.9-linux-x86_64"), std::nullopt);
  // The version itself contains a hyphen, so the file name can't be checked by splitting it at
  // hyphens.
  EXPECT_EQ(refusal("timestamp:1\tfile:quorvel-0.4.0-rc.1-linux-x86_64", "0.4.0-rc.1"), std::nullopt);
  // The first eight rows offer 0.3.9, which is new enough, so the comment alone must cause the
  // refusal. In the last four the file name agrees with the offer, and the refusal comes from the
  // version: equal, lower, a pre-release of 0.3.8, or not a version at all.
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"timestamp:1\tfile:quorvel-0.3.7-linux-x86_64\thashed", "0.3.9"},  // an older build
      {"timestamp:1\tfile:quorvel-0.3.9-darwin-x86_64", "0.3.9"},         // another platform
      {"timestamp:1\tfile:quorvel-0.3.9-linux-x86_64.old", "0.3.9"},
      {"timestamp:1\tfile:other-0.3.9-linux-x86_64", "0.3.9"},
      {"timestamp:1\tfile:", "0.3.9"},
      {"quorvel 0.3.9", "0.3.9"},  // a comment that names no file
      {"", "0.3.9"},
      {"timestamp:1 file:quorvel-0.3.9-linux-x86_64", "0.3.9"},  // not minisign's separator
      // Not newer than the running 0.3.8, whatever the file says.
      {"timestamp:1\tfile:quorvel-0.3.8-linux-x86_64", "0.3.8"},
      {"timestamp:1\tfile:quorvel-0.3.7-linux-x86_64", "0.3.7"},
      {"timestamp:1\tfile:quorvel-0.3.8-beta.1-linux-x86_64", "0.3.8-beta.1"},
      {"timestamp:1\tfile:quorvel-x-linux-x86_64", "x"},
  };
  for (const auto& [comment, offered] : refused)
    EXPECT_NE(refusal(comment, offered), std::nullopt) << comment;
}

}  // namespace
}  // namespace quorvel::config
