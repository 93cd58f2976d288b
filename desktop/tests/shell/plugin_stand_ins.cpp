/*
 * Defines the plugin factories so that they log their call and hand out a plugin that rejects
 * every command. The factories all go through `made`, which adds to a log shared by the whole
 * process; `factory_calls` returns a copy of it. `single_instance` also keeps the shell's
 * callback, which `second_launch` later calls. One mutex guards both the log and the callback,
 * since the shell and the tests run on different threads.
 */
#include "plugin_stand_ins.hpp"

#include <memory>
#include <mutex>
#include <utility>

namespace quorvel::platform::plugins {

namespace {

std::mutex calls_mutex;
// Never cleared, so it holds the calls of every shell started in the process, the latest last.
std::vector<shell::testing::FactoryCall> calls;
SecondInstanceCallback registered_callback;

class StandIn final : public Plugin {
 public:
  explicit StandIn(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }
  void invoke(App& /*app*/, const Invocation& call, Reply reply) override {
    reply.reject("the stand-in of " + name_ + " serves no " + call.command);
  }

 private:
  std::string name_;
};

std::unique_ptr<Plugin> made(std::string plugin, std::string file = {}, unsigned flags = 0) {
  shell::testing::FactoryCall call{std::move(plugin), std::move(file), flags};
  std::lock_guard lock(calls_mutex);
  calls.push_back(call);
  // `plugin` has been moved from by now; the name is read from `call`, which the log only copied.
  return std::make_unique<StandIn>(call.plugin);
}

}  // namespace

std::unique_ptr<Plugin> updater() { return made("updater"); }
std::unique_ptr<Plugin> process() { return made("process"); }
std::unique_ptr<Plugin> notification() { return made("notification"); }
std::unique_ptr<Plugin> single_instance(SecondInstanceCallback on_second_instance) {
  {
    // This scope must release the mutex before `made` locks it again: it is not recursive, and a
    // second lock on the same thread would deadlock.
    std::lock_guard lock(calls_mutex);
    registered_callback = std::move(on_second_instance);
  }
  return made("single-instance");
}
std::unique_ptr<Plugin> window_state(std::string filename, unsigned flags) {
  return made("window-state", std::move(filename), flags);
}
std::unique_ptr<Plugin> opener() { return made("opener"); }

}  // namespace quorvel::platform::plugins

namespace quorvel::shell::testing {

std::vector<FactoryCall> factory_calls() {
  std::lock_guard lock(platform::plugins::calls_mutex);
  return platform::plugins::calls;
}

bool second_launch(platform::App& app, std::vector<std::string> args, std::string cwd) {
  platform::plugins::SecondInstanceCallback callback;
  {
    std::lock_guard lock(platform::plugins::calls_mutex);
    // Copied under the lock but called outside it, so that a callback reaching a factory could not
    // deadlock.
    callback = platform::plugins::registered_callback;
  }
  if (!callback) return false;
  callback(app, std::move(args), std::move(cwd));
  return true;
}

}  // namespace quorvel::shell::testing
