// The window "main" and its web view on GTK 3 + WebKitGTK, by concern: window.cpp makes it and
// hears its signals and the bridge's messages, window_navigation.cpp decides what it loads,
// window_recovery.cpp brings the page back when the engine's page process ends, and
// window_geometry.cpp answers its place, size and state.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/page_recovery.hpp"
#include "platform/platform.hpp"
#include "platform/stopped_page.hpp"

namespace quorvel::platform::gtk {

class ShellWindow;

// What a window reports to the application that owns it. Called on the main thread.
struct WindowHost {
  std::function<void(ShellWindow&, const WindowEvent&)> on_window_event;
  std::function<void(Webview&, const PageLoadPayload&)> on_page_load;
  // A message our isolated script world posted, with the origin of the page shown right now.
  std::function<void(ShellWindow&, std::string message, std::string origin, Reply reply)> on_bridge_message;
  // The user followed a link to this https address, which the window does not load; the window
  // refused it, and the address is the system browser's to open.
  std::function<void(ShellWindow&, std::string address)> on_navigation_away;
};

class ShellWebview : public Webview {
 public:
  ShellWebview(std::string label, WebKitWebView* view);
  std::string label() const override { return label_; }
  Status eval(std::string script) override;
  WebKitWebView* view() const { return view_.get(); }
  // Called on the main thread when the window goes away.
  void detach();

 private:
  std::string label_;
  GObjectPtr<WebKitWebView> view_;
  bool attached_ = true;  // main thread only
};

class ShellWindow : public Window, public std::enable_shared_from_this<ShellWindow> {
 public:
  // Creates the window and its web view as the configuration describes them; not shown yet.
  static std::shared_ptr<ShellWindow> create(const config::WindowConfig& config,
                                             WebKitWebContext* web_context, WebKitUserContentManager* content,
                                             const std::string& start_url, WindowHost host,
                                             std::shared_ptr<App> app);
  ~ShellWindow() override;

  std::string label() const override { return label_; }
  App& app() override { return *app_; }
  std::shared_ptr<Webview> webview() override;
  Result<bool> is_fullscreen() override;
  Status set_fullscreen(bool fullscreen) override;
  Status unminimize() override;
  Status show() override;
  Status set_focus() override;
  Result<WindowGeometry> geometry() override;
  Status apply_geometry(const WindowGeometry& state, unsigned flags) override;
  Result<std::string> title() override;
  Result<WindowMetrics> metrics() override;

  // Main thread only. Hiding the application hides its windows; each keeps its place and comes
  // back there, and its geometry says it is hidden with the application (left to GTK, it would be
  // placed anew, centred as configured, and would answer a place of 0, 0 while hidden).
  Status hide();
  void reveal();
  bool visibility_restored() const { return visibility_restored_; }
  void mark_visibility_restored() { visibility_restored_ = true; }
  GdkWindowState window_state() const { return state_; }
  GtkWindow* gtk_window() const { return GTK_WINDOW(window_.get()); }
  bool alive() const { return alive_; }
  void destroy();

 private:
  ShellWindow(std::string label, WindowHost host, std::shared_ptr<App> app);
  void connect_signals();
  // The handlers of the window's and the web view's signals, one for each.
  static gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data);
  static void on_destroy(GtkWidget*, gpointer data);
  static gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data);
  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError* error,
                                 gpointer data);
  static void on_page_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                         gpointer data);
  static gboolean on_authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer data);
  static gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer data);
  // Tells the host of a toolkit event that it hears as it comes, as one kind of window event.
  template <WindowEventKind kind>
  static gboolean report_event(GtkWidget*, GdkEvent*, gpointer data);
  gboolean decide_response(WebKitPolicyDecision* decision);
  void top_frame_load_started();
  // Loads the app's start page again, soon after the current signal.
  void go_home();
  // The engine's page process ended: the app comes back on its start page, with what it keeps in
  // storage, unless it keeps ending that way (PageRecovery); then the window's own page says it
  // stopped working, soon after the current signal.
  void page_process_ended(WebKitWebProcessTerminationReason reason);
  void show_stopped_page();
  // The user pressed one of the stopped page's buttons: quit, or the app from its start page.
  void answer_stopped_page(StoppedPageAnswer answer);

  std::string label_;
  WindowHost host_;
  // Keeps the application alive for as long as a handle of its window is held.
  std::shared_ptr<App> app_;
  GObjectPtr<GtkWidget> window_;
  std::shared_ptr<ShellWebview> webview_;
  std::string start_url_;
  bool going_home_ = false;      // main thread only
  PageRecovery page_recovery_;   // main thread only
  std::string last_navigation_;  // main thread only: the address of the last navigation let through
  // Main thread only.
  bool alive_ = true;
  bool visibility_restored_ = false;
  std::optional<std::pair<int, int>> hidden_at_;  // while hidden with the application: its place
  GdkWindowState state_ = GdkWindowState(0);
  std::vector<gulong> handlers_;
  std::vector<std::pair<GObject*, gulong>> view_handlers_;
};

}  // namespace quorvel::platform::gtk
