/*
 * Builds the top-level window with its web view and turns toolkit and engine signals into calls on
 * the host. create() configures both, connects the signals and only then starts the page load; the
 * window itself is still hidden when it returns. Bridge messages go to the host with a reply
 * object that brings the answer back to the main thread, and eval() and webview() cross to that
 * thread too. Destruction goes through on_destroy, which clears alive_ and detaches the web view,
 * so later calls fail or return null.
 */
#include "platform/gtk/window.hpp"

#include <string_view>
#include <tuple>
#include <utility>

#include "config/url.hpp"
#include "platform/bridge.hpp"
#include "platform/gtk/drawing.hpp"
#include "platform/gtk/main_thread.hpp"
#include "platform/gtk/page_channel.hpp"

namespace quorvel::platform::gtk {

namespace {

// The answer of one bridge call, kept until a plugin replies (possibly from another thread).
struct PendingReply {
  // Both are referenced here because the signal only lends them for the length of its handler,
  // while the reply may come much later.
  GObjectPtr<JSCContext> context;
  WebKitScriptMessageReply* reply = nullptr;
  PendingReply(JSCContext* ctx, WebKitScriptMessageReply* r)
      : context(GObjectPtr<JSCContext>::retain(ctx)), reply(webkit_script_message_reply_ref(r)) {}
  // A copy would release the reply a second time without having taken a reference, so the struct
  // is shared through a shared_ptr instead.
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
    // The feature and its identifier belong to the list, so neither may be used after the list is
    // released below.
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
  // The copied handle holds a reference, so the GTK object stays valid while the task waits in the
  // queue.
  auto view = view_;
  auto self_alive = [this] { return attached_; };
  return call_on_main_status([view, script = std::move(script), self_alive]() -> Status {
    // Checked when the task runs, not when it was posted: the window may have been destroyed in
    // between.
    if (!self_alive()) return Status::failure("the web view is gone");
    webkit_web_view_evaluate_javascript(view.get(), script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
    // Success means the script was handed to the engine. Nobody waits for it, so its result and
    // any exception it throws are not reported here.
    return Status::success();
  });
}

// Makes every later eval() fail, including calls already queued, even though the handle still
// holds its reference to the view.
void ShellWebview::detach() { attached_ = false; }

// ---- Window --------------------------------------------------------------------------------

template <WindowEventKind kind>
gboolean ShellWindow::report_event(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  self->host_.on_window_event(*self, WindowEvent(kind));
  // FALSE lets the toolkit go on handling the event.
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
  // GTK owns the first reference to a top-level window and drops it on destruction; this second
  // one keeps the pointer valid afterwards.
  self->window_ = GObjectPtr<GtkWidget>::retain(window);
  gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
  GdkGeometry hints{};
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  // The mask makes only the two minimum fields count; the zeroed others are ignored.
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window), config.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window), config.decorations);
  gtk_window_set_deletable(GTK_WINDOW(window), config.closable);
  gtk_window_set_accept_focus(GTK_WINDOW(window), config.focus);
  if (config.center) gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  // The window is not mapped yet, so GTK remembers this request and the next and applies them when
  // it is shown.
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
  // A view's context and content manager can be set only at construction, so both are passed here.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
                                            "user-content-manager", content, "settings", settings, nullptr));
  g_object_unref(settings);
  // The new view's reference is floating; the container takes it over, and ShellWebview then adds
  // its own.
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  self->webview_ = std::make_shared<ShellWebview>(config.label, view);
  self->start_url_ = start_url;
  // Has to follow the creation of webview_, whose view it connects to, and precede the load, or
  // the first load events would be missed.
  self->connect_signals();
  gtk_widget_show(GTK_WIDGET(view));
  webkit_web_view_load_uri(view, start_url.c_str());
  return self;
}

ShellWindow::~ShellWindow() {
  // Callers may still hold the web view that webview() gave them; after this their eval() calls
  // fail cleanly. The pointer is null if construction stopped before the view was made.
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
  // The part after "::" limits the signal to messages for this one handler, here "quorvelBridge".
  // The string must outlive the array below, which keeps a pointer into it.
  const std::string bridge_signal = std::string("script-message-with-reply-received::") + kBridgeHandler;
  const std::tuple<GObject*, const char*, GCallback> view_signals[] = {
      {G_OBJECT(view), "load-changed", G_CALLBACK(&ShellWindow::on_load_changed)},
      {G_OBJECT(view), "decide-policy", G_CALLBACK(&ShellWindow::on_decide_policy)},
      {G_OBJECT(view), "load-failed", G_CALLBACK(&ShellWindow::on_load_failed)},
      {G_OBJECT(view), "web-process-terminated", G_CALLBACK(&ShellWindow::on_page_process_terminated)},
      {G_OBJECT(view), "authenticate", G_CALLBACK(&ShellWindow::on_authenticate)},
      {G_OBJECT(content), bridge_signal.c_str(), G_CALLBACK(&ShellWindow::on_bridge_message)},
  };
  // The object is stored with the id because these handlers sit on two objects, the view and its
  // content manager, and an id means something only on its own object.
  for (const auto& [object, signal, handler] : view_signals)
    view_handlers_.emplace_back(object, g_signal_connect(object, signal, handler, this));
  // Registered after the signal is connected, so no message can arrive before there is a handler
  // for it. The world must be the one the bridge script runs in, or that script would not find the
  // handler.
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandler,
                                                                         kBridgeWorld);
}

// ---- Signal handlers (main thread; `data` is the window) -----------------------------------

gboolean ShellWindow::on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  // The callback refers to this local, so the host may call it only before on_window_event
  // returns.
  bool prevented = false;
  self->host_.on_window_event(
      *self, WindowEvent(WindowEventKind::CloseRequested, [&prevented] { prevented = true; }));
  // TRUE keeps the window open; FALSE lets GTK destroy it, which leads to on_destroy.
  return prevented ? TRUE : FALSE;
}

void ShellWindow::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  // GTK can emit "destroy" more than once for an object that is still referenced; the flag keeps
  // the host from hearing Destroyed twice.
  if (!self->alive_) return;
  self->alive_ = false;
  // Detached before the host is told, so an eval() made from its handler already fails.
  self->webview_->detach();
  self->host_.on_window_event(*self, WindowEvent(WindowEventKind::Destroyed));
}

// Ctrl+Q quits, as the system's own quit command does where the program came from: without a
// tray host (the GNOME default), closing the window only hides it.
gboolean ShellWindow::on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
  // The mask drops Caps Lock and Num Lock, and lowering the key makes Ctrl+Q work with Caps Lock
  // on. Ctrl+Shift+Q leaves two modifiers, differs from Control alone and passes on to the page.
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
  // Runs before the host hears of the load, so the window's own state is up to date by then.
  if (event == WEBKIT_LOAD_STARTED) self->top_frame_load_started();
  // Redirected and committed are not passed on: the host hears a start and a finish.
  if (event != WEBKIT_LOAD_STARTED && event != WEBKIT_LOAD_FINISHED) return;
  const char* uri = webkit_web_view_get_uri(view);
  PageLoadPayload payload{uri ? uri : "",
                          event == WEBKIT_LOAD_STARTED ? PageLoadEvent::Started : PageLoadEvent::Finished};
  self->host_.on_page_load(*self->webview_, payload);
}

// A message of the bridge's script world: handed to the host with the origin of the page shown
// right now, and answered once, on the main thread, whenever the plugin replies.
gboolean ShellWindow::on_bridge_message(WebKitUserContentManager*, JSCValue* value,
                                        WebKitScriptMessageReply* reply, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  auto pending = std::make_shared<PendingReply>(jsc_value_get_context(value), reply);
  // Both outcomes share this path. A reply from the main thread is given at once, one from another
  // thread is queued, and the captured pointer keeps the context and reply alive until then.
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
  // A success travels as JSON text inside a string, so the number 5 arrives as "5" and the page's
  // side has to parse it; an error travels as plain text.
  Reply bridge_reply{[answer](nlohmann::json value) { answer(true, value.dump()); },
                     [answer](std::string error) { answer(false, std::move(error)); }};
  if (!jsc_value_is_string(value)) {
    bridge_reply.reject("malformed bridge message");
    // TRUE tells the engine that the message is taken, also when the answer comes later.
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

void ShellWindow::destroy() {
  if (!alive_) return;
  // The view's handlers go first, so nothing the view emits while it is torn down reaches the
  // window. The window's own stay connected, because "destroy" must still reach on_destroy, which
  // clears alive_.
  for (auto& [object, id] : view_handlers_) g_signal_handler_disconnect(object, id);
  view_handlers_.clear();
  gtk_widget_destroy(window_.get());
}

std::shared_ptr<Webview> ShellWindow::webview() {
  auto result = call_on_main<std::shared_ptr<Webview>>(
      [self = shared_from_this()]() -> Result<std::shared_ptr<Webview>> {
        // A destroyed window answers successfully with an empty pointer, while a stopped event
        // loop fails the call from another thread; callers see null for both.
        if (!self->alive_) return std::shared_ptr<Webview>();
        return std::shared_ptr<Webview>(self->webview_);
      });
  return result.ok() ? result.value() : nullptr;
}

}  // namespace quorvel::platform::gtk
