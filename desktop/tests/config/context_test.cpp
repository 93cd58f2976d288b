#include "config/context.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "config/base64.hpp"
#include "config/csp.hpp"
#include "config/icon.hpp"
#include "config/signature.hpp"
#include "config/url.hpp"

namespace quorvel::config {
namespace {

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
  EXPECT_EQ(kLocalPageUrl, "quorvel://localhost/index.html");
  EXPECT_EQ(context.assets, &embedded_assets());

  const auto& w = context.window;
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Quorvel");
  EXPECT_EQ(std::make_pair(w.width, w.height), std::make_pair(1200, 820));
  EXPECT_EQ(std::make_pair(w.min_width, w.min_height), std::make_pair(940, 600));
  EXPECT_EQ(
      w.user_agent,
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0.0.0 "
      "Safari/537.36 QuorvelDesktop/0.3.8");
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
  ASSERT_EQ(context.script_hashes.size(), context.page_scripts.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_FALSE(context.page_scripts[i].source.empty()) << names[i];
    EXPECT_EQ(context.script_hashes[i], csp_sha256(context.page_scripts[i].source)) << names[i];
    EXPECT_EQ(context.script_hashes[i].size(), 53u);
    std::ifstream file(std::string(QUORVEL_PAGE_SCRIPT_DIR) + "/" + names[i] + ".js", std::ios::binary);
    const std::string on_disk{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(context.page_scripts[i].source, on_disk) << names[i];
  }
}

TEST(GeneratedContext, PolicyAndUpdaterComeFromTheDeploymentFile) {
  const auto context = generated_context(embedded_assets());
  const auto values = deployment();
  const std::string service = values["serviceOrigin"];
  EXPECT_EQ(context.content_security_policy,
            content_security_policy(
                {service, values["webSiteOrigin"].get<std::string>(),
                 values["objectStorageDomain"].get<std::string>(), values["tileServer"].get<std::string>()},
                context.script_hashes));
  // Over https on the service host, even where the service itself is configured over http.
  const std::string origin = origin_of(service);
  ASSERT_FALSE(origin.empty());
  const std::string authority = origin.substr(origin.find("://") + 3);
  EXPECT_EQ(context.updater.endpoints,
            std::vector<std::string>{
                "https://" + authority +
                "/api/updates/windows?version={{current_version}}&target={{target}}&arch={{arch}}"});
  EXPECT_EQ(context.updater.pubkey, values["updatePublicKey"].get<std::string>());
  EXPECT_EQ(context.updater.pubkey.size(), 152u);
  // The configured key parses: what fails is the (missing) signature, not the key.
  EXPECT_EQ(verify_minisign(context.updater.pubkey, "", {}).error,
            "the signature is not a valid minisign signature");
}

TEST(GeneratedContext, DefaultWindowIconIsTheDrawingOnNavy) {
  const auto context = generated_context(embedded_assets());
  const auto drawing = draw_icon(32);
  ASSERT_EQ(drawing.size(), 4096u);
  EXPECT_TRUE(std::equal(drawing.begin(), drawing.end(), context.default_window_icon.rgba.begin()));
  // Pixel (16, 2): navy field, fully opaque.
  const auto* p = &context.default_window_icon.rgba[(2 * 32 + 16) * 4];
  EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{11, 20, 32, 255}));
}

}  // namespace
}  // namespace quorvel::config
