// A clock that only moves when the test advances it. Sleepers block until their deadline is
// reached; every sleep is logged with the real time it began.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "shell/clock.hpp"

namespace quorvel::shell::testing {

class ManualClock final : public Clock {
 public:
  using ms = std::chrono::milliseconds;
  struct Sleep {
    ms duration;
    ms from;  // the clock's time when the sleep began
    std::chrono::steady_clock::time_point began;
  };

  void sleep_for(ms duration) override {
    std::unique_lock lock(mutex_);
    const ms wake_at = now_ + duration;
    sleeps_.push_back({duration, now_, std::chrono::steady_clock::now()});
    deadlines_.push_back(wake_at);
    changed_.notify_all();
    changed_.wait(lock, [&] { return now_ >= wake_at; });
    std::erase(deadlines_, wake_at);
    changed_.notify_all();
  }

  void advance(ms by) {
    {
      std::lock_guard lock(mutex_);
      now_ += by;
    }
    changed_.notify_all();
  }

  // Waits until `count` sleeps have begun in all.
  bool wait_for_sleeps(std::size_t count, std::chrono::seconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return sleeps_.size() >= count; });
  }

  // Advances to the earliest deadline of a sleeper, once the `count`-th sleep has begun.
  bool advance_to_wake(std::size_t count) {
    if (!wait_for_sleeps(count)) return false;
    std::lock_guard lock(mutex_);
    if (deadlines_.empty()) return false;
    ms earliest = deadlines_.front();
    for (ms deadline : deadlines_) earliest = std::min(earliest, deadline);
    now_ = std::max(now_, earliest);
    changed_.notify_all();
    return true;
  }

  ms now() const {
    std::lock_guard lock(mutex_);
    return now_;
  }
  std::vector<Sleep> sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
  }
  std::vector<ms> durations() const {
    std::vector<ms> all;
    for (auto& sleep : sleeps()) all.push_back(sleep.duration);
    return all;
  }
  std::size_t sleepers() const {
    std::lock_guard lock(mutex_);
    return deadlines_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  ms now_{0};
  std::vector<Sleep> sleeps_;
  std::vector<ms> deadlines_;
};

}  // namespace quorvel::shell::testing
