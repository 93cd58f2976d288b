// The bridge between the page and native code, independent of any toolkit: a backend hands it
// each message that our isolated script world posted, together with the calling page's origin
// (taken by the backend from the web view itself) and the window's label. The bridge checks the
// per-run key and the permission table before anything runs, then serves the command from the
// platform's own groups or from the plugin registered under that name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/permissions.hpp"
#include "platform/platform.hpp"

namespace quorvel::platform {

// One call as the isolated world posts it: {"key": …, "cmd": "plugin:<plugin>|<command>",
// "args": {…}, "url": …}. The address in the message only serves as a cross-check: a call whose
// document address has another origin than the web view's is refused.
struct BridgeMessage {
  std::string key;
  std::string command;
  nlohmann::json args = nlohmann::json::object();
  std::string document_url;
};

// Parses a posted message; fails with a text for the page on malformed input.
Result<BridgeMessage> parse_bridge_message(std::string_view text);

// Splits "plugin:<plugin>|<command>"; fails when the name has another shape.
struct CommandName {
  std::string plugin;
  std::string command;
};
Result<CommandName> split_command(std::string_view name);

// A fresh random key for this run, as hexadecimal text.
std::string make_run_key();

using AccessCheck = std::function<config::AccessDecision(
    std::string_view command, std::string_view window_label, std::string_view origin)>;

class Bridge {
 public:
  Bridge(std::string run_key, AccessCheck check = config::check_access);

  // Plugins are owned by the application; the bridge only looks them up by name.
  void add_plugin(Plugin& plugin);

  // Serves one posted message. `reply` is answered exactly once, possibly later and from
  // another thread.
  void handle(App& app, std::string_view message_text, std::string_view page_origin,
              std::string_view window_label, Reply reply);

  const std::string& run_key() const { return run_key_; }

 private:
  std::string run_key_;
  AccessCheck check_;
  std::vector<Plugin*> plugins_;
};

// Wraps a reply so that it answers once: a second answer is ignored, and a reply dropped
// without an answer rejects with a text that names the command.
Reply reply_once(Reply reply, std::string command);

}  // namespace quorvel::platform
