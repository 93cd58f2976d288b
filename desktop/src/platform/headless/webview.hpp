// A headless window's webview: evaluating a script is recorded.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/app.hpp"

namespace quorvel::platform::headless {

// Passes each script to the application as an Eval request under this window's label and returns
// that request's status. It shares ownership of the application, so a held webview keeps it alive.
class HeadlessWebview final : public Webview {
 public:
  HeadlessWebview(std::shared_ptr<HeadlessApp> app, std::string label)
      : app_(std::move(app)), label_(std::move(label)) {}
  std::string label() const override { return label_; }
  Status eval(std::string script) override {
    return app_->request_status(Request::Eval, label_, std::move(script));
  }

 private:
  std::shared_ptr<HeadlessApp> app_;
  std::string label_;
};

}  // namespace quorvel::platform::headless
