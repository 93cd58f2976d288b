/*
 * Gives requests readable names, finds windows by label and runs the application's loop from start
 * to exit. run_loop queues a first task and then serves the queue on the calling thread until
 * something stops it. That task creates the window, tells the plugins, runs the setup hook and
 * delivers Ready; a failure on the way goes back to run_loop through setup_error. mutex_ guards
 * the window map and the started_ and running_ flags, and is released before plugins or hooks run.
 */
#include "platform/headless/app.hpp"
#include "platform/headless/window.hpp"

namespace quorvel::platform::headless {

std::string_view name(Request request) {
  switch (request) {
    case Request::WindowCreated:
      return "window created";
    case Request::SetupHook:
      return "setup hook";
    case Request::ClosePrevented:
      return "close prevented";
    case Request::WindowDestroyed:
      return "window destroyed";
    case Request::AppShow:
      return "show application";
    case Request::AppHide:
      return "hide application";
    case Request::Exit:
      return "exit";
    case Request::Restart:
      return "restart";
    case Request::Eval:
      return "evaluate";
    case Request::IsFullscreen:
      return "is full screen";
    case Request::SetFullscreen:
      return "set full screen";
    case Request::Unminimize:
      return "unminimize";
    case Request::WindowShow:
      return "show window";
    case Request::Focus:
      return "focus";
    case Request::TrayBuilt:
      return "tray built";
  }
  // Reached only by a value that has no case above.
  return "unknown";
}

std::shared_ptr<Window> HeadlessApp::get_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  auto found = windows_.find(label);
  if (found == windows_.end()) return nullptr;
  return found->second;
}

Result<int> HeadlessApp::run_loop(RunEventHandler handler) {
  handler_ = std::move(handler);
  std::optional<std::string> setup_error;
  // The loop's first task: create the configured window, then call the setup hook once.
  (void)queue_.post([this, &setup_error] {
    std::unique_lock lock(mutex_);
    if (window_error_) {
      setup_error = *window_error_;
      lock.unlock();
      queue_.stop();
      return;
    }
    auto window = std::make_shared<HeadlessWindow>(shared_from_this(), context_.window.label);
    windows_.emplace(context_.window.label, window);
    // Plugins and hooks may call get_window, which locks this same mutex, so it must be free
    // before they run.
    lock.unlock();
    record(Request::WindowCreated, context_.window.label);
    for (auto& plugin : plugins_) plugin->on_window_created(*window);
    if (setup_hook_) {
      record(Request::SetupHook);
      Status status = setup_hook_(*this);
      if (!status.ok()) {
        setup_error = status.error();
        queue_.stop();
        return;
      }
    }
    {
      std::lock_guard state(mutex_);
      running_ = true;
    }
    running_changed_.notify_all();
    deliver({.kind = RunEventKind::Ready});
  });
  {
    std::lock_guard lock(mutex_);
    // Set only after the first task is queued, so work posted from other threads cannot get ahead
    // of the window's creation.
    started_ = true;
  }
  queue_.serve();
  {
    std::lock_guard lock(mutex_);
    running_ = false;
  }
  running_changed_.notify_all();
  if (setup_error) {
    queue_.close();
    return Result<int>::failure(*setup_error);
  }
  // A failed start has already returned, so Exit is delivered only when startup gave no error.
  deliver({.kind = RunEventKind::Exit, .exit_code = exit_code_});
  queue_.close();
  return exit_code_;
}

}  // namespace quorvel::platform::headless
