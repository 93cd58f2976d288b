#include "platform/plugins.hpp"

namespace quorvel::platform::plugins {
namespace {

// Restarts the program on the page's request. Ending it on the page's request is not offered.
class ProcessPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "process"; }

  void invoke(App& app, const Invocation& call, Reply reply) override {
    if (call.command != "restart") {
      reply.reject("process: the command " + call.command + " is not available");
      return;
    }
    app.request_restart();
    app.exit(0);
    reply.resolve(nullptr);
  }
};

}  // namespace

std::unique_ptr<Plugin> process() { return std::make_unique<ProcessPlugin>(); }

}  // namespace quorvel::platform::plugins
