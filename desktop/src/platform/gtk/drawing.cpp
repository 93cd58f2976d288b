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

void prepare_toolkit(Drawing drawing) {
  // The toolkit probes OpenGL when it opens the display, only to offer GL drawing that nothing
  // here uses without compositing.
  if (drawing == Drawing::Direct) ::setenv("GDK_GL", "disable", /*overwrite=*/0);
}

void apply_drawing(WebKitSettings* settings, Drawing drawing) {
  if (drawing == Drawing::Direct)
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace quorvel::platform::gtk
