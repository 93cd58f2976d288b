// The GTK 3 + WebKitGTK backend of the platform.
#pragma once

#include <memory>

#include "platform/platform.hpp"

namespace quorvel::platform::gtk {

std::unique_ptr<Builder> builder();

}  // namespace quorvel::platform::gtk
