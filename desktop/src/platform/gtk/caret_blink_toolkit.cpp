/*
 * Feeds the process's key presses, clicks and focus changes, and one timer, to a
 * CaretBlinkTimeout, and carries out what it asks for on the toolkit's settings. Emission hooks
 * lead to user_acted() and the timer to woke(); the answers come back through the host methods,
 * which read the desktop's values, change or reset the blink settings, and set the next wake-up.
 * All of it runs on the main thread and shares one settings object and one timer id.
 */
#include "platform/gtk/caret_blink_toolkit.hpp"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <limits>

namespace quorvel::platform::gtk {

namespace {

// The user's actions that start a caret blinking again, as in the desktop's own text fields.
constexpr const char* kUserSignals[] = {"key-press-event", "button-press-event", "focus-in-event"};
// The engine's settings the steps change, given back to the desktop afterwards.
constexpr const char* kBlinkSettings[] = {"gtk-cursor-blink", "gtk-cursor-blink-time"};
// A script world of its own, so that the page sees nothing of the frame asked for.
constexpr const char* kFrameWorld = "quorvel-caret";
constexpr char kAskForFrame[] = "requestAnimationFrame(() => {})";

// Walks down from a toplevel and stops at a web view, whose own children need no visit. The
// script's result is dropped, so no callback is passed.
void ask_web_views_for_frame(GtkWidget* widget) {
  if (WEBKIT_IS_WEB_VIEW(widget)) {
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(widget), kAskForFrame, -1, kFrameWorld, nullptr,
                                        nullptr, nullptr, nullptr);
    return;
  }
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(
        GTK_CONTAINER(widget), +[](GtkWidget* child, gpointer) { ask_web_views_for_frame(child); }, nullptr);
}

}  // namespace

ToolkitCaretBlink::ToolkitCaretBlink()
    : settings_(GObjectPtr<GtkSettings>::retain(gtk_settings_get_default())) {
  if (!settings_) return;  // no display: no carets
  for (const char* name : kUserSignals) {
    const guint id = g_signal_lookup(name, GTK_TYPE_WIDGET);
    // Detail 0 and an emission hook rather than a handler: it runs for the signal on any widget,
    // including windows opened later.
    hooks_.emplace_back(id,
                        g_signal_add_emission_hook(id, 0, &ToolkitCaretBlink::on_user_event, this, nullptr));
  }
  timeout_.emplace(*this);
}

ToolkitCaretBlink::~ToolkitCaretBlink() {
  timeout_.reset();
  // The hooks and the timer carry a bare pointer to this object, so both must be gone before it
  // is.
  for (const auto& [id, hook] : hooks_) g_signal_remove_emission_hook(id, hook);
  if (timer_) g_source_remove(timer_);
}

CaretBlink::Clock::time_point ToolkitCaretBlink::now() { return CaretBlink::Clock::now(); }

CaretBlinkDesktop ToolkitCaretBlink::desktop() {
  gboolean blink = TRUE;
  gint time = 1200;
  gint timeout = 10;
  g_object_get(settings_.get(), "gtk-cursor-blink", &blink, "gtk-cursor-blink-time", &time,
               "gtk-cursor-blink-timeout", &timeout, nullptr);
  return {blink != FALSE, std::chrono::milliseconds(time), std::chrono::seconds(timeout)};
}

void ToolkitCaretBlink::apply(const CaretSettings& settings) {
  constexpr auto most = std::chrono::milliseconds(std::numeric_limits<gint>::max());
  // Keeps the cast to gint in range: 0 ms is passed on as 1.
  const auto time = std::clamp(settings.blink_time, std::chrono::milliseconds(1), most);
  g_object_set(settings_.get(), "gtk-cursor-blink", settings.blink ? TRUE : FALSE, "gtk-cursor-blink-time",
               static_cast<gint>(time.count()), nullptr);
  if (!settings.ask_for_frame) return;
  GList* windows = gtk_window_list_toplevels();
  for (GList* window = windows; window; window = window->next)
    ask_web_views_for_frame(GTK_WIDGET(window->data));
  // Only the list is ours to free, not the windows in it.
  g_list_free(windows);
}

void ToolkitCaretBlink::restore() {
  // Reset, not set: the desktop's later changes reach the process again.
  for (const char* name : kBlinkSettings) gtk_settings_reset_property(settings_.get(), name);
}

void ToolkitCaretBlink::wake_in(std::chrono::milliseconds delay) {
  // At most one wake-up is pending: a new delay replaces the old one. A negative delay, say -5,
  // becomes 0 and fires on the next turn of the loop.
  if (timer_) g_source_remove(timer_);
  const auto wait =
      std::clamp<std::chrono::milliseconds::rep>(delay.count(), 0, std::numeric_limits<guint>::max());
  timer_ = g_timeout_add(static_cast<guint>(wait), &ToolkitCaretBlink::on_wake, this);
}

gboolean ToolkitCaretBlink::on_user_event(GSignalInvocationHint*, guint, const GValue*, gpointer data) {
  auto* self = static_cast<ToolkitCaretBlink*>(data);
  if (self->timeout_) self->timeout_->user_acted();
  return TRUE;  // keep the hook
}

gboolean ToolkitCaretBlink::on_wake(gpointer data) {
  auto* self = static_cast<ToolkitCaretBlink*>(data);
  // Cleared before woke(), which may call wake_in(): a stale id there would remove the source now
  // running, and clearing it later would lose the new timer's id.
  self->timer_ = 0;
  if (self->timeout_) self->timeout_->woke();
  return G_SOURCE_REMOVE;
}

}  // namespace quorvel::platform::gtk
