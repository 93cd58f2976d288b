// The application context: everything that shapes the shell, compiled in from constants.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets.hpp"
#include "navigation.hpp"

namespace quorvel::config {

// The shell's own origin: the page is served from the custom scheme "quorvel", host "localhost".
inline constexpr std::string_view kLocalScheme = "quorvel";
inline constexpr std::string_view kLocalHost = "localhost";
inline constexpr std::string_view kLocalOrigin = "quorvel://localhost";
inline constexpr std::string_view kLocalPageUrl = "quorvel://localhost/index.html";

struct WindowConfig {
  std::string label;  // "main"
  std::string url;    // "index.html"
  std::string title;  // "Quorvel"
  int width = 0, height = 0;
  int min_width = 0, min_height = 0;
  std::string user_agent;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool decorations = true, visible = true, focus = true, center = false, maximized = false;
  bool fullscreen = false, transparent = false, incognito = false, drag_drop_enabled = true;
};

struct PageScript {
  std::string name;  // "global", "notification", "opener", "process", "updater", "window-state"
  std::string source;
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;  // with {{current_version}}, {{target}}, {{arch}} placeholders
  std::string pubkey;                  // Base64 of the minisign public-key file
};

struct PackageRecord {
  std::string name;         // "quorvel"
  std::string version;      // "0.3.8"
  std::string description;  // "Quorvel desktop shell"
  std::string authors;
};

struct WindowIcon {
  static constexpr int kSize = 32;
  std::array<std::uint8_t, kSize * kSize * 4> rgba{};  // rows top to bottom
};

struct BundleConfig {
  std::vector<std::string> icons;  // relative to the shell's directory
  std::string license_file;
  std::string minimum_macos_version;  // "10.13"
  std::string minimum_ios_version;    // "14.0"
  int dmg_window_width = 0, dmg_window_height = 0;
  int dmg_app_x = 0, dmg_app_y = 0, dmg_applications_x = 0, dmg_applications_y = 0;
  std::string package_release;  // "1"
};

struct Context {
  std::string product_name;  // "Quorvel"
  std::string version;       // "0.3.8"
  std::string identifier;    // "com.quorvel.app"
  WindowConfig window;
  std::string local_origin;                // the shell's own origin, e.g. "quorvel://localhost"
  std::string content_security_policy;     // 13 directives, script hashes included in script-src
  NavigationPolicy navigation;             // where the window's documents may come from
  std::vector<std::string> script_hashes;  // "'sha256-…'" of each platform page script
  std::vector<PageScript> page_scripts;    // in injection order
  std::string dev_url;                     // the development server, used by development builds only
  std::string frontend_dist;               // the client's build output, relative to the shell's directory
  bool global_page_api = true;
  bool freeze_prototype = false;
  BundleConfig bundle;
  UpdaterConfig updater;
  // The service's origin when it is the plain-http stand-in on loopback, whose own pages the
  // opener may then open; empty for every other deployment.
  std::string plain_http_service_origin;
  PackageRecord package;
  WindowIcon default_window_icon;
  const AssetTable* assets = nullptr;
};

// Builds the context from constants. Throws only when a constant fails to parse.
Context generated_context(const AssetTable& assets);

// The configuration thread's body: calls generated_context and hands back its result.
Context run_context_on_thread(const AssetTable& assets);

}  // namespace quorvel::config
