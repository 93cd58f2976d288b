// The start-up marks (platform/startup_trace.hpp) that only the toolkit and the engine can see:
// the display opening, the web process's launch, the page's load, the window's mapping and
// first drawing. Each function connects its marks only while tracing, and does nothing otherwise.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace quorvel::platform::gtk {

// Before the toolkit starts: marks the moment its default display is opened, so that the trace
// tells the display apart from what the toolkit does after it (its accessibility bridge).
void mark_display_opening();

// Marks each moment the engine is about to launch a web process for `context`.
void mark_web_processes(WebKitWebContext* context);

// Marks the load of the page in the window's web view, and the window's first mapping and drawing.
void mark_window(GtkWindow* window);

}  // namespace quorvel::platform::gtk
