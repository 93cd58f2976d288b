// What the window does when the engine's page process ends under it (a crash, or the engine
// stopping it for its memory): the app's start page is loaded again, so the window never stays
// blank. A page that keeps bringing its process down is not reloaded for ever: past a few ends
// in a short while the window is left as it is, and the reason is logged.
#pragma once

#include <chrono>
#include <deque>

namespace quorvel::platform {

class PageRecovery {
 public:
  using Clock = std::chrono::steady_clock;
  // At most kMaxReloads reloads in any kWindow.
  static constexpr int kMaxReloads = 3;
  static constexpr std::chrono::seconds kWindow{60};

  // Whether the page whose process ended at `now` is loaded again.
  bool reload_after_end(Clock::time_point now);

 private:
  std::deque<Clock::time_point> reloads_;
};

}  // namespace quorvel::platform
