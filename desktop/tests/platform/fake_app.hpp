// A minimal application with one window, for the bridge's tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace quorvel::platform::testing {

// Stands in for an application with one window and one web view, all held in memory. FakeApp
// creates the window, the window creates its view, and a plain pointer leads back from the window
// to the application. Scripts sent to the view are kept in order, and geometry that is set can be
// read back. An Answer supplies the two callbacks of a Reply and notes what comes through them.
class FakeWebview : public Webview {
 public:
  std::string label() const override { return "main"; }
  Status eval(std::string script) override {
    scripts.push_back(std::move(script));
    return Status::success();
  }
  std::vector<std::string> scripts;
};

class FakeWindow : public Window {
 public:
  std::string label() const override { return "main"; }
  App& app() override { return *owner; }
  std::shared_ptr<Webview> webview() override { return view; }
  Result<bool> is_fullscreen() override { return geometry_.fullscreen; }
  Status set_fullscreen(bool on) override {
    geometry_.fullscreen = on;
    return Status::success();
  }
  Status unminimize() override { return Status::success(); }
  Status show() override { return Status::success(); }
  Status set_focus() override { return Status::success(); }
  Result<WindowGeometry> geometry() override { return geometry_; }
  // Takes the whole state whatever the flags say, so fullscreen changes with it and
  // is_fullscreen() follows.
  Status apply_geometry(const WindowGeometry& state, unsigned) override {
    geometry_ = state;
    return Status::success();
  }
  Result<std::string> title() override { return std::string("Quorvel"); }
  Result<WindowMetrics> metrics() override { return metrics_; }

  // Not owning, since the application already holds the window and a shared pointer back would
  // keep both alive. Must be set before app() is called, which dereferences it; FakeApp's
  // constructor does so.
  App* owner = nullptr;
  std::shared_ptr<FakeWebview> view = std::make_shared<FakeWebview>();
  WindowGeometry geometry_;
  WindowMetrics metrics_;
};

class FakeApp : public App, public std::enable_shared_from_this<FakeApp> {
 public:
  FakeApp() {
    context_.product_name = "Quorvel";
    context_.version = "0.3.8";
    context_.identifier = "com.quorvel.app";
    context_.window.label = "main";
    context_.local_origin = "quorvel://localhost";
    window->owner = this;
  }
  const config::Context& context() const override { return context_; }
  Status show() override { return Status::success(); }
  Status hide() override { return Status::success(); }
  void exit(int) override {}
  void request_restart() override {}
  std::optional<Icon> default_window_icon() const override { return std::nullopt; }
  std::shared_ptr<Window> get_window(std::string_view label) override {
    return label == "main" ? window : nullptr;
  }
  Result<std::shared_ptr<TrayIcon>> build_tray(TraySpec) override {
    return Result<std::shared_ptr<TrayIcon>>::failure("no tray");
  }
  // Runs the task at once on the calling thread, so its effects are there when this returns.
  void run_on_main_thread(std::function<void()> task) override { task(); }
  // Works only while a shared_ptr owns the application; on a plain local object shared_from_this()
  // throws.
  std::shared_ptr<App> handle() override { return shared_from_this(); }

  config::Context context_;
  std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();
};

// Collects the one answer of a bridge call.
struct Answer {
  bool resolved = false, rejected = false;
  // Counts both kinds of answer, so a second one shows even where the flags would look the same.
  int answers = 0;
  nlohmann::json value;
  std::string error;
  // Both callbacks keep a pointer to this Answer, so it must stay in place and outlive the Reply
  // and its copies.
  Reply reply() {
    return Reply{[this](nlohmann::json v) {
                   ++answers;
                   resolved = true;
                   value = std::move(v);
                 },
                 [this](std::string e) {
                   ++answers;
                   rejected = true;
                   error = std::move(e);
                 }};
  }
};

}  // namespace quorvel::platform::testing
