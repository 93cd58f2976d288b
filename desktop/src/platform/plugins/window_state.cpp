#include "platform/plugins/window_state.hpp"

#include <mutex>
#include <set>

#include "platform/plugins/atomic_file.hpp"
#include "platform/plugins/window_state_file.hpp"
#include "platform/plugins/worker.hpp"

namespace quorvel::platform::plugins {
namespace {

class WindowStatePlugin final : public Plugin {
 public:
  explicit WindowStatePlugin(WindowStateOptions options) : options_(std::move(options)) {}

  std::string_view name() const override { return "window-state"; }

  Status setup(App& app) override {
    std::filesystem::path folder =
        options_.folder ? options_.folder(app.context()) : app_config_dir(app.context().identifier);
    std::lock_guard lock(mutex_);
    file_ = folder.empty() ? std::filesystem::path() : folder / options_.filename;
    if (!file_.empty()) {
      remove_leftover_temporaries(file_);  // from a run killed while it wrote the file
      windows_ = load_window_state(file_);
      saved_ = windows_;
    }
    return Status::success();
  }

  void on_window_created(Window& window) override {
    std::string label = window.label();
    std::lock_guard lock(mutex_);
    labels_.insert(label);
    auto found = windows_.find(label);
    if (found != windows_.end()) {
      auto [geometry, flags] = restore_from(found->second, options_.flags);
      (void)window.apply_geometry(geometry, flags);
      return;
    }
    // Nothing recorded: start from the window as it was created, so that a window maximized at
    // the exit still has a normal size and position to come back with.
    auto now = window.geometry();
    if (now.ok()) refresh_record(windows_[label], now.value());
  }

  // The file is written whenever a window's state changes, on the plugin's own thread, and once
  // more at the exit: a program that ends without an exit (killed, or stopped by the web engine)
  // keeps its last place and size too.
  void on_event(App& app, const RunEvent& event) override {
    if (event.kind == RunEventKind::WindowEvent) {
      refresh_all(app);
      write_soon();
    } else if (event.kind == RunEventKind::Exit) {
      refresh_all(app);
      std::lock_guard writing(write_mutex_);
      std::lock_guard lock(mutex_);
      closed_ = true;  // the writes still queued leave this one last
      if (!file_.empty()) (void)save_window_state(file_, windows_);  // a failed write is dropped
    }
  }

  void invoke(App& /*app*/, const Invocation& call, Reply reply) override {
    reply.reject("window-state: the command " + call.command + " is not available");
  }

 private:
  void refresh_all(App& app) {
    std::lock_guard lock(mutex_);
    for (const std::string& label : labels_) {
      auto window = app.get_window(label);
      if (!window) continue;
      auto now = window->geometry();
      if (now.ok()) refresh_record(windows_[label], now.value());
    }
  }

  // Queues one write of the records when they differ from the file; changes that come while it
  // waits are written with it.
  void write_soon() {
    std::lock_guard lock(mutex_);
    if (file_.empty() || write_queued_ || closed_ || windows_ == saved_) return;
    write_queued_ = true;
    writer_.post([this] { write_latest(); });
  }

  void write_latest() {
    std::lock_guard writing(write_mutex_);
    WindowStateMap latest;
    {
      std::lock_guard lock(mutex_);
      write_queued_ = false;
      if (closed_ || windows_ == saved_) return;
      latest = windows_;
    }
    if (!save_window_state(file_, latest).ok()) return;  // dropped: the next change or the exit writes again
    std::lock_guard lock(mutex_);
    saved_ = std::move(latest);
  }

  WindowStateOptions options_;
  std::mutex mutex_;
  std::filesystem::path file_;
  WindowStateMap windows_;
  WindowStateMap saved_;  // as the file holds them
  std::set<std::string> labels_;
  bool write_queued_ = false;
  bool closed_ = false;
  std::mutex write_mutex_;  // one write at a time, taken before mutex_
  Worker writer_;           // last: finishes its writes before the state above goes
};

}  // namespace

std::unique_ptr<Plugin> window_state(WindowStateOptions options) {
  return std::make_unique<WindowStatePlugin>(std::move(options));
}

std::unique_ptr<Plugin> window_state(std::string filename, unsigned flags) {
  WindowStateOptions options;
  options.filename = std::move(filename);
  options.flags = flags;
  return window_state(std::move(options));
}

}  // namespace quorvel::platform::plugins
