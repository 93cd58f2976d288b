// The floor of the start-up benchmark: the least a WebKitGTK program does to show a page. One
// window with one web view, drawing as the program would on this machine, loading the address it
// is given; it leaves the same start-up marks as the program (QUORVEL_STARTUP_TRACE), so that the
// benchmark can set the two timelines side by side. Nothing else: no tray, no plugins, no
// single-instance socket, no window state, no embedded assets.
//   quorvel_bench_floor ADDRESS
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

#include "platform/gtk/drawing.hpp"
#include "platform/gtk/startup_marks.hpp"
#include "platform/startup_trace.hpp"

namespace gtk = quorvel::platform::gtk;
using quorvel::platform::trace_startup;

int main(int argc, char** argv) {
  trace_startup("main entered");
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ADDRESS\n", argv[0]);
    return 2;
  }
  const gtk::Drawing drawing = gtk::drawing_for_this_machine();
  gtk::prepare_toolkit(drawing);
  gtk::mark_display_opening();
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  trace_startup("toolkit ready");

  gtk::mark_web_processes(webkit_web_context_get_default());
  gtk::web_context_made();
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1200, 820);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  WebKitSettings* settings = webkit_settings_new();
  gtk::apply_drawing(settings, drawing);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_settings(settings));
  g_object_unref(settings);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  trace_startup("window created");
  gtk::mark_window(GTK_WINDOW(window));
  webkit_web_view_load_uri(view, argv[1]);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
