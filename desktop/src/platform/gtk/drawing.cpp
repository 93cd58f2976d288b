#include "platform/gtk/drawing.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace quorvel::platform::gtk {

bool gpu_render_node_usable(const std::filesystem::path& dri) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dri, error)) {
    if (!entry.path().filename().string().starts_with("renderD")) continue;
    const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
  }
  return false;  // no folder, no node, or none this user may open
}

Drawing choose_drawing(bool engine_switch_set, bool gpu) {
  return engine_switch_set || gpu ? Drawing::EngineDefault : Drawing::Direct;
}

Drawing drawing_for_this_machine() {
  static const Drawing drawing = [] {
    const bool engine_switch_set = std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE") != nullptr ||
                                   std::getenv("WEBKIT_FORCE_COMPOSITING_MODE") != nullptr;
    return choose_drawing(engine_switch_set, !engine_switch_set && gpu_render_node_usable("/dev/dri"));
  }();
  return drawing;
}

namespace {

// The OpenGL vendor library's own switch: the vendor files to read, instead of those installed.
constexpr const char* kGlVendorFiles = "__EGL_VENDOR_LIBRARY_FILENAMES";
// No vendor can be read from it.
constexpr const char* kNoGlVendor = "/dev/null";
bool gl_vendors_hidden = false;

}  // namespace

void prepare_toolkit(Drawing drawing) {
  if (drawing != Drawing::Direct) return;
  // The toolkit probes OpenGL when it opens the display, only to offer GL drawing that nothing
  // here uses without compositing.
  ::setenv("GDK_GL", "disable", /*overwrite=*/0);
  // Set now, while this is the only thread; taken away again once the web context is made.
  if (std::getenv(kGlVendorFiles) == nullptr && std::getenv("__EGL_VENDOR_LIBRARY_DIRS") == nullptr) {
    ::setenv(kGlVendorFiles, kNoGlVendor, /*overwrite=*/1);
    gl_vendors_hidden = true;
  }
}

void web_context_made() {
  if (!gl_vendors_hidden) return;
  // Removing a variable moves no other: threads that read the environment meanwhile read it whole.
  ::unsetenv(kGlVendorFiles);
  gl_vendors_hidden = false;
}

void apply_drawing(WebKitSettings* settings, Drawing drawing) {
  if (drawing == Drawing::Direct)
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace quorvel::platform::gtk
