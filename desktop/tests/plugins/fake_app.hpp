// A small stand-in for the platform's application and window, recording what the plugins ask of
// them, and a helper that calls a plugin's command and waits for its answer.
#pragma once

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/platform.hpp"

namespace quorvel::platform::testing {

// Stands in for an application and its windows, and calls plugin commands against them. A test
// makes the application with create(), puts windows into its map by label, and passes it to
// call(), which turns the plugin's callbacks into one Answer. Exit codes, restart requests and
// applied geometry are recorded for the test to look at afterwards. rejection() and resolution()
// then take the expected side out of the Answer.
class FakeWindow : public Window {
 public:
  explicit FakeWindow(std::string label, WindowGeometry geometry = {})
      : now(geometry), label_(std::move(label)) {}
  std::string label() const override { return label_; }
  // The plugins never ask a window for its application; set `owner` before a test does.
  App& app() override { return *owner; }
  std::shared_ptr<Webview> webview() override { return nullptr; }
  Result<bool> is_fullscreen() override { return now.fullscreen; }
  Status set_fullscreen(bool fullscreen) override {
    now.fullscreen = fullscreen;
    return Status::success();
  }
  Status unminimize() override { return Status::success(); }
  Status show() override { return Status::success(); }
  Status set_focus() override { return Status::success(); }
  Result<WindowGeometry> geometry() override { return now; }
  Status apply_geometry(const WindowGeometry& state, unsigned flags) override {
    // Only recorded: `now` stays as it was, so geometry() still gives the earlier state after this
    // call.
    applied.emplace_back(state, flags);
    return Status::success();
  }
  Result<std::string> title() override { return std::string("Quorvel"); }

  // What geometry() and is_fullscreen() report; a test can change it directly to move or resize
  // the window.
  WindowGeometry now;
  std::vector<std::pair<WindowGeometry, unsigned>> applied;
  App* owner = nullptr;

 private:
  std::string label_;
};

class FakeApp : public App, public std::enable_shared_from_this<FakeApp> {
 public:
  // The constructor is private so that each application starts out owned by a shared_ptr, which
  // handle() needs. std::make_shared could not reach that constructor, hence the plain new.
  static std::shared_ptr<FakeApp> create(config::Context context = default_context()) {
    return std::shared_ptr<FakeApp>(new FakeApp(std::move(context)));
  }
  static config::Context default_context() {
    config::Context context;
    context.product_name = "Quorvel";
    context.version = "0.3.8";
    context.identifier = "com.quorvel.app";
    context.local_origin = "quorvel://localhost";
    return context;
  }

  const config::Context& context() const override { return context_; }
  Status show() override { return Status::success(); }
  Status hide() override { return Status::success(); }
  // Returns to the caller instead of ending the process, so a test can go on and check the code.
  void exit(int code) override {
    std::lock_guard lock(mutex_);
    exit_codes.push_back(code);
  }
  void request_restart() override {
    std::lock_guard lock(mutex_);
    restart_requested = true;
  }
  std::optional<Icon> default_window_icon() const override { return std::nullopt; }
  std::shared_ptr<Window> get_window(std::string_view label) override {
    std::lock_guard lock(mutex_);
    auto it = windows.find(std::string(label));
    return it == windows.end() ? nullptr : it->second;
  }
  Result<std::shared_ptr<TrayIcon>> build_tray(TraySpec) override {
    return Result<std::shared_ptr<TrayIcon>>::failure("no tray here");
  }
  // Runs the task before returning, on whichever thread called. mutex_ is not held here, so the
  // task may call exit() or get_window() itself.
  void run_on_main_thread(std::function<void()> task) override { task(); }
  std::shared_ptr<App> handle() override { return shared_from_this(); }

  config::Context context_;
  // Taken by the methods that use the three fields below. It is not recursive, so a test that
  // holds it must not call those methods.
  std::mutex mutex_;
  std::vector<int> exit_codes;
  bool restart_requested = false;
  // get_window() goes by the key here, not by the window's own label(), so the two should be given
  // the same text.
  std::map<std::string, std::shared_ptr<FakeWindow>> windows;

 private:
  explicit FakeApp(config::Context context) : context_(std::move(context)) {}
};

// A type of its own keeps an error message apart from a command that resolves with a JSON string.
struct Rejected {
  std::string message;
};
using Answer = std::variant<nlohmann::json, Rejected>;

// Calls `command` on `plugin` and waits for its answer (resolve or reject).
inline Answer call(Plugin& plugin, App& app, const std::string& command,
                   nlohmann::json args = nlohmann::json::object(),
                   std::chrono::seconds wait = std::chrono::seconds(60)) {
  // Shared with the callbacks, so a late answer still finds a live promise after this function has
  // timed out and returned.
  auto promise = std::make_shared<std::promise<Answer>>();
  // One flag for both callbacks: the first answer counts and later ones are dropped, where a
  // second set_value would throw.
  auto answered = std::make_shared<std::once_flag>();
  auto future = promise->get_future();
  Invocation invocation{std::string(plugin.name()), command, std::move(args), "main", std::nullopt};
  Reply reply{[promise, answered](nlohmann::json value) {
                std::call_once(*answered, [&] { promise->set_value(std::move(value)); });
              },
              [promise, answered](std::string message) {
                std::call_once(*answered, [&] { promise->set_value(Rejected{std::move(message)}); });
              }};
  plugin.invoke(app, invocation, std::move(reply));
  // Running out of time looks like a rejection, so a test that expects an error should compare the
  // message too.
  if (future.wait_for(wait) != std::future_status::ready) return Rejected{"<no answer>"};
  return future.get();
}

// Gives text for either outcome, so a comparison that fails shows what came instead: a command
// that resolved with true gives "<resolved: true>".
inline std::string rejection(const Answer& answer) {
  const auto* rejected = std::get_if<Rejected>(&answer);
  return rejected ? rejected->message : "<resolved: " + std::get<nlohmann::json>(answer).dump() + ">";
}

// The reverse of rejection(): a rejection "denied" becomes the JSON string "<rejected: denied>",
// which a test then sees in its failed comparison.
inline nlohmann::json resolution(const Answer& answer) {
  const auto* value = std::get_if<nlohmann::json>(&answer);
  return value ? *value : nlohmann::json("<rejected: " + std::get<Rejected>(answer).message + ">");
}

}  // namespace quorvel::platform::testing
