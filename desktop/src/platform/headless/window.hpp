// A headless window: its requests are carried out on the loop thread and recorded; the
// full-screen answers follow the harness's script.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/app.hpp"
#include "platform/headless/webview.hpp"

namespace quorvel::platform::headless {

// Carries out a window's requests through the application's on_loop or request_status, and shares
// ownership of that application with its webview. The scripted answers and fault flags live in the
// application and are read under its mutex, while geometry_ needs no lock because both of its
// users run inside on_loop.
class HeadlessWindow final : public Window {
 public:
  // The webview is built from the members, as the parameters have already been moved from; this
  // relies on app_ and label_ being declared before webview_.
  HeadlessWindow(std::shared_ptr<HeadlessApp> app, std::string label)
      : app_(std::move(app)),
        label_(std::move(label)),
        webview_(std::make_shared<HeadlessWebview>(app_, label_)) {}

  std::string label() const override { return label_; }
  App& app() override { return *app_; }
  std::shared_ptr<Webview> webview() override { return webview_; }

  Result<bool> is_fullscreen() override {
    return app_->on_loop<Result<bool>>([this]() -> Result<bool> {
      std::unique_lock lock(app_->mutex_);
      auto answer = Harness::Fullscreen::No;
      if (!app_->fullscreen_answers_.empty()) {
        answer = app_->fullscreen_answers_.front();
        app_->fullscreen_answers_.pop_front();
      }
      // The flag overrides an answer that has already been taken from the queue. With Yes, No
      // queued and the flag set, one test fails and uses up Yes, so the next test after the flag
      // is cleared answers No.
      if (app_->fail_fullscreen_test_) answer = Harness::Fullscreen::Fails;
      lock.unlock();
      if (answer == Harness::Fullscreen::Fails) {
        app_->record(Request::IsFullscreen, label_, {}, 0, false);
        return Result<bool>::failure("the full-screen state cannot be read");
      }
      bool yes = answer == Harness::Fullscreen::Yes;
      app_->record(Request::IsFullscreen, label_, {}, yes ? 1 : 0);
      return yes;
    });
  }
  Status set_fullscreen(bool fullscreen) override {
    return app_->on_loop<Status>([this, fullscreen] {
      std::unique_lock lock(app_->mutex_);
      bool fail = app_->fail_set_fullscreen_;
      lock.unlock();
      // A failed change is recorded too, with the requested value and ok set to false.
      app_->record(Request::SetFullscreen, label_, {}, fullscreen ? 1 : 0, !fail);
      return fail ? Status::failure("the full-screen state cannot be changed") : Status::success();
    });
  }
  Status unminimize() override { return app_->request_status(Request::Unminimize, label_); }
  Status show() override { return app_->request_status(Request::WindowShow, label_); }
  Status set_focus() override { return app_->request_status(Request::Focus, label_); }
  Result<WindowGeometry> geometry() override {
    return app_->on_loop<Result<WindowGeometry>>([this] { return Result<WindowGeometry>(geometry_); });
  }
  Status apply_geometry(const WindowGeometry& state, unsigned /*flags*/) override {
    // The state is captured by value and stored whole, whichever parts the flags select, so
    // geometry() returns exactly what was last applied.
    return app_->on_loop<Status>([this, state] {
      geometry_ = state;
      return Status::success();
    });
  }
  Result<std::string> title() override { return Result<std::string>(app_->context().window.title); }

 private:
  std::shared_ptr<HeadlessApp> app_;
  std::string label_;
  std::shared_ptr<HeadlessWebview> webview_;
  WindowGeometry geometry_;  // touched on the loop thread only
};

}  // namespace quorvel::platform::headless
