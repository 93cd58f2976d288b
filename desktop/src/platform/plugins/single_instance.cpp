/*
 * Lets a launch find out whether the program already runs and act on it. setup sends this launch's
 * message to the running instance and ends the process, or keeps the InstanceListener that
 * acquire_instance returns; if neither works, the program starts without a guard. The listener is
 * shared by setup and stop under mutex_ and is destroyed on the Exit event or, failing that, with
 * the plugin.
 */
#include "platform/plugins/single_instance.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <type_traits>

#include "platform/plugins/utf8.hpp"

namespace quorvel::platform::plugins {
namespace {

// Each argument in the file ends with a zero byte, so empty arguments survive: the letter a
// followed by two zeros gives a and an empty text. An unreadable file gives an empty list.
std::vector<std::string> process_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(utf8_lossy(std::string_view(all).substr(start, end - start)));
    start = end + 1;
  }
  return args;
}

// _exit skips static destructors and exit handlers, so the stdio buffers have to be flushed by
// hand first.
[[noreturn]] void end_process_now(int code) {
  std::fflush(nullptr);
  ::_exit(code);
}

class SingleInstancePlugin final : public Plugin {
 public:
  SingleInstancePlugin(SecondInstanceCallback callback, SingleInstanceOptions options)
      : callback_(std::move(callback)), options_(std::move(options)) {
    if (!options_.launch_message) options_.launch_message = current_launch_message;
    if (!options_.exit_process) options_.exit_process = end_process_now;
  }
  ~SingleInstancePlugin() override { stop(); }

  std::string_view name() const override { return "single-instance"; }

  Status setup(App& app) override {
    std::string path = instance_socket_path(options_.socket_dir, app.context().identifier);
    std::shared_ptr<App> handle = app.handle();
    // Holds its own callback and App handle instead of the plugin, because it runs on the
    // listener's thread.
    auto on_message = [callback = callback_, handle](LaunchMessage message) {
      if (callback && handle) callback(*handle, std::move(message.args), std::move(message.cwd));
    };
    GuardOutcome outcome = acquire_instance(path, options_.launch_message(), options_.trusted, on_message);
    if (std::holds_alternative<HandedOver>(outcome)) {
      options_.exit_process(0);
      // Reached only when options_.exit_process returns, as a replacement may; setup then reports
      // a failure instead of running on.
      return Status::failure("another instance of the program is running and was brought forward");
    }
    if (auto* listener = std::get_if<std::unique_ptr<InstanceListener>>(&outcome)) {
      std::lock_guard lock(mutex_);
      listener_ = std::move(*listener);
    }
    // Unguarded: run on without listening.
    return Status::success();
  }

  void on_event(App& /*app*/, const RunEvent& event) override {
    if (event.kind == RunEventKind::Exit) stop();
  }

  void invoke(App& /*app*/, const Invocation& call, Reply reply) override {
    reply.reject("single-instance has no command " + call.command);
  }

 private:
  void stop() {
    // Declared outside the locked block so that it is destroyed after the mutex is released: its
    // destructor waits for the listener's thread, which may be inside a callback.
    std::unique_ptr<InstanceListener> listener;
    {
      std::lock_guard lock(mutex_);
      listener = std::move(listener_);
    }
    // Destroying it stops the thread and removes the socket file.
  }

  SecondInstanceCallback callback_;
  SingleInstanceOptions options_;
  std::mutex mutex_;
  std::unique_ptr<InstanceListener> listener_;
};

}  // namespace

LaunchMessage current_launch_message() {
  LaunchMessage message;
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      message.cwd = utf8_or_empty(buffer.data());
      break;
    }
    // ERANGE means the buffer is too short, so it doubles from 4096 bytes up to 2 MiB at most. Any
    // other error leaves cwd empty.
    if (errno != ERANGE || buffer.size() > (1u << 20)) break;
    buffer.resize(buffer.size() * 2);
  }
  message.args = process_arguments();
  return message;
}

std::unique_ptr<Plugin> single_instance(SecondInstanceCallback on_second_instance,
                                        SingleInstanceOptions options) {
  return std::make_unique<SingleInstancePlugin>(std::move(on_second_instance), std::move(options));
}

std::unique_ptr<Plugin> single_instance(SecondInstanceCallback on_second_instance) {
  return single_instance(std::move(on_second_instance), SingleInstanceOptions{});
}

}  // namespace quorvel::platform::plugins
