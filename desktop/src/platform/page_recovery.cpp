/*
 * Decides on each reload from the times of those already granted, oldest first.
 */
#include "platform/page_recovery.hpp"

namespace quorvel::platform {

bool PageRecovery::reload_after_end(Clock::time_point now) {
  while (!reloads_.empty() && now - reloads_.front() >= kWindow) reloads_.pop_front();
  // After reloads at 0, 10 and 20 s, an end at 59 s is refused, but at 60 s the first has expired
  // and a reload is granted.
  gave_up_ = static_cast<int>(reloads_.size()) >= kMaxReloads;
  if (gave_up_) return false;
  reloads_.push_back(now);
  return true;
}

void PageRecovery::start_over() {
  reloads_.clear();
  gave_up_ = false;
}

}  // namespace quorvel::platform
