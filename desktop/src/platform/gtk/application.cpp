// The application on GTK: builder, application handle, event loop, exit and restart.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

#include "platform/bridge.hpp"
#include "platform/gtk/backend.hpp"
#include "platform/gtk/caret_blink_toolkit.hpp"
#include "platform/gtk/drawing.hpp"
#include "platform/gtk/exit_signals.hpp"
#include "platform/gtk/main_thread.hpp"
#include "platform/gtk/page_channel.hpp"
#include "platform/gtk/startup_marks.hpp"
#include "platform/gtk/tray.hpp"
#include "platform/gtk/web_context.hpp"
#include "platform/gtk/window.hpp"
#include "platform/startup_trace.hpp"

namespace quorvel::platform::gtk {

namespace {

struct Hooks {
  std::vector<PageLoadHook> page_load;
  std::vector<SetupHook> setup;
  std::vector<WindowEventHook> window_event;
};

// The program's own command line, for a restart.
std::vector<std::string> own_command_line() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::string current;
  for (char c : all) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  return args;
}

class ShellApp : public App, public std::enable_shared_from_this<ShellApp> {
 public:
  ShellApp(config::Context context, std::vector<std::unique_ptr<Plugin>> plugins, Hooks hooks)
      : context_(std::move(context)),
        plugins_(std::move(plugins)),
        hooks_(std::move(hooks)),
        bridge_(make_run_key()) {
    for (auto& plugin : plugins_) bridge_.add_plugin(*plugin);
  }

  const config::Context& context() const override { return context_; }

  Status show() override {
    return call_on_main_status([self = shared_from_this()] {
      for (auto& [label, window] : self->windows_) window->reveal();
      return Status::success();
    });
  }

  Status hide() override {
    // Linux has no application-wide hide: every window of the application is hidden.
    return call_on_main_status([self = shared_from_this()] {
      for (auto& [label, window] : self->windows_) {
        if (window->alive()) (void)window->hide();
      }
      return Status::success();
    });
  }

  void exit(int code) override {
    post_to_main([self = shared_from_this(), code] {
      if (self->exiting_) return;
      self->exiting_ = true;
      self->exit_code_ = code;
      RunEvent requested{RunEventKind::ExitRequested, false, code};
      if (self->handler_) self->handler_(*self, requested);  // never prevented
      if (self->loop_) g_main_loop_quit(self->loop_);
    });
  }

  void request_restart() override { restart_ = true; }

  std::optional<Icon> default_window_icon() const override {
    const auto& rgba = context_.default_window_icon.rgba;
    bool empty = std::all_of(rgba.begin(), rgba.end(), [](std::uint8_t b) { return b == 0; });
    if (empty) return std::nullopt;
    Icon icon;
    icon.width = icon.height = config::WindowIcon::kSize;
    icon.rgba.assign(rgba.begin(), rgba.end());
    return icon;
  }

  std::shared_ptr<Window> get_window(std::string_view label) override {
    auto found = call_on_main<std::shared_ptr<Window>>(
        [self = shared_from_this(), label = std::string(label)]() -> Result<std::shared_ptr<Window>> {
          auto it = self->windows_.find(label);
          if (it == self->windows_.end() || !it->second->alive()) return std::shared_ptr<Window>();
          return std::shared_ptr<Window>(it->second);
        });
    return found.ok() ? found.value() : nullptr;
  }

  Result<std::shared_ptr<TrayIcon>> build_tray(TraySpec spec) override {
    return call_on_main<std::shared_ptr<TrayIcon>>(
        [self = shared_from_this(), spec = std::move(spec)]() -> Result<std::shared_ptr<TrayIcon>> {
          std::weak_ptr<ShellApp> weak = self;
          auto handler = spec.on_menu_event;
          auto tray =
              gtk::build_tray(self->context_.identifier, spec, [weak, handler](const MenuEvent& event) {
                if (auto app = weak.lock(); app && handler) handler(*app, event);
              });
          if (tray.ok()) self->trays_.push_back(tray.value());  // kept until the program ends
          return tray;
        });
  }

  void run_on_main_thread(std::function<void()> task) override { post_to_main(std::move(task)); }

  std::shared_ptr<App> handle() override { return shared_from_this(); }

  // ---- Used by the application ----

  Status setup_plugins() {
    for (auto& plugin : plugins_) {
      auto status = plugin->setup(*this);
      if (!status.ok()) return status;
      if (startup_tracing()) trace_startup("plugin " + std::string(plugin->name()) + " set up");
    }
    return Status::success();
  }

  Status create_windows() {
    const auto& config = context_.window;
    web_context_ = GObjectPtr<WebKitWebContext>::adopt(new_web_context(context_));
    web_context_made();
    route_engine_signal();  // the engine has set its signal's handler by now
    mark_web_processes(web_context_.get());
    // Without the global page API the page gets none of the platform's scripts.
    static const std::vector<config::PageScript> none;
    const auto& scripts = context_.global_page_api ? context_.page_scripts : none;
    auto content = GObjectPtr<WebKitUserContentManager>::adopt(
        new_content_manager(scripts, bridge_.run_key(), context_.local_origin));
    std::string start_url = context_.local_origin + "/" + config.url;
    std::weak_ptr<ShellApp> weak = shared_from_this();
    WindowHost host{
        [weak](ShellWindow& window, const WindowEvent& event) {
          if (auto self = weak.lock()) self->window_event(window, event);
        },
        [weak](Webview& webview, const PageLoadPayload& payload) {
          if (auto self = weak.lock())
            for (auto& hook : self->hooks_.page_load) hook(webview, payload);
        },
        [weak](ShellWindow& window, std::string message, std::string origin, Reply reply) {
          auto self = weak.lock();
          if (!self) return reply.reject("the application is gone");
          self->bridge_.handle(*self, message, origin, window.label(), std::move(reply));
        },
        [weak](ShellWindow& window, std::string address) {
          if (auto self = weak.lock()) self->open_outside(window, std::move(address));
        },
    };
    auto window = ShellWindow::create(config, web_context_.get(), content.get(), start_url, std::move(host),
                                      shared_from_this());
    if (!window) return Status::failure("cannot create the window " + config.label);
    trace_startup("window created");
    mark_window(window->gtk_window());
    windows_[config.label] = window;
    for (auto& plugin : plugins_) plugin->on_window_created(*window);
    if (config.visible && !window->visibility_restored()) gtk_widget_show(GTK_WIDGET(window->gtk_window()));
    return Status::success();
  }

  Status run_setup_hooks() {
    for (auto& hook : hooks_.setup) {
      auto status = hook(*this);
      if (!status.ok()) return status;
    }
    trace_startup("setup hooks run");
    return Status::success();
  }

  void window_event(ShellWindow& window, const WindowEvent& event) {
    for (auto& hook : hooks_.window_event) hook(window, event);
    // The plugins see window events too: the window-state plugin keeps the last normal size.
    send_run_event(RunEvent{RunEventKind::WindowEvent});
  }

  // Hands an address to the system browser the way the page does: through the opener plugin's
  // open_url, with its scope. Its answer is dropped; a refused address opens nothing.
  void open_outside(ShellWindow& window, std::string address) {
    const std::string command = "plugin:opener|open_url";
    const auto access = config::check_access(command, window.label(), context_.local_origin);
    auto opener = std::find_if(plugins_.begin(), plugins_.end(),
                               [](const auto& plugin) { return plugin->name() == "opener"; });
    if (!access.allowed || opener == plugins_.end()) return;
    (*opener)->invoke(
        *this, Invocation{"opener", "open_url", {{"url", std::move(address)}}, window.label(), access.scope},
        Reply{[](nlohmann::json) {}, [](std::string) {}});
  }

  void send_run_event(const RunEvent& event) {
    for (auto& plugin : plugins_) plugin->on_event(*this, event);
    if (handler_) handler_(*this, event);
  }

  // Windows hold their application; letting go of them here ends that cycle.
  void close_windows() {
    for (auto& [label, window] : windows_) window->destroy();
    windows_.clear();
  }

  RunEventHandler handler_;
  GMainLoop* loop_ = nullptr;
  bool exiting_ = false;
  int exit_code_ = 0;
  std::atomic<bool> restart_{false};

 private:
  config::Context context_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  Hooks hooks_;
  Bridge bridge_;
  GObjectPtr<WebKitWebContext> web_context_;
  std::map<std::string, std::shared_ptr<ShellWindow>, std::less<>> windows_;
  std::vector<std::shared_ptr<TrayIcon>> trays_;
};

class ShellApplication : public Application {
 public:
  explicit ShellApplication(std::shared_ptr<ShellApp> app) : app_(std::move(app)) {
    started_program_path();  // read now, before any update can replace the file
  }
  App& app() override { return *app_; }

  Result<int> run(RunEventHandler handler) override {
    app_->handler_ = std::move(handler);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    app_->loop_ = loop;
    std::optional<std::string> setup_error;
    // When the loop is ready: the configured window, then the setup hooks, then Ready.
    post_ready([&] {
      auto status = app_->create_windows();
      if (status.ok()) status = app_->run_setup_hooks();
      if (!status.ok()) {
        setup_error = status.error();
        g_main_loop_quit(loop);
        return;
      }
      app_->send_run_event(RunEvent{RunEventKind::Ready});
    });
    // A desktop logout (SIGTERM, SIGHUP), Ctrl+C or Ctrl+\ in a terminal (SIGINT, SIGQUIT) and every
    // other signal that would end the program end it as a quit does: the exit events run, so the
    // window state is written and the socket removed (see exit_signals.hpp).
    auto signals = std::make_unique<ExitSignalWatch>([app = app_.get()] { app->exit(0); });
    // A caret left in a field stops blinking after the desktop's timeout, as in its own fields.
    auto caret_blink = std::make_unique<ToolkitCaretBlink>();
    set_loop_running(true);
    trace_startup("event loop entered");
    g_main_loop_run(loop);
    set_loop_running(false);
    signals.reset();
    caret_blink.reset();
    app_->loop_ = nullptr;
    g_main_loop_unref(loop);
    // Requests that other threads queued while the loop was ending still get their answer.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (setup_error) return Result<int>::failure(*setup_error);

    app_->send_run_event(RunEvent{RunEventKind::Exit, false, app_->exit_code_});
    app_->close_windows();
    // Let the web processes see their views go.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (app_->restart_) restart();
    return app_->exit_code_;
  }

 private:
  template <class F>
  static void post_ready(F task) {
    auto owned = std::make_unique<std::function<void()>>(std::move(task));
    g_idle_add_full(
        G_PRIORITY_HIGH_IDLE,
        +[](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        owned.release(),
        +[](gpointer data) {
          std::unique_ptr<std::function<void()>> drop(static_cast<std::function<void()>*>(data));
        });
  }

  // The program's file as it was when the program started. Once an update has been renamed into
  // its place, /proc/self/exe names the old, deleted file, so a restart runs this path instead.
  static const std::string& started_program_path() {
    static const std::string path = [] {
      std::error_code error;
      auto target = std::filesystem::read_symlink("/proc/self/exe", error);
      return error ? std::string("/proc/self/exe") : target.string();
    }();
    return path;
  }

  [[noreturn]] static void restart() {
    auto args = own_command_line();
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(started_program_path().c_str(), argv.data());
    std::perror("cannot restart the program");
    std::_Exit(1);
  }

  std::shared_ptr<ShellApp> app_;
};

class ShellBuilder : public Builder {
 public:
  Builder& plugin(std::unique_ptr<Plugin> plugin) override {
    plugins_.push_back(std::move(plugin));
    return *this;
  }
  Builder& on_page_load(PageLoadHook hook) override {
    hooks_.page_load.push_back(std::move(hook));
    return *this;
  }
  Builder& setup(SetupHook hook) override {
    hooks_.setup.push_back(std::move(hook));
    return *this;
  }
  Builder& on_window_event(WindowEventHook hook) override {
    hooks_.window_event.push_back(std::move(hook));
    return *this;
  }

  Result<std::unique_ptr<Application>> build(config::Context context) override {
    mark_main_thread();
    prepare_toolkit(drawing_for_this_machine());
    mark_display_opening();
    if (!gtk_init_check(nullptr, nullptr))
      return Result<std::unique_ptr<Application>>::failure("cannot open the display");
    trace_startup("toolkit ready");
    auto app = std::make_shared<ShellApp>(std::move(context), std::move(plugins_), std::move(hooks_));
    auto status = app->setup_plugins();
    if (!status.ok()) return Result<std::unique_ptr<Application>>::failure(status.error());
    return std::unique_ptr<Application>(std::make_unique<ShellApplication>(std::move(app)));
  }

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
  Hooks hooks_;
};

}  // namespace

std::unique_ptr<Builder> builder() { return std::make_unique<ShellBuilder>(); }

}  // namespace quorvel::platform::gtk
