/*
 * Turns a close request into hiding. The close is prevented first; the app is then hidden directly
 * or, in full screen, by a detached thread that polls the window until it has left that state. The
 * page script and the log line do not wait for that thread.
 */
#include "shell/close_to_tray.hpp"

#include <string>
#include <utility>

#include "shell/log_line.hpp"
#include "shell/page_contract.hpp"
#include "shell/threads.hpp"

namespace quorvel::shell {

void hide_to_tray(platform::Window& window, const platform::WindowEvent& event,
                  std::shared_ptr<Clock> clock) {
  if (event.kind() != platform::WindowEventKind::CloseRequested) return;
  event.prevent_close();
  platform::App& app = window.app();

  auto fullscreen = window.is_fullscreen();
  // A failed query counts as not full screen, so the app is then hidden at once.
  if (fullscreen.ok() && fullscreen.value()) {
    (void)window.set_fullscreen(false);
    auto handle = app.get_window(window.label());
    if (handle) {
      spawn_detached([handle = std::move(handle), clock = std::move(clock)]() mutable {
        hide_after_fullscreen_exit(std::move(handle), std::move(clock));
      });
    } else {
      // The window went away under us: nothing to wait for.
      (void)app.hide();
    }
  } else {
    (void)app.hide();
  }

  auto main = app.get_window(kMainWindow);
  if (main) {
    if (auto webview = main->webview()) (void)webview->eval(std::string(kClosedToTrayScript));
  }
  log_line(kWindowHiddenLine);
}

void hide_after_fullscreen_exit(std::shared_ptr<platform::Window> window, std::shared_ptr<Clock> clock) {
  // The pauses add up to at most 20 * 100 + 700 = 2700 ms; after that the app is hidden even if
  // the window still reports full screen.
  for (int test = 0; test < kFullscreenTests; ++test) {
    auto fullscreen = window->is_fullscreen();
    if (!fullscreen.ok() || !fullscreen.value()) break;
    clock->sleep_for(kFullscreenTestPause);
  }
  clock->sleep_for(kHideDelay);
  (void)window->app().hide();
  window.reset();
}

}  // namespace quorvel::shell
