/*
 * Builds the tray menu and icon, then starts the detached page poll thread. Menu events come back
 * to on_tray_menu, which turns an item's id into showing the main window or exiting. The reopen
 * and second-launch handlers use show_main_window too.
 */
#include "shell/tray.hpp"

#include <utility>

#include "shell/page.hpp"
#include "shell/stop.hpp"
#include "shell/threads.hpp"

namespace quorvel::shell {

namespace {
// These ids tie the menu items to on_tray_menu; an event with any other id does nothing there.
constexpr const char* kOpenId = "open";
constexpr const char* kQuitId = "quit";
}  // namespace

platform::Status setup_tray(platform::App& app, std::shared_ptr<Clock> clock) {
  platform::Menu menu{{
      platform::MenuItem{.id = kOpenId, .text = "Open Quorvel", .enabled = true, .accelerator = std::nullopt},
      platform::MenuItem{.id = kQuitId, .text = "Quit", .enabled = true, .accelerator = std::nullopt},
  }};
  auto icon = app.default_window_icon();
  if (!icon) stop("the configuration has no default window icon");
  auto tray = app.build_tray(platform::TraySpec{.icon = std::move(*icon),
                                                .tooltip = "Quorvel",
                                                .menu = std::move(menu),
                                                .on_menu_event = on_tray_menu});
  if (!tray.ok()) return platform::Status::failure(tray.error());
  // The platform keeps the icon until the program ends; the shell never looks it up again.
  tray.value().reset();

  // Started last, so a failed tray build leaves no poll thread behind. The thread takes
  // app.handle() rather than the reference because page_poll_loop never returns.
  spawn_detached([app = app.handle(), clock = std::move(clock)] { page_poll_loop(app, clock); });
  return platform::Status::success();
}

void on_tray_menu(platform::App& app, const platform::MenuEvent& event) {
  if (event.id == kOpenId) {
    show_main_window(app);
  } else if (event.id == kQuitId) {
    app.exit(0);
  }
}

void show_main_window(platform::App& app) {
  (void)app.show();
  auto window = app.get_window(kMainWindow);
  // Without a main window only the application-wide show above is attempted.
  if (!window) return;
  (void)window->unminimize();
  (void)window->show();
  (void)window->set_focus();
}

}  // namespace quorvel::shell
