// What the window does when the engine's page process ends under it (a crash, or the engine
// stopping it for its memory): the app's start page is loaded again, so the window never stays
// blank. A page that keeps bringing its process down is not reloaded for ever: past a few ends
// in a short while recovery gives up, and the window shows a page of its own that says the
// window stopped working and offers to try again or quit (stopped_page.hpp).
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

  // Whether the page whose process ended at `now` is loaded again; when not, recovery has given
  // up until start_over.
  bool reload_after_end(Clock::time_point now);
  // Whether the last end was not reloaded.
  bool gave_up() const { return gave_up_; }
  // The user asked for the app again: the ends before count no more, so it gets every reload.
  void start_over();

 private:
  std::deque<Clock::time_point> reloads_;
  bool gave_up_ = false;
};

}  // namespace quorvel::platform
