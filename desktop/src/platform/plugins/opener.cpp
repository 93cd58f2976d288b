/*
 * Handles the open_url command in three steps: check the argument, ask the open-url scope, start
 * xdg-open through the launcher. The first step that fails rejects the reply and ends the call, so
 * the launcher gets only addresses that the scope allowed.
 */
#include "platform/plugins/opener.hpp"

#include <variant>

#include "config/permissions.hpp"
#include "platform/plugins/spawn.hpp"

namespace quorvel::platform::plugins {
namespace {

class OpenerPlugin final : public Plugin {
 public:
  explicit OpenerPlugin(Launcher launcher) : launcher_(std::move(launcher)) {}

  std::string_view name() const override { return "opener"; }

  void invoke(App& app, const Invocation& call, Reply reply) override {
    if (call.command != "open_url") {
      reply.reject("opener: the command " + call.command + " is not available");
      return;
    }
    auto url = call.args.find("url");
    // find gives end() for a value that is not an object, so it may run before is_object is
    // checked.
    if (!call.args.is_object() || url == call.args.end() || !url->is_string()) {
      reply.reject("invalid args `url` for command `open_url`: a text is required");
      return;
    }
    auto decision = config::open_url_scope(url->get<std::string>(), app.context().plain_http_service_origin);
    if (auto* refused = std::get_if<config::OpenUrlRefused>(&decision)) {
      reply.reject(refused->message);
      return;
    }
    // This is the canonical form the scope returned, not the page's own spelling, so what was
    // checked is what gets opened.
    const std::string& address = std::get<config::OpenUrlAllowed>(decision).canonical;
    Status started = launcher_({"xdg-open", address});
    if (!started.ok()) {
      reply.reject("Failed to open " + address + ": " + started.error());
      return;
    }
    reply.resolve(nullptr);
  }

 private:
  Launcher launcher_;
};

}  // namespace

std::unique_ptr<Plugin> opener(Launcher launcher) {
  return std::make_unique<OpenerPlugin>(std::move(launcher));
}

std::unique_ptr<Plugin> opener() { return opener(spawn_detached); }

}  // namespace quorvel::platform::plugins
