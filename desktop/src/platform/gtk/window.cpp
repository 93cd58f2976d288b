#include "platform/gtk/window.hpp"

#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

#include "config/navigation.hpp"
#include "config/url.hpp"
#include "platform/bridge.hpp"
#include "platform/gtk/drawing.hpp"
#include "platform/gtk/main_thread.hpp"
#include "platform/gtk/page_channel.hpp"
#include "platform/gtk/stopped_page_html.hpp"
#include "platform/stopped_page.hpp"

namespace quorvel::platform::gtk {

namespace {

// The answer of one bridge call, kept until a plugin replies (possibly from another thread).
struct PendingReply {
  GObjectPtr<JSCContext> context;
  WebKitScriptMessageReply* reply = nullptr;
  PendingReply(JSCContext* ctx, WebKitScriptMessageReply* r)
      : context(GObjectPtr<JSCContext>::retain(ctx)), reply(webkit_script_message_reply_ref(r)) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() { webkit_script_message_reply_unref(reply); }
};

// When compositing, the engine composites a new frame only where the page changed: a blinking
// caret then costs the few pixels it covers, not the whole window. An engine without these
// features draws as before.
void composite_only_what_changed(WebKitSettings* settings) {
  constexpr std::string_view wanted[] = {"PropagateDamagingInformation",
                                         "UseDamagingInformationForCompositing"};
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    const std::string_view identifier = webkit_feature_get_identifier(feature);
    for (std::string_view name : wanted)
      if (identifier == name) webkit_settings_set_feature_enabled(settings, feature, TRUE);
  }
  webkit_feature_list_unref(features);
}

}  // namespace

// ---- Web view ------------------------------------------------------------------------------

ShellWebview::ShellWebview(std::string label, WebKitWebView* view)
    : label_(std::move(label)), view_(GObjectPtr<WebKitWebView>::retain(view)) {}

Status ShellWebview::eval(std::string script) {
  auto view = view_;
  auto self_alive = [this] { return attached_; };
  return call_on_main_status([view, script = std::move(script), self_alive]() -> Status {
    if (!self_alive()) return Status::failure("the web view is gone");
    webkit_web_view_evaluate_javascript(view.get(), script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
    return Status::success();
  });
}

void ShellWebview::detach() { attached_ = false; }

// ---- Window --------------------------------------------------------------------------------

template <WindowEventKind kind>
gboolean ShellWindow::report_event(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  self->host_.on_window_event(*self, WindowEvent(kind));
  return FALSE;
}

ShellWindow::ShellWindow(std::string label, WindowHost host, std::shared_ptr<App> app)
    : label_(std::move(label)), host_(std::move(host)), app_(std::move(app)) {}

std::shared_ptr<ShellWindow> ShellWindow::create(const config::WindowConfig& config,
                                                 WebKitWebContext* web_context,
                                                 WebKitUserContentManager* content,
                                                 const std::string& start_url, WindowHost host,
                                                 std::shared_ptr<App> app) {
  std::shared_ptr<ShellWindow> self(new ShellWindow(config.label, std::move(host), std::move(app)));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  self->window_ = GObjectPtr<GtkWidget>::retain(window);
  gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
  GdkGeometry hints{};
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window), config.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window), config.decorations);
  gtk_window_set_deletable(GTK_WINDOW(window), config.closable);
  gtk_window_set_accept_focus(GTK_WINDOW(window), config.focus);
  if (config.center) gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  if (config.maximized) gtk_window_maximize(GTK_WINDOW(window));
  if (config.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window));

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_user_agent(settings, config.user_agent.c_str());
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  // The page's console goes to the program's output, its log: a screen that fails says so there.
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  composite_only_what_changed(settings);
  apply_drawing(settings, drawing_for_this_machine());
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
                                            "user-content-manager", content, "settings", settings, nullptr));
  g_object_unref(settings);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  self->webview_ = std::make_shared<ShellWebview>(config.label, view);
  self->start_url_ = start_url;
  self->connect_signals();
  gtk_widget_show(GTK_WIDGET(view));
  webkit_web_view_load_uri(view, start_url.c_str());
  return self;
}

ShellWindow::~ShellWindow() {
  if (webview_) webview_->detach();
}

void ShellWindow::connect_signals() {
  GtkWidget* window = window_.get();
  const std::pair<const char*, GCallback> window_signals[] = {
      {"delete-event", G_CALLBACK(&ShellWindow::on_delete_event)},
      {"destroy", G_CALLBACK(&ShellWindow::on_destroy)},
      {"key-press-event", G_CALLBACK(&ShellWindow::on_key_press)},
      {"window-state-event", G_CALLBACK(&ShellWindow::on_window_state)},
      // The toolkit's events that the host hears as they come, each as one kind of window event.
      {"focus-in-event", G_CALLBACK(&ShellWindow::report_event<WindowEventKind::Focused>)},
      {"focus-out-event", G_CALLBACK(&ShellWindow::report_event<WindowEventKind::Unfocused>)},
      {"configure-event", G_CALLBACK(&ShellWindow::report_event<WindowEventKind::Resized>)},
  };
  for (const auto& [signal, handler] : window_signals)
    handlers_.push_back(g_signal_connect(window, signal, handler, this));

  WebKitWebView* view = webview_->view();
  auto* content = webkit_web_view_get_user_content_manager(view);
  const std::string bridge_signal = std::string("script-message-with-reply-received::") + kBridgeHandler;
  const std::tuple<GObject*, const char*, GCallback> view_signals[] = {
      {G_OBJECT(view), "load-changed", G_CALLBACK(&ShellWindow::on_load_changed)},
      {G_OBJECT(view), "decide-policy", G_CALLBACK(&ShellWindow::on_decide_policy)},
      {G_OBJECT(view), "load-failed", G_CALLBACK(&ShellWindow::on_load_failed)},
      {G_OBJECT(view), "web-process-terminated", G_CALLBACK(&ShellWindow::on_page_process_terminated)},
      {G_OBJECT(view), "authenticate", G_CALLBACK(&ShellWindow::on_authenticate)},
      {G_OBJECT(content), bridge_signal.c_str(), G_CALLBACK(&ShellWindow::on_bridge_message)},
  };
  for (const auto& [object, signal, handler] : view_signals)
    view_handlers_.emplace_back(object, g_signal_connect(object, signal, handler, this));
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandler,
                                                                         kBridgeWorld);
}

// ---- Signal handlers (main thread; `data` is the window) -----------------------------------

gboolean ShellWindow::on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  bool prevented = false;
  self->host_.on_window_event(
      *self, WindowEvent(WindowEventKind::CloseRequested, [&prevented] { prevented = true; }));
  return prevented ? TRUE : FALSE;
}

void ShellWindow::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  if (!self->alive_) return;
  self->alive_ = false;
  self->webview_->detach();
  self->host_.on_window_event(*self, WindowEvent(WindowEventKind::Destroyed));
}

// Ctrl+Q quits, as the system's own quit command does where the program came from: without a
// tray host (the GNOME default), closing the window only hides it.
gboolean ShellWindow::on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
  const auto modifiers = event->state & gtk_accelerator_get_default_mod_mask();
  if (modifiers != GDK_CONTROL_MASK || gdk_keyval_to_lower(event->keyval) != GDK_KEY_q) return FALSE;
  static_cast<ShellWindow*>(data)->app_->exit(0);
  return TRUE;
}

gboolean ShellWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  static_cast<ShellWindow*>(data)->state_ = event->new_window_state;
  return FALSE;
}

void ShellWindow::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  if (event == WEBKIT_LOAD_STARTED) self->top_frame_load_started();
  if (event != WEBKIT_LOAD_STARTED && event != WEBKIT_LOAD_FINISHED) return;
  const char* uri = webkit_web_view_get_uri(view);
  PageLoadPayload payload{uri ? uri : "",
                          event == WEBKIT_LOAD_STARTED ? PageLoadEvent::Started : PageLoadEvent::Finished};
  self->host_.on_page_load(*self->webview_, payload);
}

// The window stays on the app's own pages, and nothing is asked of an origin the app does not
// know. Every navigation, of the top frame or any frame in it (the engine does not say which),
// is decided before its request leaves: only the app's own origin and the origins the page
// policy frames are loaded; a refused https address that the user clicked goes to the system
// browser through the opener instead. A redirect is a navigation of its own and is decided the
// same way. A request for a new window opens nothing: this program has one window.
gboolean ShellWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return self->decide_response(decision);
  auto* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string address = uri ? uri : "";
  const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  const auto answer = stopped_page_answer(self->app_->context().local_origin, address);
  if (answer != StoppedPageAnswer::None) {
    webkit_policy_decision_ignore(decision);
    if (!new_window) self->answer_stopped_page(answer);
    return TRUE;
  }
  if (!new_window && config::may_load_document(self->app_->context().navigation, address)) {
    self->last_navigation_ = address;
    return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  if (webkit_navigation_action_is_user_gesture(action) && address.starts_with("https://") &&
      self->host_.on_navigation_away)
    self->host_.on_navigation_away(*self, address);
  return TRUE;
}

// A top-frame load that fails, or that was refused, may leave the window blank or on the
// engine's error page: the app's start page is loaded again instead. Only a load that a newer
// one replaced leaves the app as it is.
gboolean ShellWindow::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError* error,
                                     gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return TRUE;
  // The start page itself cannot be shown: loading it again would only fail again.
  if (failing_uri && self->start_url_ == failing_uri) return FALSE;
  self->go_home();
  return TRUE;
}

// The engine's page process may end under the window (a crash inside the engine, or the engine
// stopping it for its memory), which leaves the window blank.
void ShellWindow::on_page_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                             gpointer data) {
  static_cast<ShellWindow*>(data)->page_process_ended(reason);
}

// No site may ask the user for a password, the service included: the app signs its requests
// with its own token and never uses the engine's HTTP authentication. Every challenge is
// answered without credentials before a dialog shows, so no page can put its own realm text
// over the app, and the request ends with the site's own answer, the 401 (cancelling instead
// would turn that answer into a failed load, and the page would never see the 401).
gboolean ShellWindow::on_authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer) {
  webkit_authentication_request_authenticate(request, nullptr);
  return TRUE;
}

// A message of the bridge's script world: handed to the host with the origin of the page shown
// right now, and answered once, on the main thread, whenever the plugin replies.
gboolean ShellWindow::on_bridge_message(WebKitUserContentManager*, JSCValue* value,
                                        WebKitScriptMessageReply* reply, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  auto pending = std::make_shared<PendingReply>(jsc_value_get_context(value), reply);
  auto answer = [pending](bool ok, std::string text) {
    post_to_main([pending, ok, text = std::move(text)] {
      if (ok) {
        GObjectPtr<JSCValue> result =
            GObjectPtr<JSCValue>::adopt(jsc_value_new_string(pending->context.get(), text.c_str()));
        webkit_script_message_reply_return_value(pending->reply, result.get());
      } else {
        webkit_script_message_reply_return_error_message(pending->reply, text.c_str());
      }
    });
  };
  Reply bridge_reply{[answer](nlohmann::json value) { answer(true, value.dump()); },
                     [answer](std::string error) { answer(false, std::move(error)); }};
  if (!jsc_value_is_string(value)) {
    bridge_reply.reject("malformed bridge message");
    return TRUE;
  }
  char* text = jsc_value_to_string(value);
  std::string message(text);
  g_free(text);
  const char* uri = webkit_web_view_get_uri(self->webview_->view());
  self->host_.on_bridge_message(*self, std::move(message), config::origin_of(uri ? uri : ""),
                                std::move(bridge_reply));
  return TRUE;
}

// The top frame's document must be the app's: an answer of any other origin (a page the policy
// frames, which may be asked but never shown in the top frame) or an error page of the app's own
// origin is refused, and the app's start page loaded again.
gboolean ShellWindow::decide_response(WebKitPolicyDecision* decision) {
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
  const std::string address = uri ? uri : "";
  const guint status =
      webkit_uri_response_get_status_code(webkit_response_policy_decision_get_response(response));
  const bool app_document = config::origin_of(address) == config::origin_of(app_->context().local_origin);
  if (app_document && (status < 400 || address == start_url_)) return FALSE;
  webkit_policy_decision_ignore(decision);
  go_home();
  return TRUE;
}

// The engine does not say which frame a navigation is for, but only the top frame's loads start a
// page load: one that starts right after a navigation to another origin than the app's (a page
// of the service, which the top frame never shows) would leave the app's document, and would hold
// the app's own requests for as long as that site holds its answer. The app is loaded again.
void ShellWindow::top_frame_load_started() {
  const std::string address = std::exchange(last_navigation_, std::string());
  if (!address.empty() && config::origin_of(address) != config::origin_of(app_->context().local_origin))
    go_home();
}

void ShellWindow::page_process_ended(WebKitWebProcessTerminationReason reason) {
  // Ended on purpose by this program: nothing to mend.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  const char* why =
      reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "was stopped for its memory" : "crashed";
  if (!page_recovery_.reload_after_end(PageRecovery::Clock::now())) {
    g_warning("The page's process %s again; the window says it stopped working.", why);
    show_stopped_page();
    return;
  }
  g_warning("The page's process %s; the app is loaded again.", why);
  go_home();
}

void ShellWindow::show_stopped_page() {
  std::weak_ptr<ShellWindow> weak = weak_from_this();
  post_to_main_later([weak] {
    auto self = weak.lock();
    if (!self || !self->alive_) return;
    const std::string address = stopped_page_address(self->app_->context().local_origin);
    webkit_web_view_load_alternate_html(self->webview_->view(), kStoppedPageHtml, address.c_str(),
                                        address.c_str());
  });
}

// The buttons count only while recovery has given up: at any other time their addresses are
// refused like any address that is no page.
void ShellWindow::answer_stopped_page(StoppedPageAnswer answer) {
  if (!page_recovery_.gave_up()) return;
  if (answer == StoppedPageAnswer::Quit) {
    app_->exit(0);
    return;
  }
  page_recovery_.start_over();
  go_home();
}

void ShellWindow::go_home() {
  // Not from inside the engine's own signal: on the next turn of the loop, once for the refusal
  // and the failed load it brings.
  if (going_home_) return;
  going_home_ = true;
  std::weak_ptr<ShellWindow> weak = weak_from_this();
  post_to_main_later([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->going_home_ = false;
    if (!self->alive_) return;
    // The load in flight (one a site may hold) goes first, then the app comes back.
    webkit_web_view_stop_loading(self->webview_->view());
    webkit_web_view_load_uri(self->webview_->view(), self->start_url_.c_str());
  });
}

void ShellWindow::destroy() {
  if (!alive_) return;
  for (auto& [object, id] : view_handlers_) g_signal_handler_disconnect(object, id);
  view_handlers_.clear();
  gtk_widget_destroy(window_.get());
}

std::shared_ptr<Webview> ShellWindow::webview() {
  auto result = call_on_main<std::shared_ptr<Webview>>(
      [self = shared_from_this()]() -> Result<std::shared_ptr<Webview>> {
        if (!self->alive_) return std::shared_ptr<Webview>();
        return std::shared_ptr<Webview>(self->webview_);
      });
  return result.ok() ? result.value() : nullptr;
}

namespace {

// Runs `body(window, gtk_window)` on the main thread while the window is alive.
template <class T, class F>
Result<T> on_main(std::shared_ptr<ShellWindow> self, F body) {
  return call_on_main<T>([self = std::move(self), body]() -> Result<T> {
    if (!self->alive()) return Result<T>::failure("the window is gone");
    return body(*self, self->gtk_window());
  });
}

template <class F>
Status on_main_status(std::shared_ptr<ShellWindow> self, F body) {
  auto result = on_main<bool>(std::move(self), [body](ShellWindow& window, GtkWindow* w) -> Result<bool> {
    body(window, w);
    return true;
  });
  return result.ok() ? Status::success() : Status::failure(result.error());
}

}  // namespace

Result<bool> ShellWindow::is_fullscreen() {
  return on_main<bool>(shared_from_this(), [](ShellWindow& self, GtkWindow*) -> Result<bool> {
    return (self.window_state() & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  });
}

Status ShellWindow::set_fullscreen(bool fullscreen) {
  return on_main_status(shared_from_this(), [=](ShellWindow&, GtkWindow* w) {
    if (fullscreen)
      gtk_window_fullscreen(w);
    else
      gtk_window_unfullscreen(w);
  });
}

Status ShellWindow::unminimize() {
  return on_main_status(shared_from_this(), [=](ShellWindow&, GtkWindow* w) { gtk_window_deiconify(w); });
}

Status ShellWindow::show() {
  return on_main_status(shared_from_this(), [=](ShellWindow& self, GtkWindow*) { self.reveal(); });
}

Status ShellWindow::hide() {
  if (!alive_) return Status::failure("the window is gone");
  if (gtk_widget_get_visible(window_.get())) {
    int x = 0, y = 0;
    gtk_window_get_position(gtk_window(), &x, &y);
    hidden_at_.emplace(x, y);
  }
  gtk_widget_hide(window_.get());
  return Status::success();
}

void ShellWindow::reveal() {
  if (!alive_) return;
  if (hidden_at_ && !gtk_widget_get_visible(window_.get()))
    gtk_window_move(gtk_window(), hidden_at_->first, hidden_at_->second);
  hidden_at_.reset();
  gtk_widget_show(window_.get());
}

Status ShellWindow::set_focus() {
  return on_main_status(shared_from_this(), [=](ShellWindow&, GtkWindow* w) { gtk_window_present(w); });
}

Result<std::string> ShellWindow::title() {
  return on_main<std::string>(shared_from_this(), [](ShellWindow&, GtkWindow* w) -> Result<std::string> {
    const char* t = gtk_window_get_title(w);
    return std::string(t ? t : "");
  });
}

Result<WindowGeometry> ShellWindow::geometry() {
  return on_main<WindowGeometry>(shared_from_this(),
                                 [](ShellWindow& self, GtkWindow* w) -> Result<WindowGeometry> {
                                   WindowGeometry g;
                                   int width = 0, height = 0;
                                   gtk_window_get_size(w, &width, &height);
                                   g.width = static_cast<unsigned>(std::max(width, 0));
                                   g.height = static_cast<unsigned>(std::max(height, 0));
                                   gtk_window_get_position(w, &g.x, &g.y);
                                   g.maximized = (self.window_state() & GDK_WINDOW_STATE_MAXIMIZED) != 0;
                                   g.minimized = (self.window_state() & GDK_WINDOW_STATE_ICONIFIED) != 0;
                                   g.fullscreen = (self.window_state() & GDK_WINDOW_STATE_FULLSCREEN) != 0;
                                   g.visible = gtk_widget_get_visible(GTK_WIDGET(w));
                                   if (self.hidden_at_) {
                                     std::tie(g.x, g.y) = *self.hidden_at_;
                                     g.hidden_with_app = true;
                                   }
                                   g.decorated = gtk_window_get_decorated(w);
                                   return g;
                                 });
}

Result<WindowMetrics> ShellWindow::metrics() {
  return on_main<WindowMetrics>(shared_from_this(), [](ShellWindow&, GtkWindow* w) -> Result<WindowMetrics> {
    WindowMetrics m;
    int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w));
    m.scale_factor = scale;
    int width = 0, height = 0;
    gtk_window_get_size(w, &width, &height);
    m.inner_width = width * scale;
    m.inner_height = height * scale;
    m.outer_width = m.inner_width;
    m.outer_height = m.inner_height;
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w))) {
      int x = 0, y = 0;
      gdk_window_get_origin(gdk, &x, &y);
      m.inner_x = x * scale;
      m.inner_y = y * scale;
      GdkRectangle frame{};
      gdk_window_get_frame_extents(gdk, &frame);
      m.outer_x = frame.x * scale;
      m.outer_y = frame.y * scale;
      m.outer_width = frame.width * scale;
      m.outer_height = frame.height * scale;
    }
    return m;
  });
}

Status ShellWindow::apply_geometry(const WindowGeometry& state, unsigned flags) {
  return on_main_status(shared_from_this(), [=](ShellWindow& self, GtkWindow* w) {
    if (flags & kDecorations) gtk_window_set_decorated(w, state.decorated);
    if ((flags & kSize) && state.width > 0 && state.height > 0)
      gtk_window_resize(w, static_cast<int>(state.width), static_cast<int>(state.height));
    if (flags & kPosition) gtk_window_move(w, state.x, state.y);
    if (flags & kMaximized) {
      if (state.maximized)
        gtk_window_maximize(w);
      else
        gtk_window_unmaximize(w);
    }
    if (flags & kFullscreen) {
      if (state.fullscreen)
        gtk_window_fullscreen(w);
      else
        gtk_window_unfullscreen(w);
    }
    if (flags & kVisible) {
      self.mark_visibility_restored();
      if (state.visible)
        gtk_widget_show(GTK_WIDGET(w));
      else
        gtk_widget_hide(GTK_WIDGET(w));
    }
  });
}

}  // namespace quorvel::platform::gtk
