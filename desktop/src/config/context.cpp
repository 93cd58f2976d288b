/*
 * Assembles the application context from constants, deployment values and the embedded page
 * scripts. A version, development address or service origin that does not parse throws, so no
 * partly filled context is returned. The script hashes must be collected before the policy is
 * built from them. The context keeps only a pointer to the asset table, so the table must outlive
 * it.
 */
#include "config/context.hpp"

#include <stdexcept>

#include "config/csp.hpp"
#include "config/deployment_values.hpp"
#include "config/icon.hpp"
#include "config/page_scripts.hpp"
#include "config/release.hpp"
#include "config/text.hpp"
#include "config/url.hpp"

namespace quorvel::config {
namespace {

constexpr std::string_view kProductName = "Quorvel";
constexpr std::string_view kIdentifier = "com.quorvel.app";
constexpr std::string_view kUserAgentBase =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/130.0.0.0 Safari/537.36";
constexpr std::string_view kDevUrl = "http://localhost:5173/";
// The placeholders in double braces are copied unchanged into the endpoint.
constexpr std::string_view kUpdatePath =
    "/api/updates/windows?version={{current_version}}&target={{target}}&arch={{arch}}";

// The update endpoint is reached over https on the service host, whatever scheme the service
// origin is configured with; only a deployment whose service is the plain-http stand-in on
// loopback keeps its own scheme.
std::string update_endpoint(std::string_view service_origin, bool plain_http_service) {
  const std::string origin = origin_of(service_origin);
  if (origin.empty()) throw std::runtime_error("the service origin is not an origin");
  if (plain_http_service) return concat({origin, kUpdatePath});
  return concat({"https://", std::string_view(origin).substr(origin.find("://") + 3), kUpdatePath});
}

WindowConfig main_window(const std::string& version) {
  WindowConfig window;
  window.label = "main";
  window.url = "index.html";
  window.title = std::string(kProductName);
  window.width = 1200;
  window.height = 820;
  window.min_width = 940;
  window.min_height = 600;
  // Version "0.3.8" makes the user agent end in " QuorvelDesktop/0.3.8".
  window.user_agent = concat({kUserAgentBase, " QuorvelDesktop/", version});
  return window;  // every switch keeps its declared default (resizable, decorated, visible …)
}

BundleConfig bundle() {
  BundleConfig b;
  b.icons = {"icons/32x32.png", "icons/128x128.png", "icons/icon.icns", "icons/icon.ico"};
  b.license_file = "../LICENSE-DESKTOP.txt";
  b.minimum_macos_version = "10.13";
  b.minimum_ios_version = "14.0";
  // The two positions mirror each other: 180 from the left, and 660 - 480 = 180 from the right. A
  // new width needs new x values to keep that.
  b.dmg_window_width = 660;
  b.dmg_window_height = 400;
  b.dmg_app_x = 180;
  b.dmg_app_y = 170;
  b.dmg_applications_x = 480;
  b.dmg_applications_y = 170;
  b.package_release = "1";
  return b;
}

}  // namespace

Context generated_context(const AssetTable& assets) {
  Context context;
  context.product_name = std::string(kProductName);
  context.version = deployment::kVersion;
  // Checked before the version goes into the user agent and the package record.
  if (!parse_semver(context.version)) throw std::runtime_error("the version is not a semantic version");
  context.identifier = std::string(kIdentifier);
  context.window = main_window(context.version);
  context.local_origin = std::string(kLocalOrigin);
  context.dev_url = std::string(kDevUrl);
  if (!is_http_url(context.dev_url)) throw std::runtime_error("the development address is not a URL");
  context.frontend_dist = "../client/dist";

  // One pass fills both lists, so a script and its hash share an index.
  for (const auto& script : embedded_page_scripts()) {
    context.page_scripts.push_back({std::string(script.name), std::string(script.source)});
    context.script_hashes.emplace_back(script.hash);
  }
  // These views point into context.script_hashes, which must not change until the policy is built.
  const std::vector<std::string_view> hashes(context.script_hashes.begin(), context.script_hashes.end());
  context.content_security_policy = add_script_sources(deployment::kPagePolicy, hashes);
  // The window's frames may load what the policy lets the page frame.
  context.navigation = {context.local_origin, directive_sources(deployment::kPagePolicy, "frame-src")};

  context.bundle = bundle();
  context.updater.endpoints = {update_endpoint(deployment::kServiceOrigin, deployment::kPlainHttpService)};
  if (deployment::kPlainHttpService)
    context.plain_http_service_origin = origin_of(deployment::kServiceOrigin);
  context.updater.pubkey = deployment::kUpdatePublicKey;
  context.package = {"quorvel", context.version, "Quorvel desktop shell", "Quorvel"};

  const auto icon = draw_icon(WindowIcon::kSize);
  // The array holds 32 * 32 * 4 = 4096 bytes and std::copy does not check for room, so draw_icon
  // must return no more than that.
  std::copy(icon.begin(), icon.end(), context.default_window_icon.rgba.begin());
  context.assets = &assets;
  return context;
}

// Starts no thread itself: it runs on the caller's thread, and exceptions from generated_context
// pass through to the caller.
Context run_context_on_thread(const AssetTable& assets) { return generated_context(assets); }

}  // namespace quorvel::config
