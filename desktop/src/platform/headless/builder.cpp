/*
 * Collects plugins and hooks into a shared HeadlessApp and turns it into a runnable Application.
 * The builder's methods write straight into that app; build then stores the context, sets up the
 * plugins and hands out a wrapper whose run enters run_loop. Builder and application point at the
 * same app, so nothing has to be carried over between the two stages.
 */
#include "platform/headless/app.hpp"

namespace quorvel::platform::headless {

namespace {

class HeadlessApplication final : public Application {
 public:
  explicit HeadlessApplication(std::shared_ptr<HeadlessApp> app) : app_(std::move(app)) {}
  App& app() override { return *app_; }
  Result<int> run(RunEventHandler handler) override { return app_->run_loop(std::move(handler)); }

 private:
  std::shared_ptr<HeadlessApp> app_;
};

class HeadlessBuilder final : public Builder {
 public:
  explicit HeadlessBuilder(std::shared_ptr<HeadlessApp> app) : app_(std::move(app)) {}
  Builder& plugin(std::unique_ptr<Plugin> plugin) override {
    app_->plugins_.push_back(std::move(plugin));
    return *this;
  }
  Builder& on_page_load(PageLoadHook hook) override {
    app_->page_load_hook_ = std::move(hook);
    return *this;
  }
  Builder& setup(SetupHook hook) override {
    app_->setup_hook_ = std::move(hook);
    return *this;
  }
  Builder& on_window_event(WindowEventHook hook) override {
    app_->window_event_hooks_.push_back(std::move(hook));
    return *this;
  }
  Result<std::unique_ptr<Application>> build(config::Context context) override {
    using Built = Result<std::unique_ptr<Application>>;
    if (app_->built_) return Built::failure("the application is already built");
    {
      std::lock_guard lock(app_->mutex_);
      if (app_->build_error_) return Built::failure(*app_->build_error_);
    }
    // Stored before the plugins are set up, because setup receives the app and may read context()
    // from it.
    app_->context_ = std::move(context);
    for (auto& plugin : app_->plugins_) {
      Status status = plugin->setup(*app_);
      if (!status.ok()) return Built::failure(status.error());
    }
    // Set only once every plugin's setup has succeeded; the first failure returns above with
    // built_ still false.
    app_->built_ = true;
    return Built(std::make_unique<HeadlessApplication>(app_));
  }

 private:
  std::shared_ptr<HeadlessApp> app_;
};

}  // namespace

std::unique_ptr<Builder> make_builder(std::shared_ptr<HeadlessApp> app) {
  return std::make_unique<HeadlessBuilder>(std::move(app));
}

}  // namespace quorvel::platform::headless
