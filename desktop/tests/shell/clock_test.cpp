#include "shell/clock.hpp"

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
  std::atomic<bool> awake{false};
  std::chrono::steady_clock::duration slept{};
  std::thread sleeper([&] {
    asleep = true;
    auto start = std::chrono::steady_clock::now();
    real_clock()->sleep_for(std::chrono::milliseconds(400));
    slept = std::chrono::steady_clock::now() - start;
    awake = true;
  });
  while (!asleep) std::this_thread::yield();
  // Each signal is sent once the one before it has been delivered (pending signals of one kind
  // merge into one), and only while the sleep is still going on.
  for (int i = 0; i < 3 && !awake; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (awake) break;
    pthread_kill(sleeper.native_handle(), SIGUSR1);
    while (signals_seen.load() <= i && !awake) std::this_thread::yield();
  }
  sleeper.join();
  sigaction(SIGUSR1, &previous, nullptr);

  EXPECT_GE(signals_seen.load(), 1);
  EXPECT_GE(slept, std::chrono::milliseconds(400));
}

}  // namespace
}  // namespace quorvel::shell
