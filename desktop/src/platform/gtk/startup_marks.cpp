/*
 * Connects small signal handlers that write a named mark to the start-up trace when the display,
 * web process, page or window reaches a stage. Without tracing the public functions return before
 * connecting. Event handlers here return FALSE, so normal handling goes on.
 */
#include "platform/gtk/startup_marks.hpp"

#include "platform/startup_trace.hpp"

namespace quorvel::platform::gtk {

namespace {

template <class F>
void connect(gpointer instance, const char* signal, F callback) {
  // G_CALLBACK drops the callback's type: its parameters and return type must match the signal
  // exactly, as no compiler check is left.
  g_signal_connect(instance, signal, G_CALLBACK(callback), nullptr);
}

// Marks `name` the first time `widget` draws.
void mark_first_draw(GtkWidget* widget, const char* name) {
  g_signal_connect(widget, "draw", G_CALLBACK(+[](GtkWidget* drawn, cairo_t*, gpointer data) -> gboolean {
                     trace_startup(static_cast<const char*>(data));
                     // The name's pointer doubles as the key that finds this handler again, so it
                     // must stay valid until the first draw and be used by no other handler on the
                     // widget.
                     g_signal_handlers_disconnect_matched(drawn, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                                          data);
                     return FALSE;
                   }),
                   const_cast<char*>(name));
}

}  // namespace

void mark_display_opening() {
  if (!startup_tracing()) return;
  // The toolkit connects its own handler when it starts, after this one: this runs first.
  connect(
      gdk_display_manager_get(), "notify::default-display",
      +[](GdkDisplayManager*, GParamSpec*, gpointer) { trace_startup("display opened"); });
}

void mark_web_processes(WebKitWebContext* context) {
  if (!startup_tracing()) return;
  connect(
      context, "initialize-web-extensions",
      +[](WebKitWebContext*, gpointer) { trace_startup("web process launching"); });
}

void mark_window(GtkWindow* window) {
  if (!startup_tracing()) return;
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(window));
  if (WEBKIT_IS_WEB_VIEW(view)) {
    connect(
        view, "load-changed", +[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
          // Indexed by the load event's value, 0 for started to 3 for finished, so the order must
          // follow the enum.
          static const char* const names[] = {"page load started", "page load redirected",
                                              "page load committed", "page load finished"};
          trace_startup(names[event]);
        });
    mark_first_draw(view, "web view drawn");
  }
  connect(
      window, "map-event", +[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
        trace_startup("window mapped");
        return FALSE;
      });
}

}  // namespace quorvel::platform::gtk
