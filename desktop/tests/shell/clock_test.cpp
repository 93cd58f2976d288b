#include "lib/clock.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace quorvel::shell {
namespace {

std::atomic<int> signals_seen{0};
void count_signal(int) { signals_seen.fetch_add(1); }

// A sleep that signals interrupt goes on for the time left: the whole sleep takes at least its
// duration.
TEST(RealClock, AnInterruptedSleepGoesOnForTheTimeLeft) {
  struct sigaction action {};
  action.sa_handler = count_signal;  // no SA_RESTART: the sleep returns early with EINTR
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

  std::atomic<bool> asleep{false};
  std::chrono::steady_clock::duration slept{};
  std::thread sleeper([&] {
    asleep = true;
    auto start = std::chrono::steady_clock::now();
    real_clock()->sleep_for(std::chrono::milliseconds(400));
    slept = std::chrono::steady_clock::now() - start;
  });
  while (!asleep) std::this_thread::yield();
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(sleeper.native_handle(), SIGUSR1);
  }
  sleeper.join();
  sigaction(SIGUSR1, &previous, nullptr);

  EXPECT_EQ(signals_seen.load(), 3);
  EXPECT_GE(slept, std::chrono::milliseconds(400));
}

}  // namespace
}  // namespace quorvel::shell
