// The page's caret blinks as the desktop says (gtk-cursor-blink, gtk-cursor-blink-time), but the
// webview does not stop it after gtk-cursor-blink-timeout seconds without input, as GTK's own text
// fields do. Where the page is composited in software (no GPU), every blink costs a frame. This
// holds the caret still after that timeout and lets it blink again on the next key or click.
#pragma once

#include <gtk/gtk.h>

namespace quorvel::platform::gtk {

// `window` is the toplevel, `view` the webview inside it.
void hold_caret_when_idle(GtkWidget* window, GtkWidget* view);

}  // namespace quorvel::platform::gtk
