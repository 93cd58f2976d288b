// The tray icon on an Ayatana AppIndicator: the icon (written to a temporary PNG, since the
// indicator takes a file or an icon name), its title as tooltip, and the menu's items.
#pragma once

#include <functional>
#include <memory>

#include "platform/platform.hpp"

namespace quorvel::platform::gtk {

// Built on the main thread. `on_item` receives the id of the chosen item on the main thread.
Result<std::shared_ptr<TrayIcon>> build_tray(const std::string& identifier, const TraySpec& spec,
                                             std::function<void(const MenuEvent&)> on_item);

}  // namespace quorvel::platform::gtk
