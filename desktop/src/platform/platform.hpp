// Our desktop webview platform, as the shell and the plugins see it: an application builder with
// plugins and hooks, application handles, windows with a webview each, a tray icon with a menu,
// and dispatch to the main thread. Backends: gtk/ (GTK 3 + WebKitGTK) and headless/ (tests).
//
// Threading: every request may be made from any thread. A backend carries out window, webview,
// tray and application requests on its main thread; requests that answer (is_fullscreen, the
// getters) wait for the main thread's answer, except when already on it.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/context.hpp"
#include "platform/status.hpp"

namespace quorvel::platform {

class App;
class Window;
class Webview;

// ---- Webviews and windows -------------------------------------------------------------------

class Webview {
 public:
  virtual ~Webview() = default;
  virtual std::string label() const = 0;
  // Evaluates script text in the page's main world; the result is not awaited.
  virtual Status eval(std::string script) = 0;
};

// A window's recorded state, as the window-state plugin reads and applies it. Sizes and
// positions are logical pixels.
struct WindowMetrics {
  int inner_width = 0, inner_height = 0, outer_width = 0, outer_height = 0;  // physical pixels
  int inner_x = 0, inner_y = 0, outer_x = 0, outer_y = 0;                    // physical pixels
  double scale_factor = 1.0;
};

struct WindowGeometry {
  unsigned width = 0, height = 0;
  int x = 0, y = 0;
  bool maximized = false, minimized = false, visible = true, decorated = true, fullscreen = false;
  // Hidden only because the whole application is hidden (closed to the tray): it comes back where
  // it was, and the remembered state keeps it shown. `x` and `y` are then that place.
  bool hidden_with_app = false;
};

// Which parts of a WindowGeometry a window applies (Window::apply_geometry) and the window-state
// plugin keeps.
enum StateFlags : unsigned {
  kSize = 1,
  kPosition = 2,
  kMaximized = 4,
  kVisible = 8,
  kDecorations = 16,
  kFullscreen = 32,
  kAllFlags = 63,
};

class Window {
 public:
  virtual ~Window() = default;
  virtual std::string label() const = 0;
  // The application the window belongs to; valid for as long as this window handle is held.
  virtual App& app() = 0;
  virtual std::shared_ptr<Webview> webview() = 0;  // may be null
  virtual Result<bool> is_fullscreen() = 0;
  virtual Status set_fullscreen(bool fullscreen) = 0;
  virtual Status unminimize() = 0;
  virtual Status show() = 0;
  virtual Status set_focus() = 0;
  // For the window-state plugin and the bridge's getters.
  virtual Result<WindowGeometry> geometry() = 0;
  virtual Status apply_geometry(const WindowGeometry& state, unsigned flags) = 0;  // flags: StateFlags
  virtual Result<std::string> title() = 0;
  // Inner and outer size and position, and the scale factor, for the bridge's getters.
  virtual Result<WindowMetrics> metrics() {
    return Result<WindowMetrics>::failure("window metrics are not available");
  }
};

// ---- Menus and tray -------------------------------------------------------------------------

struct MenuItem {
  std::string id;
  std::string text;
  bool enabled = true;
  std::optional<std::string> accelerator;
};

struct Menu {
  std::vector<MenuItem> items;
};

struct MenuEvent {
  std::string id;
};

struct Icon {
  unsigned width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

struct TraySpec {
  Icon icon;
  std::string tooltip;
  Menu menu;
  std::function<void(App&, const MenuEvent&)> on_menu_event;
};

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
};

// ---- Events ---------------------------------------------------------------------------------

enum class PageLoadEvent { Started, Finished };
struct PageLoadPayload {
  std::string url;
  PageLoadEvent event = PageLoadEvent::Started;
};

enum class WindowEventKind { CloseRequested, Destroyed, Focused, Unfocused, Moved, Resized, Other };
class WindowEvent {
 public:
  explicit WindowEvent(WindowEventKind kind, std::function<void()> prevent_close = {})
      : kind_(kind), prevent_close_(std::move(prevent_close)) {}
  WindowEventKind kind() const { return kind_; }
  // Only meaningful on CloseRequested: keeps the window open.
  void prevent_close() const {
    if (prevent_close_) prevent_close_();
  }

 private:
  WindowEventKind kind_;
  std::function<void()> prevent_close_;
};

enum class RunEventKind {
  Ready,
  ExitRequested,
  Exit,
  Reopen,
  WindowEvent,
  WebviewEvent,
  MenuEvent,
  TrayEvent,
  Opened,
  Resumed,
  MainEventsCleared
};
struct RunEvent {
  RunEventKind kind = RunEventKind::Ready;
  bool has_visible_windows = false;  // Reopen only
  int exit_code = 0;                 // Exit and ExitRequested
};

// ---- Plugins and the bridge ------------------------------------------------------------------

// One bridge call that the permission table has already allowed.
struct Invocation {
  std::string plugin;   // "updater"
  std::string command;  // "check"
  nlohmann::json args;
  std::string window_label;
  std::optional<int> scope;  // command scope reference from the permission table
};

struct Reply {
  std::function<void(nlohmann::json)> resolve;
  std::function<void(std::string)> reject;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string_view name() const = 0;  // as in "plugin:<name>|<command>"
  // Called while the application is built, before any window exists. An error fails the build.
  virtual Status setup(App& /*app*/) { return Status::success(); }
  virtual void on_window_created(Window& /*window*/) {}
  virtual void on_event(App& /*app*/, const RunEvent& /*event*/) {}
  // Serves an allowed bridge command; may reply later from any thread.
  virtual void invoke(App& app, const Invocation& call, Reply reply) = 0;
};

// ---- The application ------------------------------------------------------------------------

class App {
 public:
  virtual ~App() = default;
  virtual const config::Context& context() const = 0;
  virtual Status show() = 0;           // show the whole application
  virtual Status hide() = 0;           // hide the whole application (as the system's Hide command)
  virtual void exit(int code) = 0;     // request the exit; never prevented
  virtual void request_restart() = 0;  // start the program again after the exit
  virtual std::optional<Icon> default_window_icon() const = 0;
  virtual std::shared_ptr<Window> get_window(std::string_view label) = 0;  // null when none
  virtual Result<std::shared_ptr<TrayIcon>> build_tray(TraySpec spec) = 0;
  virtual void run_on_main_thread(std::function<void()> task) = 0;
  // A handle that other threads may keep (the page poll thread, the close-to-tray waiter).
  virtual std::shared_ptr<App> handle() = 0;
};

using PageLoadHook = std::function<void(Webview&, const PageLoadPayload&)>;
using SetupHook = std::function<Status(App&)>;
using WindowEventHook = std::function<void(Window&, const WindowEvent&)>;
using RunEventHandler = std::function<void(App&, const RunEvent&)>;

class Application {
 public:
  virtual ~Application() = default;
  virtual App& app() = 0;
  // Runs the event loop on the calling (main) thread; returns the exit code when the loop ends.
  // Fails without running the loop when a window cannot be created or the setup hook fails; the
  // error is the window's or the hook's own, passed on unchanged.
  virtual Result<int> run(RunEventHandler handler) = 0;
};

class Builder {
 public:
  virtual ~Builder() = default;
  virtual Builder& plugin(std::unique_ptr<Plugin> plugin) = 0;
  virtual Builder& on_page_load(PageLoadHook hook) = 0;
  virtual Builder& setup(SetupHook hook) = 0;
  virtual Builder& on_window_event(WindowEventHook hook) = 0;
  virtual Result<std::unique_ptr<Application>> build(config::Context context) = 0;
};

}  // namespace quorvel::platform
