// Shared pieces of the shell's tests: a configuration of the test's own, and the shell running on
// the headless backend on a thread of its own, which becomes the backend's main thread.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/context.hpp"
#include "manual_clock.hpp"
#include "platform/headless/headless.hpp"
#include "shell/run.hpp"

namespace quorvel::shell::testing {

using platform::headless::Harness;
using platform::headless::Record;
using platform::headless::Request;

// A configuration with the one window "main" and a recognisable icon.
inline config::Context test_context() {
  config::Context context;
  context.product_name = "Quorvel";
  context.version = "0.3.8";
  context.identifier = "com.quorvel.app";
  context.window.label = "main";
  context.window.url = "index.html";
  context.window.title = "Quorvel";
  context.local_origin = "quorvel://localhost";
  for (std::size_t i = 0; i < context.default_window_icon.rgba.size(); ++i) {
    context.default_window_icon.rgba[i] = static_cast<std::uint8_t>(i * 7);
  }
  return context;
}

// `run` on the headless backend, on its own thread, with a manual clock.
class RunningShell {
 public:
  explicit RunningShell(Harness& harness) : harness_(harness) {
    Startup startup;
    startup.make_context = test_context;
    startup.clock = clock;
    thread_ = std::thread([this, builder = harness.builder(), startup]() mutable {
      exit_code_ = run(std::move(builder), startup);
    });
    running_ = harness.wait_until_running();
  }
  ~RunningShell() { stop(0); }
  RunningShell(const RunningShell&) = delete;
  RunningShell& operator=(const RunningShell&) = delete;

  bool running() const { return running_; }
  platform::App& app() { return *harness_.app(); }

  // Asks the program to exit and waits for `run` to return; the exit code it returned.
  std::optional<int> stop(int code) {
    if (thread_.joinable()) {
      if (auto app = harness_.app()) app->exit(code);
      thread_.join();
    }
    return exit_code_;
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();

 private:
  Harness& harness_;
  std::thread thread_;
  bool running_ = false;
  std::optional<int> exit_code_;
};

// The requests recorded since `from`, without the start-up's own.
inline std::vector<Request> requests(const std::vector<Record>& records, std::size_t from = 0) {
  std::vector<Request> kinds;
  for (std::size_t i = from; i < records.size(); ++i) kinds.push_back(records[i].request);
  return kinds;
}

// Every request was carried out on the loop thread.
inline void expect_on_loop_thread(const Harness& harness) {
  auto loop = harness.loop_thread();
  ASSERT_TRUE(loop.has_value());
  for (auto& record : harness.records()) {
    EXPECT_EQ(record.thread, *loop) << platform::headless::name(record.request) << " ran off the loop thread";
  }
}

}  // namespace quorvel::shell::testing

namespace quorvel::platform::headless {
inline void PrintTo(Request request, std::ostream* out) { *out << name(request); }
}  // namespace quorvel::platform::headless
