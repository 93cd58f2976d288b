#include "shell/clock.hpp"

#include <cerrno>
#include <ctime>

namespace quorvel::shell {

namespace {

class RealClock final : public Clock {
 public:
  void sleep_for(std::chrono::milliseconds duration) override {
    // Sleeping to an absolute deadline makes an interrupted sleep resume for the time left only.
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    auto total_ns = static_cast<long long>(deadline.tv_nsec) + std::chrono::nanoseconds(duration).count();
    deadline.tv_sec += static_cast<time_t>(total_ns / 1'000'000'000);
    deadline.tv_nsec = static_cast<long>(total_ns % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
  }
};

}  // namespace

std::shared_ptr<Clock> real_clock() {
  static const auto clock = std::make_shared<RealClock>();
  return clock;
}

}  // namespace quorvel::shell
