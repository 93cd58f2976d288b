// Sleeping, behind an interface so that tests can drive the shell's timing rules with a manual
// clock instead of waiting. The product uses the real clock with its real periods.
#pragma once

#include <chrono>
#include <memory>

namespace quorvel::shell {

class Clock {
 public:
  virtual ~Clock() = default;
  // Sleeps for the whole duration: a sleep that a signal interrupts goes on for the time left.
  virtual void sleep_for(std::chrono::milliseconds duration) = 0;
};

// The monotonic system clock.
std::shared_ptr<Clock> real_clock();

}  // namespace quorvel::shell
