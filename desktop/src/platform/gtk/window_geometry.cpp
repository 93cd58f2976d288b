// The window's place, size and state as the platform's Window asks for them from any thread:
// each runs on the main thread while the window is alive.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/gtk/main_thread.hpp"
#include "platform/gtk/window.hpp"

namespace quorvel::platform::gtk {

namespace {

// Runs `body(window, gtk_window)` on the main thread while the window is alive.
template <class T, class F>
Result<T> on_main(std::shared_ptr<ShellWindow> self, F body) {
  // The task holds a strong reference, so the window object outlives the wait for the main thread.
  // Whether the window is alive is asked inside the task, since it may be destroyed between the
  // call and its turn, and the GTK pointer is taken only after that check.
  return call_on_main<T>([self = std::move(self), body]() -> Result<T> {
    if (!self->alive()) return Result<T>::failure("the window is gone");
    return body(*self, self->gtk_window());
  });
}

// For bodies that return nothing: the bool only gives on_main a value to carry, so a failure here
// comes from on_main, not from the body. Success means that GTK was asked; the window manager may
// act on it later, or not at all.
template <class F>
Status on_main_status(std::shared_ptr<ShellWindow> self, F body) {
  auto result = on_main<bool>(std::move(self), [body](ShellWindow& window, GtkWindow* w) -> Result<bool> {
    body(window, w);
    return true;
  });
  return result.ok() ? Status::success() : Status::failure(result.error());
}

}  // namespace

// Reads the stored state bits instead of asking GTK, so just after set_fullscreen it may still
// give the old answer.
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

// Goes through reveal() rather than showing the widget directly, so a window hidden by hide()
// returns to its remembered place.
Status ShellWindow::show() {
  return on_main_status(shared_from_this(), [=](ShellWindow& self, GtkWindow*) { self.reveal(); });
}

Status ShellWindow::hide() {
  if (!alive_) return Status::failure("the window is gone");
  // The place is read before the widget is hidden, and only from a visible window. A second hide()
  // in a row therefore keeps the first place: hidden at 300, 200, it still holds 300, 200.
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
  // Moved before it is shown, so that it does not appear elsewhere first. A window that is already
  // visible stays where it is, and the remembered place is just dropped.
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
    // GTK answers null for a window without a title, and a std::string must not be built from
    // null.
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
                                   // Clamped before the cast, because a negative int would wrap to
                                   // a huge unsigned size: -1 would become 4294967295.
                                   g.width = static_cast<unsigned>(std::max(width, 0));
                                   g.height = static_cast<unsigned>(std::max(height, 0));
                                   gtk_window_get_position(w, &g.x, &g.y);
                                   g.maximized = (self.window_state() & GDK_WINDOW_STATE_MAXIMIZED) != 0;
                                   g.minimized = (self.window_state() & GDK_WINDOW_STATE_ICONIFIED) != 0;
                                   g.fullscreen = (self.window_state() & GDK_WINDOW_STATE_FULLSCREEN) != 0;
                                   g.visible = gtk_widget_get_visible(GTK_WIDGET(w));
                                   // The remembered place replaces the one GTK gave above.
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
    // GTK measures in logical pixels and the metrics are in device pixels: at scale 2, a window of
    // 800 by 600 gives 1600 by 1200.
    int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w));
    m.scale_factor = scale;
    int width = 0, height = 0;
    gtk_window_get_size(w, &width, &height);
    m.inner_width = width * scale;
    m.inner_height = height * scale;
    // Stands in for the outer size until the window is realized; before that there is no GdkWindow
    // to ask for the frame.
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
  // The capture copies the state, so the task does not depend on the caller's object.
  return on_main_status(shared_from_this(), [=](ShellWindow& self, GtkWindow* w) {
    if (flags & kDecorations) gtk_window_set_decorated(w, state.decorated);
    // GTK accepts only sizes above zero, so a state with a zero width or height leaves the size
    // alone.
    if ((flags & kSize) && state.width > 0 && state.height > 0)
      gtk_window_resize(w, static_cast<int>(state.width), static_cast<int>(state.height));
    if (flags & kPosition) gtk_window_move(w, state.x, state.y);
    // A flag says whether to touch a property, the state says which way: without the flag nothing
    // changes, with it a false value unmaximizes. Size and place are asked for first, so they
    // describe the normal window, not the maximized one.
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
    // Comes last, so a window that is shown here already has its other properties requested. The
    // mark is set even when the state says hidden.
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
