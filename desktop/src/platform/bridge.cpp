/*
 * Carries a call from the page to native code and its answer back. Bridge::handle parses the
 * message, compares its key with the run's key, splits the command name and asks the access check,
 * and only then looks for the plugin or built-in group to run it. A refusal on the way is sent
 * through the reply and ends the call. For dispatch the reply is wrapped by reply_once, which lets
 * one answer through and supplies a rejection when the handler drops it unanswered.
 */
#include "platform/bridge.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>

#include "config/url.hpp"
#include "platform/builtin_commands.hpp"

namespace quorvel::platform {

namespace {

constexpr std::string_view kPrefix = "plugin:";

// Compares two keys in time that does not depend on where they differ.
bool same_key(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

Result<BridgeMessage> parse_bridge_message(std::string_view text) {
  auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, text that is not JSON gives a discarded value, which is not an object, so
  // this test also covers parse errors.
  if (!json.is_object()) return Result<BridgeMessage>::failure("malformed bridge message");
  BridgeMessage message;
  auto text_member = [&](const char* name, std::string& out) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  if (!text_member("key", message.key) || !text_member("cmd", message.command))
    return Result<BridgeMessage>::failure("malformed bridge message");
  text_member("url", message.document_url);
  if (auto it = json.find("args"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) return Result<BridgeMessage>::failure("bridge arguments must be an object");
    message.args = *it;
  }
  return message;
}

Result<CommandName> split_command(std::string_view name) {
  if (name.substr(0, kPrefix.size()) != kPrefix)
    return Result<CommandName>::failure(std::string(name) + " is not a bridge command");
  auto rest = name.substr(kPrefix.size());
  auto bar = rest.find('|');
  // Both parts must be non-empty with a single bar between them: "plugin:a|b" gives "a" and "b",
  // while "plugin:|b", "plugin:a|" and "plugin:a|b|c" fail.
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == rest.size() ||
      rest.find('|', bar + 1) != std::string_view::npos)
    return Result<CommandName>::failure(std::string(name) + " is not a bridge command");
  return CommandName{std::string(rest.substr(0, bar)), std::string(rest.substr(bar + 1))};
}

std::string make_run_key() {
  std::array<unsigned char, 32> bytes{};
  std::ifstream random("/dev/urandom", std::ios::binary);
  // A failed or short read falls back to std::random_device for all 32 bytes. Either way the key
  // has 64 lower-case hex digits.
  if (!random.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
    std::random_device device;
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
  }
  std::string key;
  char buf[3];
  for (auto b : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    key += buf;
  }
  return key;
}

Reply reply_once(Reply reply, std::string command) {
  struct State {
    Reply reply;
    std::string command;
    std::atomic<bool> answered{false};
    // Both callbacks share this state, so the destructor runs when their last copy is gone. The
    // exchange in each callback sets the flag and returns its old value in one step, so of two
    // threads answering at once only one gets through.
    ~State() {
      if (!answered.exchange(true) && reply.reject) reply.reject(command + " gave no answer");
    }
  };
  auto state = std::make_shared<State>();
  state->reply = std::move(reply);
  state->command = std::move(command);
  return Reply{
      [state](nlohmann::json value) {
        if (!state->answered.exchange(true)) state->reply.resolve(std::move(value));
      },
      [state](std::string error) {
        if (!state->answered.exchange(true)) state->reply.reject(std::move(error));
      },
  };
}

Bridge::Bridge(std::string run_key, AccessCheck check)
    : run_key_(std::move(run_key)), check_(std::move(check)) {}

// Only the pointer is kept, so the plugin must outlive its use by the bridge. Of two plugins with
// one name, the first added gets the calls.
void Bridge::add_plugin(Plugin& plugin) { plugins_.push_back(&plugin); }

void Bridge::handle(App& app, std::string_view message_text, std::string_view page_origin,
                    std::string_view window_label, Reply reply) {
  auto parsed = parse_bridge_message(message_text);
  if (!parsed.ok()) return reply.reject(parsed.error());
  auto& message = parsed.value();
  if (!same_key(message.key, run_key_)) return reply.reject("bridge call without this run's key");

  auto name = split_command(message.command);
  if (!name.ok()) return reply.reject(name.error());

  // The origin is the one the backend read from the web view; a message sent from a document of
  // another origin (one that is being replaced by a navigation) gets nothing.
  std::string origin(page_origin);
  // A mismatch empties the origin and leaves the decision to check_. The comparison is of text, so
  // page_origin must have the form that origin_of gives.
  if (!message.document_url.empty() && config::origin_of(message.document_url) != origin) origin.clear();
  auto decision = check_(message.command, window_label, origin);
  if (!decision.allowed) {
    return reply.reject(decision.refusal.empty() ? message.command + " not allowed by ACL"
                                                 : decision.refusal);
  }

  Invocation call{name.value().plugin, name.value().command, std::move(message.args),
                  std::string(window_label), decision.scope};
  auto answer = reply_once(std::move(reply), message.command);
  try {
    for (Plugin* plugin : plugins_) {
      // Added plugins are searched before the built-in groups, so a plugin that bears a group's
      // name takes its calls.
      if (plugin->name() == call.plugin) return plugin->invoke(app, call, answer);
    }
    if (is_builtin_group(call.plugin)) return invoke_builtin(app, call, answer);
    answer.reject(message.command + " is not available in this program: no plugin named " + call.plugin);
  } catch (const std::exception& error) {
    // If the handler had answered before it threw, this rejection is ignored by reply_once.
    answer.reject(message.command + " failed: " + error.what());
  }
}

}  // namespace quorvel::platform
