// The tray icon with its two-item menu, built by the setup hook, and bringing the program back.
#pragma once

#include <memory>

#include "platform/platform.hpp"
#include "shell/clock.hpp"

namespace quorvel::shell {

// The setup hook: builds the tray icon and its menu, then starts the page poll thread. Returns the
// first error of the menu and tray steps; stops the program when there is no default window icon
// or the poll thread cannot be started.
platform::Status setup_tray(platform::App& app, std::shared_ptr<Clock> clock = real_clock());

// The tray menu's handler: "open" shows the program, "quit" ends it with exit code 0.
void on_tray_menu(platform::App& app, const platform::MenuEvent& event);

// Shows the application, then unminimizes, shows and focuses the window "main". Drops every error.
void show_main_window(platform::App& app);

}  // namespace quorvel::shell
