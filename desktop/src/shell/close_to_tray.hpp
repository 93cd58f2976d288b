// Closing the window hides the program instead of ending it, leaving full screen first.
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "platform/platform.hpp"
#include "shell/clock.hpp"

namespace quorvel::shell {

inline constexpr int kFullscreenTests = 20;
inline constexpr std::chrono::milliseconds kFullscreenTestPause{100};
inline constexpr std::chrono::milliseconds kHideDelay{700};
// Written to standard error at each close, for whoever started the program from a terminal
// (scripts/run tells its user how to bring the window back when it reads it).
inline constexpr std::string_view kWindowHiddenLine =
    "quorvel: the window is hidden; the program keeps running";

// The window-event listener: on a close request, prevents the close and hides the application
// (at once, or through a waiter thread when the window is in full screen), then tells the page
// and writes kWindowHiddenLine. Every other event is ignored.
void hide_to_tray(platform::Window& window, const platform::WindowEvent& event,
                  std::shared_ptr<Clock> clock = real_clock());

// The waiter thread's body: waits until the window has left full screen (at most 20 tests,
// 100 ms apart), 700 ms more, then hides the application.
void hide_after_fullscreen_exit(std::shared_ptr<platform::Window> window, std::shared_ptr<Clock> clock);

}  // namespace quorvel::shell
