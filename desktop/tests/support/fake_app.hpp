// The one stand-in for the platform's application, window and webview in the desktop tests: it
// answers from plain members that a test sets, and records what the code under test asked of it.
// (The headless backend, by contrast, is a whole backend with its own event loop.)
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.hpp"

namespace quorvel::platform::testing {

class FakeWebview : public Webview {
 public:
  explicit FakeWebview(std::string label) : label_(std::move(label)) {}
  std::string label() const override { return label_; }
  Status eval(std::string script) override {
    scripts.push_back(std::move(script));
    return Status::success();
  }
  std::vector<std::string> scripts;

 private:
  std::string label_;
};

class FakeWindow : public Window {
 public:
  explicit FakeWindow(std::string label = "main", WindowGeometry geometry = {})
      : now(geometry), view(std::make_shared<FakeWebview>(label)), label_(std::move(label)) {}
  std::string label() const override { return label_; }
  // Set by FakeApp::add_window; a window made on its own has no application.
  App& app() override { return *owner; }
  std::shared_ptr<Webview> webview() override { return view; }
  Result<bool> is_fullscreen() override { return now.fullscreen; }
  Status set_fullscreen(bool fullscreen) override {
    now.fullscreen = fullscreen;
    return Status::success();
  }
  Status unminimize() override { return Status::success(); }
  Status show() override { return Status::success(); }
  Status set_focus() override { return Status::success(); }
  Result<WindowGeometry> geometry() override { return now; }
  // Recorded, not applied: tests compare what was asked with what the window reports.
  Status apply_geometry(const WindowGeometry& state, unsigned flags) override {
    applied.emplace_back(state, flags);
    return Status::success();
  }
  Result<std::string> title() override { return std::string("Quorvel"); }
  Result<WindowMetrics> metrics() override { return window_metrics; }

  WindowGeometry now;
  WindowMetrics window_metrics;
  std::vector<std::pair<WindowGeometry, unsigned>> applied;
  std::shared_ptr<FakeWebview> view;
  App* owner = nullptr;

 private:
  std::string label_;
};

class FakeApp : public App, public std::enable_shared_from_this<FakeApp> {
 public:
  static std::shared_ptr<FakeApp> create(config::Context context = default_context()) {
    return std::shared_ptr<FakeApp>(new FakeApp(std::move(context)));
  }
  static config::Context default_context() {
    config::Context context;
    context.product_name = "Quorvel";
    context.version = "0.3.8";
    context.identifier = "com.quorvel.app";
    context.window.label = "main";
    context.local_origin = "quorvel://localhost";
    context.package.name = "quorvel";
    return context;
  }

  // Adds (or replaces) the window under `label`, owned by this application.
  std::shared_ptr<FakeWindow> add_window(std::string label = "main", WindowGeometry geometry = {}) {
    auto window = std::make_shared<FakeWindow>(label, geometry);
    window->owner = this;
    std::lock_guard lock(mutex_);
    windows[label] = window;
    return window;
  }

  const config::Context& context() const override { return context_; }
  Status show() override { return Status::success(); }
  Status hide() override { return Status::success(); }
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
  void run_on_main_thread(std::function<void()> task) override { task(); }
  std::shared_ptr<App> handle() override { return shared_from_this(); }

  config::Context context_;
  std::mutex mutex_;
  std::vector<int> exit_codes;
  bool restart_requested = false;
  std::map<std::string, std::shared_ptr<FakeWindow>> windows;

 private:
  explicit FakeApp(config::Context context) : context_(std::move(context)) {}
};

}  // namespace quorvel::platform::testing
