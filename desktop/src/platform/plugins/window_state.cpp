#include "platform/plugins/window_state.hpp"

#include <mutex>
#include <set>

#include "platform/plugins/atomic_file.hpp"
#include "platform/plugins/window_state_file.hpp"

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

  void on_event(App& app, const RunEvent& event) override {
    if (event.kind == RunEventKind::WindowEvent) {
      refresh_all(app);
    } else if (event.kind == RunEventKind::Exit) {
      refresh_all(app);
      std::lock_guard lock(mutex_);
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

  WindowStateOptions options_;
  std::mutex mutex_;
  std::filesystem::path file_;
  WindowStateMap windows_;
  std::set<std::string> labels_;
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
