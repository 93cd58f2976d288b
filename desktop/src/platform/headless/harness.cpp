/*
 * Lets a test drive the headless application from outside: it hands out the builder, injects
 * events and faults, and reads back what was recorded. Simulated events go through run_or_post, so
 * once the loop has started they run on its thread, and before that on the caller's. The answers
 * and faults are plain values stored under mutex_, which the application looks up when the
 * matching operation runs. Records have a mutex of their own, and the waiting methods sleep on a
 * condition variable until their count or state is reached or the timeout passes.
 */
#include "platform/headless/app.hpp"
#include "platform/headless/window.hpp"

namespace quorvel::platform::headless {

Harness::Harness() : app_(std::make_shared<HeadlessApp>()) {}

Harness::~Harness() { app_->shutdown(); }

std::unique_ptr<Builder> Harness::builder() {
  // The flag outlasts the builder, so a second call gets null even after the first builder is
  // gone.
  if (builder_taken_) return nullptr;
  builder_taken_ = true;
  return make_builder(app_);
}

std::vector<Record> Harness::records() const {
  std::lock_guard lock(app_->records_mutex_);
  return app_->records_;
}

std::vector<Record> Harness::records(Request request) const {
  std::vector<Record> matching;
  for (auto& record : records()) {
    if (record.request == request) matching.push_back(record);
  }
  return matching;
}

bool Harness::wait_for_records(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(app_->records_mutex_);
  return app_->recorded_.wait_for(lock, timeout, [&] { return app_->records_.size() >= count; });
}

bool Harness::wait_for(Request request, std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(app_->records_mutex_);
  return app_->recorded_.wait_for(lock, timeout, [&] {
    std::size_t seen = 0;
    // Counts from the start of the recording, not from this call: with Focus, Eval, Focus already
    // stored, a count of 2 for Focus is met at once.
    for (auto& record : app_->records_) seen += record.request == request ? 1 : 0;
    return seen >= count;
  });
}

bool Harness::wait_until_running(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(app_->mutex_);
  return app_->running_changed_.wait_for(lock, timeout, [&] { return app_->running_; });
}

std::optional<std::thread::id> Harness::loop_thread() const { return app_->queue_.serving_thread(); }

std::vector<std::string> Harness::plugin_names() const {
  std::vector<std::string> names;
  for (auto& plugin : app_->plugins_) names.emplace_back(plugin->name());
  return names;
}

std::optional<TraySpec> Harness::tray() const {
  std::lock_guard lock(app_->mutex_);
  return app_->tray_;
}

std::shared_ptr<App> Harness::app() const {
  if (!app_->built_) return nullptr;
  return app_;
}

void Harness::request_close(std::string label) {
  app_->run_or_post([app = app_, label = std::move(label)] {
    auto window = app->get_window(label);
    if (!window) return;
    bool prevented = false;
    WindowEvent close(WindowEventKind::CloseRequested, [&] {
      if (!prevented) app->record(Request::ClosePrevented, label);
      prevented = true;
    });
    // Each hook sees the request even after an earlier one prevented it; the flag keeps
    // ClosePrevented to one record per request.
    for (auto& hook : app->window_event_hooks_) hook(*window, close);
    if (prevented) return;
    {
      std::lock_guard lock(app->mutex_);
      // Erased before the Destroyed hooks run, so get_window no longer finds the label, while the
      // local pointer keeps the window alive for them.
      app->windows_.erase(label);
    }
    app->record(Request::WindowDestroyed, label);
    WindowEvent destroyed(WindowEventKind::Destroyed);
    for (auto& hook : app->window_event_hooks_) hook(*window, destroyed);
  });
}

void Harness::reopen(bool has_visible_windows) {
  app_->run_or_post([app = app_, has_visible_windows] {
    app->deliver({.kind = RunEventKind::Reopen, .has_visible_windows = has_visible_windows});
  });
}

void Harness::tray_menu_event(std::string id) {
  app_->run_or_post([app = app_, id = std::move(id)] {
    std::unique_lock lock(app->mutex_);
    if (!app->tray_ || !app->tray_->on_menu_event) return;
    // Copied so that the handler can run with the mutex free; it may call build_tray, which locks
    // it and replaces tray_.
    auto handler = app->tray_->on_menu_event;
    lock.unlock();
    handler(*app, MenuEvent{id});
  });
}

void Harness::page_load(PageLoadEvent event, std::string label, std::string url) {
  app_->run_or_post([app = app_, event, label = std::move(label), url = std::move(url)] {
    auto window = app->get_window(label);
    if (!window || !app->page_load_hook_) return;
    auto webview = window->webview();
    if (webview) app->page_load_hook_(*webview, PageLoadPayload{url, event});
  });
}

// Drops the window without a record or a window event, unlike request_close.
void Harness::remove_window(std::string label) {
  app_->run_or_post([app = app_, label = std::move(label)] {
    std::lock_guard lock(app->mutex_);
    app->windows_.erase(label);
  });
}

void Harness::answer_fullscreen(std::vector<Fullscreen> answers) {
  std::lock_guard lock(app_->mutex_);
  // Replaces the answers that were left instead of adding to them.
  app_->fullscreen_answers_.assign(answers.begin(), answers.end());
}

void Harness::answer_fullscreen_for(int tests) {
  answer_fullscreen(std::vector<Fullscreen>(static_cast<std::size_t>(tests), Fullscreen::Yes));
}

void Harness::fail_fullscreen_test(bool fail) {
  std::lock_guard lock(app_->mutex_);
  app_->fail_fullscreen_test_ = fail;
}

void Harness::fail_set_fullscreen(bool fail) {
  std::lock_guard lock(app_->mutex_);
  app_->fail_set_fullscreen_ = fail;
}

void Harness::fail_build(std::string error) {
  std::lock_guard lock(app_->mutex_);
  app_->build_error_ = std::move(error);
}

void Harness::fail_window_creation(std::string error) {
  std::lock_guard lock(app_->mutex_);
  // Read by the loop's first task, so it has an effect only if set before that task runs.
  app_->window_error_ = std::move(error);
}

void Harness::fail_tray(std::string error) {
  std::lock_guard lock(app_->mutex_);
  app_->tray_error_ = std::move(error);
}

void Harness::drop_default_window_icon() {
  std::lock_guard lock(app_->mutex_);
  app_->icon_dropped_ = true;
}

}  // namespace quorvel::platform::headless
