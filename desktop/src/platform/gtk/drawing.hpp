// How the web view puts pages on screen. The engine composites layers into frames, which pays off
// on a GPU. Without one (no DRM render node to open) the only OpenGL is a software rasteriser:
// compositing then costs CPU on every frame, a caret blink included, and setting it up costs start-up
// time. There the page is drawn straight into the window instead; WebGL canvases (the maps) still
// draw, read back into the page. The engine's own switches (WEBKIT_DISABLE_COMPOSITING_MODE,
// WEBKIT_FORCE_COMPOSITING_MODE) win over this choice.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

namespace quorvel::platform::gtk {

enum class Drawing {
  EngineDefault,  // composited as the engine decides
  Direct,         // no compositing, no toolkit OpenGL
};

// True when a render node under `dri` (normally /dev/dri) can be opened for drawing.
bool gpu_render_node_usable(const std::filesystem::path& dri);

// The choice from the machine's facts: whether the engine's switches are set, and a GPU's presence.
Drawing choose_drawing(bool engine_switch_set, bool gpu);

// This machine's choice, worked out once.
Drawing drawing_for_this_machine();

// Before the toolkit starts: with direct drawing it skips its OpenGL probe (unless GDK_GL is set),
// and this process finds no OpenGL vendor until the web context is made (unless the user named
// vendors): the engine sets up OpenGL in the process that makes a web context, loading the vendor
// library, the software rasteriser and the compiler it brings, a good share of the whole start, for
// nothing here, since the window is drawn from the web process's pages in shared memory.
void prepare_toolkit(Drawing drawing);

// Once the web context is made: the web processes it launches from then on find OpenGL as usual
// (WebGL draws there).
void web_context_made();

// On a new web view's settings.
void apply_drawing(WebKitSettings* settings, Drawing drawing);

}  // namespace quorvel::platform::gtk
