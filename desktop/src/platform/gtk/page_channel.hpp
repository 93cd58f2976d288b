// How the page reaches native code: the platform's page scripts run in the page's own world at
// document start (top frame only); a script of ours runs in an isolated world, where the bridge's
// message handler lives, and forwards the calls that the page's global sends it over a private
// DOM event channel. Documents of other origins get neither the scripts nor the handler.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "config/context.hpp"

namespace quorvel::platform::gtk {

inline constexpr const char* kBridgeWorld = "quorvel-bridge";
inline constexpr const char* kBridgeHandler = "quorvelBridge";

// The global script's placeholder for the per-run key, as a JavaScript string literal.
inline constexpr const char* kRunKeyPlaceholder = "\"{{run_key}}\"";

// Fills the per-run key into the global script's placeholder.
std::string with_run_key(std::string source, const std::string& run_key);

// A content manager with the page scripts (in order) and the isolated world's script, injected
// only into documents of `local_origin`, and the guard that keeps the app from running framed.
WebKitUserContentManager* new_content_manager(const std::vector<config::PageScript>& scripts,
                                              const std::string& run_key, const std::string& local_origin);

// Runs first in every frame of the app's own origin: a document of the app that is not the top
// document stops loading and shows nothing. WebKit does not apply the policy's frame-ancestors
// to pages of a custom scheme, and a script injected here cannot be removed or outrun by a page.
inline constexpr const char* kFrameGuardScript =
    "if (window.top !== window.self) { window.stop(); if (document.documentElement) "
    "document.documentElement.remove(); }";

}  // namespace quorvel::platform::gtk
