/*
 * Compares the generated application context with the values it must carry: identity, window, page
 * scripts, policy, updater settings and icon. Fixed settings are written out here, while script
 * hashes and the update key are checked against the files they come from, found through path
 * macros set by the build. For the policy, the deployment file's serviceOrigin selects a row of
 * kDeployments, and the hashes of the context's own page scripts are filled into that row's text
 * before the comparison. A new deployment file therefore needs a row of its own.
 */
#include "config/context.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "config/base64.hpp"
#include "config/csp.hpp"
#include "config/icon.hpp"
#include "config/signature.hpp"

namespace quorvel::config {
namespace {

// Reads the file anew on each call. If it cannot be opened the parser sees empty input and throws,
// so the test fails instead of comparing against blank values.
nlohmann::json deployment() {
  std::ifstream in(QUORVEL_DEPLOY_FILE);
  return nlohmann::json::parse(in);
}

TEST(GeneratedContext, IdentityWindowAndPackage) {
  const auto context = run_context_on_thread(embedded_assets());
  EXPECT_EQ(context.product_name, "Quorvel");
  EXPECT_EQ(context.version, "0.3.8");
  EXPECT_EQ(context.identifier, "com.quorvel.app");
  EXPECT_EQ(context.local_origin, "quorvel://localhost");
  // This is local_origin, a slash and the window's url joined together, so a change to one of the
  // three has to be made in the others.
  EXPECT_EQ(kLocalPageUrl, "quorvel://localhost/index.html");
  // The addresses are compared: the context points at the table it was given and does not hold a
  // copy.
  EXPECT_EQ(context.assets, &embedded_assets());

  const auto& w = context.window;
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Quorvel");
  EXPECT_EQ(std::make_pair(w.width, w.height), std::make_pair(1200, 820));
  EXPECT_EQ(std::make_pair(w.min_width, w.min_height), std::make_pair(940, 600));
  // The user agent ends with the version, so a new version changes this text along with
  // context.version and package.version.
  EXPECT_EQ(
      w.user_agent,
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0.0.0 "
      "Safari/537.36 QuorvelDesktop/0.3.8");
  // The flags are joined into one expectation, so a failure tells that one of them is off but not
  // which.
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable && w.decorations && w.visible &&
              w.focus && w.drag_drop_enabled);
  EXPECT_FALSE(w.center || w.maximized || w.fullscreen || w.transparent || w.incognito);

  EXPECT_EQ(context.package.name, "quorvel");
  EXPECT_EQ(context.package.version, "0.3.8");
  EXPECT_EQ(context.package.description, "Quorvel desktop shell");
  EXPECT_EQ(context.bundle.icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                                            "icons/icon.icns", "icons/icon.ico"}));
  EXPECT_EQ(context.frontend_dist, "../client/dist");
  EXPECT_TRUE(context.global_page_api);
  EXPECT_FALSE(context.freeze_prototype);
}

TEST(GeneratedContext, PageScriptsInOrderWithTheirHashes) {
  const auto context = generated_context(embedded_assets());
  std::vector<std::string> names;
  for (const auto& script : context.page_scripts) names.push_back(script.name);
  EXPECT_EQ(names, (std::vector<std::string>{"global", "notification", "opener", "process", "updater",
                                             "window-state"}));
  // Hashes and scripts are matched by index, so the sizes must agree before the loop reads both.
  ASSERT_EQ(context.script_hashes.size(), context.page_scripts.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_FALSE(context.page_scripts[i].source.empty()) << names[i];
    EXPECT_EQ(context.script_hashes[i], csp_sha256(context.page_scripts[i].source)) << names[i];
    // A quoted source has a fixed length: 32 hash bytes become 44 base64 characters, and "sha256-"
    // adds 7 and the two quotes 2, which makes 53.
    EXPECT_EQ(context.script_hashes[i].size(), 53u);
    // Binary mode keeps line endings as they are on disk; a translated line ending would make the
    // text differ from the embedded source. A missing file reads as empty and fails the comparison
    // below.
    std::ifstream file(std::string(QUORVEL_PAGE_SCRIPT_DIR) + "/" + names[i] + ".js", std::ios::binary);
    const std::string on_disk{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(context.page_scripts[i].source, on_disk) << names[i];
  }
}

// The policy and update address each shipped deployment file gives, written out; "{hashes}"
// stands for the page scripts' hashes, checked against the scripts themselves above.
struct ExpectedDeployment {
  // The lookup key: it must equal the deployment file's serviceOrigin character for character.
  std::string_view service_origin;
  // Must contain "{hashes}", since the test replaces its first occurrence and would throw if there
  // were none.
  std::string_view policy;
  // The names in double braces are expected as literal text; the context does not fill them in.
  std::string_view update_endpoint;
  std::string_view plain_http_service_origin;  // pages the opener opens beside https ones
};
// In the first row one address fills two places, so it appears twice in connect-src and frame-src;
// the second row has two different addresses there. Repeated sources are not merged, and the
// comparison is on the exact text.
constexpr ExpectedDeployment kDeployments[] = {
    {"http://127.0.0.1:47801",
     "default-src 'self'; script-src 'self' {hashes}; style-src 'self' 'unsafe-inline'; "
     "img-src 'self' data: blob: https://*.localhost; font-src 'self'; "
     "connect-src 'self' http://127.0.0.1:47801 http://127.0.0.1:47801 https://*.localhost "
     "http://127.0.0.1:47802; worker-src 'self' blob:; child-src blob:; "
     "frame-src http://127.0.0.1:47801 http://127.0.0.1:47801; object-src 'none'; base-uri 'self'; "
     "form-action 'none'; frame-ancestors 'none'",
     // The loopback file names a plain-http stand-in: its own scheme, and its pages may be opened.
     "http://127.0.0.1:47801/api/updates/windows"
     "?version={{current_version}}&target={{target}}&arch={{arch}}",
     "http://127.0.0.1:47801"},
    {"https://api.quorvel.example",
     "default-src 'self'; script-src 'self' {hashes}; style-src 'self' 'unsafe-inline'; "
     "img-src 'self' data: blob: https://*.storage.quorvel.example; font-src 'self'; "
     "connect-src 'self' https://www.quorvel.example https://api.quorvel.example "
     "https://*.storage.quorvel.example https://tiles.openfreemap.org; worker-src 'self' blob:; "
     "child-src blob:; frame-src https://www.quorvel.example https://api.quorvel.example; "
     "object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'",
     "https://api.quorvel.example/api/updates/windows"
     "?version={{current_version}}&target={{target}}&arch={{arch}}",
     ""},
};

TEST(GeneratedContext, PolicyAndUpdaterComeFromTheDeploymentFile) {
  const auto context = generated_context(embedded_assets());
  const auto values = deployment();
  const std::string service = values["serviceOrigin"];
  // The search compares the service_origin member of each row. Reaching the end of the array means
  // no row fits, and the assertion stops before expected is dereferenced.
  const auto* expected = std::ranges::find(kDeployments, service, &ExpectedDeployment::service_origin);
  ASSERT_NE(expected, std::end(kDeployments)) << "no expected values written for the service " << service;

  std::string hashes;
  // Joins the hashes in script order with single blanks: the blank is put before each hash except
  // the first, so none is left at either end.
  for (const auto& hash : context.script_hashes) hashes += (hashes.empty() ? "" : " ") + hash;
  std::string policy(expected->policy);
  // 8 is the length of "{hashes}", so the marker disappears completely and the text around it
  // stays.
  policy.replace(policy.find("{hashes}"), 8, hashes);
  EXPECT_EQ(context.content_security_policy, policy);
  EXPECT_EQ(context.updater.endpoints, std::vector<std::string>{std::string(expected->update_endpoint)});
  EXPECT_EQ(context.plain_http_service_origin, expected->plain_http_service_origin);
  EXPECT_EQ(context.updater.pubkey, values["updatePublicKey"].get<std::string>());
  EXPECT_EQ(context.updater.pubkey.size(), 152u);
  // The configured key parses: what fails is the (missing) signature, not the key.
  EXPECT_EQ(verify_minisign(context.updater.pubkey, "", {}).error,
            "the signature is not a valid minisign signature");
}

TEST(GeneratedContext, DefaultWindowIconIsTheDrawingOnNavy) {
  const auto context = generated_context(embedded_assets());
  const auto drawing = draw_icon(32);
  // 32 by 32 pixels with four bytes each give 4096 bytes.
  ASSERT_EQ(drawing.size(), 4096u);
  EXPECT_TRUE(std::equal(drawing.begin(), drawing.end(), context.default_window_icon.rgba.begin()));
  // Pixel (16, 2): navy field, fully opaque.
  const auto* p = &context.default_window_icon.rgba[(2 * 32 + 16) * 4];
  // The pixel starts at byte (2 * 32 + 16) * 4 = 320. Its four bytes are widened to int so that a
  // mismatch prints as numbers rather than characters.
  EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{11, 20, 32, 255}));
}

}  // namespace
}  // namespace quorvel::config
