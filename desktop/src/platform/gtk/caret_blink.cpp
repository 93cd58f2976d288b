#include "platform/gtk/caret_blink.hpp"

namespace quorvel::platform::gtk {
namespace {

// One for the process: the settings it changes are the process's own.
struct CaretBlink {
  GtkSettings* settings = nullptr;
  bool desktop_blinks = true;
  guint timeout_seconds = 10;
  guint timer = 0;
  bool held = false;
};

CaretBlink& caret() {
  static CaretBlink state;
  return state;
}

gboolean hold(gpointer) {
  auto& state = caret();
  state.timer = 0;
  state.held = true;
  g_object_set(state.settings, "gtk-cursor-blink", FALSE, nullptr);
  return G_SOURCE_REMOVE;
}

void blink_again() {
  auto& state = caret();
  if (state.held) {
    state.held = false;
    g_object_set(state.settings, "gtk-cursor-blink", TRUE, nullptr);
  }
  if (state.timer != 0) g_source_remove(state.timer);
  state.timer = g_timeout_add_seconds(state.timeout_seconds, hold, nullptr);
}

gboolean on_input(GtkWidget*, GdkEvent*, gpointer) {
  blink_again();
  return FALSE;  // the event goes on as if nothing had looked at it
}

}  // namespace

void hold_caret_when_idle(GtkWidget* window, GtkWidget* view) {
  auto& state = caret();
  if (state.settings == nullptr) {
    state.settings = gtk_settings_get_default();
    gboolean blink = TRUE;
    gint timeout = 10;
    g_object_get(state.settings, "gtk-cursor-blink", &blink, "gtk-cursor-blink-timeout", &timeout, nullptr);
    state.desktop_blinks = blink;
    state.timeout_seconds = timeout > 0 ? static_cast<guint>(timeout) : 10;
  }
  if (!state.desktop_blinks) return;  // the desktop keeps the caret still already
  g_signal_connect(view, "key-press-event", G_CALLBACK(on_input), nullptr);
  g_signal_connect(view, "button-press-event", G_CALLBACK(on_input), nullptr);
  g_signal_connect(window, "focus-in-event", G_CALLBACK(on_input), nullptr);
  blink_again();
}

}  // namespace quorvel::platform::gtk
