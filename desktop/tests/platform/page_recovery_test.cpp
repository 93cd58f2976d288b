#include "platform/page_recovery.hpp"

#include <gtest/gtest.h>

namespace quorvel::platform {
namespace {

using std::chrono::seconds;

TEST(PageRecovery, ReloadsAFewTimesInAWhileThenLeavesTheWindowUntilTheWhileHasPassed) {
  PageRecovery recovery;
  const auto start = PageRecovery::Clock::time_point{} + seconds(1000);
  EXPECT_TRUE(recovery.reload_after_end(start));
  EXPECT_TRUE(recovery.reload_after_end(start + seconds(10)));
  EXPECT_TRUE(recovery.reload_after_end(start + seconds(20)));
  // A fourth end within the minute: the page keeps bringing its process down.
  EXPECT_FALSE(recovery.reload_after_end(start + seconds(30)));
  EXPECT_FALSE(recovery.reload_after_end(start + seconds(59)));
  // A minute after the first reload, one reload is free again; refusals take none.
  EXPECT_TRUE(recovery.reload_after_end(start + seconds(60)));
  EXPECT_FALSE(recovery.reload_after_end(start + seconds(61)));
  EXPECT_TRUE(recovery.reload_after_end(start + seconds(70)));
}

TEST(PageRecovery, EndsFarApartAreAlwaysReloaded) {
  PageRecovery recovery;
  auto at = PageRecovery::Clock::time_point{};
  for (int i = 0; i < 10; ++i, at += seconds(25)) EXPECT_TRUE(recovery.reload_after_end(at)) << i;
}

TEST(PageRecovery, GivesUpPastTheReloadsUntilTheUserStartsOver) {
  PageRecovery recovery;
  const auto start = PageRecovery::Clock::time_point{} + seconds(1000);
  for (int i = 0; i < PageRecovery::kMaxReloads; ++i) {
    EXPECT_TRUE(recovery.reload_after_end(start + seconds(i)));
    EXPECT_FALSE(recovery.gave_up()) << i;
  }
  EXPECT_FALSE(recovery.reload_after_end(start + seconds(5)));
  EXPECT_TRUE(recovery.gave_up());
  // The window's own page crashing as well keeps it given up.
  EXPECT_FALSE(recovery.reload_after_end(start + seconds(6)));
  EXPECT_TRUE(recovery.gave_up());
  // "Try again": every reload is there again, at once, without waiting for the minute to pass.
  recovery.start_over();
  EXPECT_FALSE(recovery.gave_up());
  for (int i = 0; i < PageRecovery::kMaxReloads; ++i)
    EXPECT_TRUE(recovery.reload_after_end(start + seconds(7 + i))) << i;
  EXPECT_FALSE(recovery.reload_after_end(start + seconds(10)));
  EXPECT_TRUE(recovery.gave_up());
}

TEST(PageRecovery, AReloadAfterTheMinuteEndsTheGivingUp) {
  PageRecovery recovery;
  const auto start = PageRecovery::Clock::time_point{} + seconds(1000);
  for (int i = 0; i <= PageRecovery::kMaxReloads; ++i) recovery.reload_after_end(start + seconds(i));
  ASSERT_TRUE(recovery.gave_up());
  EXPECT_TRUE(recovery.reload_after_end(start + seconds(60)));
  EXPECT_FALSE(recovery.gave_up());
}

}  // namespace
}  // namespace quorvel::platform
