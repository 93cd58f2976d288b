// The headless backend's application (internal to the backend): its loop, its windows, its
// hooks, what it recorded and the faults it was told to show. The Harness steers it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/headless/task_queue.hpp"

namespace quorvel::platform::headless {

inline constexpr const char* kNotRunning = "the event loop is not running";

class HeadlessWindow;

// Windows and webviews hold it, so a handle of either keeps it alive.
class HeadlessApp final : public App, public std::enable_shared_from_this<HeadlessApp> {
 public:
  // ---- App
  const config::Context& context() const override { return context_; }
  Status show() override { return request_status(Request::AppShow, ""); }
  Status hide() override { return request_status(Request::AppHide, ""); }
  void exit(int code) override {
    run_or_post([self = shared_from_this(), code] { self->do_exit(code); });
  }
  void request_restart() override {
    run_or_post([self = shared_from_this()] { self->record(Request::Restart); });
  }
  std::optional<Icon> default_window_icon() const override {
    std::lock_guard lock(mutex_);
    if (icon_dropped_) return std::nullopt;
    const auto& icon = context_.default_window_icon;
    return Icon{config::WindowIcon::kSize, config::WindowIcon::kSize, {icon.rgba.begin(), icon.rgba.end()}};
  }
  std::shared_ptr<Window> get_window(std::string_view label) override;
  Result<std::shared_ptr<TrayIcon>> build_tray(TraySpec spec) override {
    return on_loop<Result<std::shared_ptr<TrayIcon>>>([this, spec = std::move(spec)]() mutable {
      std::unique_lock lock(mutex_);
      if (tray_error_) {
        auto error = *tray_error_;
        lock.unlock();
        record(Request::TrayBuilt, {}, {}, 0, false);
        return Result<std::shared_ptr<TrayIcon>>::failure(error);
      }
      tray_ = std::move(spec);
      lock.unlock();
      record(Request::TrayBuilt);
      return Result<std::shared_ptr<TrayIcon>>(std::make_shared<TrayIcon>());
    });
  }
  void run_on_main_thread(std::function<void()> task) override { run_or_post(std::move(task)); }
  std::shared_ptr<App> handle() override { return shared_from_this(); }

  // ---- Carrying requests out on the loop thread

  // Runs `work` on the loop thread and waits for its answer. Before the loop has started, the
  // thread that will run it is the main thread, so the work runs at once.
  template <class R, class F>
  R on_loop(F work) {
    if (!started() || queue_.on_serving_thread()) return work();
    auto promise = std::make_shared<std::promise<R>>();
    auto answer = promise->get_future();
    if (!queue_.post([promise, work = std::move(work)]() mutable { promise->set_value(work()); })) {
      return R::failure(kNotRunning);
    }
    try {
      return answer.get();
    } catch (const std::future_error&) {  // dropped when the loop ended
      return R::failure(kNotRunning);
    }
  }

  void run_or_post(std::function<void()> task) {
    if (!started() || queue_.on_serving_thread()) {
      task();
    } else {
      (void)queue_.post(std::move(task));
    }
  }

  Status request_status(Request request, std::string window, std::string text = {}) {
    return on_loop<Status>([this, request, window = std::move(window), text = std::move(text)] {
      record(request, window, text);
      return Status::success();
    });
  }

  void record(Request request, std::string window = {}, std::string text = {}, int value = 0,
              bool ok = true) {
    Record record{request,
                  std::move(window),
                  std::move(text),
                  value,
                  ok,
                  std::chrono::steady_clock::now(),
                  std::this_thread::get_id()};
    {
      std::lock_guard lock(records_mutex_);
      records_.push_back(std::move(record));
    }
    recorded_.notify_all();
  }

  // ---- The loop

  Result<int> run_loop(RunEventHandler handler);
  void do_exit(int code) {
    record(Request::Exit, {}, {}, code);
    exit_code_ = code;
    deliver({.kind = RunEventKind::ExitRequested, .exit_code = code});
    queue_.stop();
  }
  void deliver(const RunEvent& event) {
    for (auto& plugin : plugins_) plugin->on_event(*this, event);
    if (handler_) handler_(*this, event);
  }
  bool started() const {
    std::lock_guard lock(mutex_);
    return started_;
  }
  void shutdown() {
    queue_.close();
    std::lock_guard lock(mutex_);
    windows_.clear();
  }

  // ---- Builder state
  std::vector<std::unique_ptr<Plugin>> plugins_;
  PageLoadHook page_load_hook_;
  SetupHook setup_hook_;
  std::vector<WindowEventHook> window_event_hooks_;

  // ---- Loop state
  TaskQueue queue_;
  RunEventHandler handler_;
  int exit_code_ = 0;
  config::Context context_;
  bool built_ = false;

  mutable std::mutex mutex_;  // guards what follows
  bool started_ = false;
  bool running_ = false;
  std::map<std::string, std::shared_ptr<HeadlessWindow>, std::less<>> windows_;
  std::optional<TraySpec> tray_;
  std::deque<Harness::Fullscreen> fullscreen_answers_;
  bool fail_fullscreen_test_ = false;
  bool fail_set_fullscreen_ = false;
  bool icon_dropped_ = false;
  std::optional<std::string> build_error_, window_error_, tray_error_;

  mutable std::mutex records_mutex_;
  mutable std::condition_variable recorded_;
  std::vector<Record> records_;
  mutable std::condition_variable running_changed_;
};

// The builder that fills `app` and builds it once.
std::unique_ptr<Builder> make_builder(std::shared_ptr<HeadlessApp> app);

}  // namespace quorvel::platform::headless
