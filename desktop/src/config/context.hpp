// The application context: everything that shapes the shell, compiled in from constants.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets.hpp"

namespace quorvel::config {

struct WindowConfig {
  std::string label;      // "main"
  std::string url;        // "index.html"
  std::string title;      // "Quorvel"
  int width = 0, height = 0;
  int min_width = 0, min_height = 0;
  std::string user_agent;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool decorations = true, visible = true, focus = true, center = false, maximized = false;
  bool fullscreen = false, transparent = false, incognito = false, drag_drop_enabled = true;
};

struct PageScript {
  std::string name; // "global", "notification", "opener", "process", "updater", "window-state"
  std::string source;
};

struct UpdaterConfig {
  std::vector<std::string> endpoints; // with {{current_version}}, {{target}}, {{arch}} placeholders
  std::string pubkey;                 // Base64 of the minisign public-key file
};

struct PackageRecord {
  std::string name;        // "quorvel"
  std::string version;     // "0.3.8"
  std::string description; // "Quorvel desktop shell"
  std::string authors;
};

struct WindowIcon {
  static constexpr int kSize = 32;
  std::array<std::uint8_t, kSize * kSize * 4> rgba{}; // rows top to bottom
};

struct Context {
  std::string product_name; // "Quorvel"
  std::string version;      // "0.3.8"
  std::string identifier;   // "com.quorvel.app"
  WindowConfig window;
  std::string local_origin;           // the shell's own origin, e.g. "quorvel://localhost"
  std::string content_security_policy; // 13 directives, script hashes included in script-src
  std::vector<std::string> script_hashes; // "'sha256-…'" of each platform page script
  std::vector<PageScript> page_scripts;   // in injection order
  UpdaterConfig updater;
  PackageRecord package;
  WindowIcon default_window_icon;
  const AssetTable* assets = nullptr;
};

// Builds the context from constants. Throws only when a constant fails to parse.
Context generated_context(const AssetTable& assets);

// The configuration thread's body: calls generated_context and hands back its result.
Context run_context_on_thread(const AssetTable& assets);

} // namespace quorvel::config
