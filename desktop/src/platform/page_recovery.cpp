#include "platform/page_recovery.hpp"

namespace quorvel::platform {

bool PageRecovery::reload_after_end(Clock::time_point now) {
  while (!reloads_.empty() && now - reloads_.front() >= kWindow) reloads_.pop_front();
  if (static_cast<int>(reloads_.size()) >= kMaxReloads) return false;
  reloads_.push_back(now);
  return true;
}

}  // namespace quorvel::platform
