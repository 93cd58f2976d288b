#include "platform/caret_blink.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quorvel::platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const auto kStart = CaretBlink::Clock::time_point{} + seconds(1000);
const CaretBlinkDesktop kBlinking{true, milliseconds(1200), seconds(10)};

TEST(CaretBlink, BlinksUntilTheTimeoutThenStaysStillUntilTheUserActs) {
  CaretBlink caret(kBlinking, kStart);
  EXPECT_TRUE(caret.blinks(kStart));
  EXPECT_TRUE(caret.blinks(kStart + seconds(9)));
  EXPECT_EQ(caret.stops_at(), kStart + seconds(10));
  EXPECT_FALSE(caret.blinks(kStart + seconds(10)));
  EXPECT_FALSE(caret.blinks(kStart + seconds(60)));

  // A key press a minute later: ten more seconds of blinking from then.
  caret.user_acted(kStart + seconds(60));
  EXPECT_TRUE(caret.blinks(kStart + seconds(60)));
  EXPECT_TRUE(caret.blinks(kStart + seconds(69) + milliseconds(999)));
  EXPECT_EQ(caret.stops_at(), kStart + seconds(70));
  EXPECT_FALSE(caret.blinks(kStart + seconds(70)));
}

TEST(CaretBlink, EachActionPushesTheEndBackAndAnEarlierOneNeverBringsItForward) {
  CaretBlink caret(kBlinking, kStart);
  caret.user_acted(kStart + seconds(8));
  EXPECT_TRUE(caret.blinks(kStart + seconds(15)));
  EXPECT_EQ(caret.stops_at(), kStart + seconds(18));
  // An action stamped before the last one (events that come late) keeps the later end.
  caret.user_acted(kStart + seconds(2));
  EXPECT_EQ(caret.stops_at(), kStart + seconds(18));
}

TEST(CaretBlink, NeverBlinksWhenTheDesktopSaysNot) {
  struct Case {
    const char* name;
    CaretBlinkDesktop desktop;
  };
  const Case cases[] = {
      {"blinking off", {false, milliseconds(1200), seconds(10)}},
      {"timeout of zero", {true, milliseconds(1200), seconds(0)}},
      {"negative timeout", {true, milliseconds(1200), seconds(-5)}},
  };
  for (const auto& c : cases) {
    CaretBlink caret(c.desktop, kStart);
    EXPECT_FALSE(caret.blinks(kStart)) << c.name;
    caret.user_acted(kStart + seconds(1));
    EXPECT_FALSE(caret.blinks(kStart + seconds(1))) << c.name;
    EXPECT_EQ(caret.stops_at(), std::nullopt) << c.name;
  }
}

TEST(CaretBlink, AVeryLongTimeoutKeepsBlinking) {
  // The desktop's largest timeout (about 68 years) must not wrap around.
  CaretBlink caret({true, milliseconds(1200), seconds(2147483647)}, kStart);
  EXPECT_TRUE(caret.blinks(kStart + seconds(86400) * 365 * 10));
}

// The steps' timing against the engine's toggles: it toggles the caret each half blink time, from
// the change of its blink time on at the first frame, and its timer keeps the half blink time it was
// started with.
TEST(CaretStopSteps, EachStepComesBetweenTheTogglesItMustFollowAndPrecede) {
  const milliseconds short_half = kCaretShortBlinkTime / 2;
  for (const milliseconds desktop_time :
       {milliseconds(100), milliseconds(1200), milliseconds(2000), milliseconds(5000), milliseconds(0)}) {
    SCOPED_TRACE(std::to_string(desktop_time.count()) + " ms blink time");
    const auto steps = caret_stop_steps(desktop_time);
    ASSERT_EQ(steps.size(), 5u);
    std::vector<milliseconds> at;  // since the first step
    milliseconds sum{0};
    for (const auto& step : steps) at.push_back(sum += step.after);

    EXPECT_EQ(at[0], milliseconds(0));
    EXPECT_FALSE(steps[0].settings.blink);
    // Step 2 once the desktop's pending toggle has come, and the caret has not moved for longer than
    // the short half blink time (so the first frame toggles it).
    EXPECT_GT(at[1], desktop_time / 2);
    EXPECT_GT(at[1], short_half);
    EXPECT_EQ(steps[1].settings, (CaretSettings{true, kCaretShortBlinkTime}));
    // Step 3 after that frame and before the toggle its timer brings.
    EXPECT_GT(at[2], at[1]);
    EXPECT_LT(at[2], at[1] + short_half);
    EXPECT_FALSE(steps[2].settings.blink);
    // Step 4 after that toggle, with a frame to toggle the caret drawn.
    EXPECT_GT(at[3], at[1] + short_half);
    EXPECT_EQ(steps[3].settings, (CaretSettings{true, kCaretShortBlinkTime, true}));
    // Step 5 before the toggle that frame's timer brings; blinking stays on, so nothing loops.
    EXPECT_GT(at[4], at[3]);
    EXPECT_LT(at[4], at[3] + short_half);
    EXPECT_EQ(steps[4].settings, (CaretSettings{true, kCaretStillBlinkTime}));
    EXPECT_GT(kCaretStillBlinkTime, std::chrono::hours(24));
    // Each margin leaves a busy machine a quarter of the short half blink time at least.
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(steps[i].after, short_half / 4) << i;
  }
}

TEST(CaretStopSteps, TheStillBlinkTimeKeepsTheToolkitsOwnFieldsFromWrappingAround) {
  // Its text fields wait three times the blink time, over three, in a signed int.
  EXPECT_LE(kCaretStillBlinkTime.count() * 3, std::numeric_limits<int>::max());
}

class FakeHost : public CaretBlinkHost {
 public:
  CaretBlink::Clock::time_point now() override { return clock; }
  CaretBlinkDesktop desktop() override { return desktop_settings; }
  void apply(const CaretSettings& settings) override { applied.push_back(settings); }
  void restore() override { ++restores; }
  void wake_in(milliseconds delay) override { wakes.push_back(delay); }

  // Moves the clock on to the last wake-up asked for and delivers it.
  void wake(CaretBlinkTimeout& timeout) {
    ASSERT_FALSE(wakes.empty());
    clock += wakes.back();
    timeout.woke();
  }

  CaretBlink::Clock::time_point clock = kStart;
  CaretBlinkDesktop desktop_settings = kBlinking;
  std::vector<CaretSettings> applied;
  std::vector<milliseconds> wakes;
  int restores = 0;
};

TEST(CaretBlinkTimeout, WaitsOutTheTimeoutThenTakesTheStepsInTurn) {
  FakeHost host;
  CaretBlinkTimeout timeout(host);
  ASSERT_EQ(host.wakes, std::vector<milliseconds>{seconds(10)});
  EXPECT_TRUE(host.applied.empty());

  host.wake(timeout);
  const auto steps = caret_stop_steps(kBlinking.blink_time);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    ASSERT_EQ(host.applied.size(), i);
    EXPECT_EQ(host.wakes.back(), steps[i].after) << i;
    host.wake(timeout);
  }
  ASSERT_EQ(host.applied.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(host.applied[i], steps[i].settings) << i;
  // Stopped: nothing more to wake for, and nothing given back until the user acts.
  EXPECT_EQ(host.wakes.size(), steps.size());
  EXPECT_FALSE(timeout.desktop_settings());
  EXPECT_EQ(host.restores, 0);
}

TEST(CaretBlinkTimeout, TypingMovesTheEndOnWithoutNewTimers) {
  FakeHost host;
  CaretBlinkTimeout timeout(host);
  for (int i = 1; i <= 50; ++i) {
    host.clock = kStart + milliseconds(100 * i);
    timeout.user_acted();
  }
  EXPECT_EQ(host.wakes.size(), 1u);
  // The wake-up at the first end finds the caret still blinking and waits for the rest.
  host.clock = kStart + seconds(10);
  timeout.woke();
  EXPECT_TRUE(host.applied.empty());
  ASSERT_EQ(host.wakes.size(), 2u);
  EXPECT_EQ(host.wakes.back(), seconds(5));
  host.wake(timeout);
  EXPECT_EQ(host.applied.size(), 1u);
}

TEST(CaretBlinkTimeout, TheUserActingGivesTheDesktopItsSettingsBackAndStartsOver) {
  for (const std::size_t steps_taken : {1u, 3u, 5u}) {
    SCOPED_TRACE(std::to_string(steps_taken) + " steps taken");
    FakeHost host;
    CaretBlinkTimeout timeout(host);
    for (std::size_t i = 0; i < steps_taken; ++i) host.wake(timeout);
    ASSERT_EQ(host.applied.size(), steps_taken);

    host.clock += seconds(30);
    timeout.user_acted();
    EXPECT_EQ(host.restores, 1);
    EXPECT_TRUE(timeout.desktop_settings());
    EXPECT_EQ(host.wakes.back(), seconds(10));
    // The step that was due comes to nothing; a later key press gives nothing back twice.
    timeout.user_acted();
    EXPECT_EQ(host.restores, 1);
    host.clock += seconds(10);
    timeout.woke();
    EXPECT_EQ(host.applied.size(), steps_taken + 1);
    EXPECT_EQ(host.applied.back(), caret_stop_steps(kBlinking.blink_time)[0].settings);
  }
}

TEST(CaretBlinkTimeout, LeavesTheCaretAloneWhereTheDesktopHasBlinkingOff) {
  FakeHost host;
  host.desktop_settings.blink = false;
  CaretBlinkTimeout timeout(host);
  EXPECT_TRUE(host.wakes.empty());
  timeout.user_acted();
  EXPECT_TRUE(host.wakes.empty());

  // Switched on meanwhile: the next action starts the wait.
  host.desktop_settings.blink = true;
  timeout.user_acted();
  EXPECT_EQ(host.wakes, std::vector<milliseconds>{seconds(10)});

  // Switched off again before the timeout: the wake-up changes nothing.
  host.desktop_settings.blink = false;
  host.wake(timeout);
  EXPECT_TRUE(host.applied.empty());
  EXPECT_EQ(host.restores, 0);
}

TEST(CaretBlinkTimeout, GivesTheSettingsBackWhenItGoesOnlyIfItChangedThem) {
  FakeHost host;
  { CaretBlinkTimeout timeout(host); }
  EXPECT_EQ(host.restores, 0);
  {
    CaretBlinkTimeout timeout(host);
    host.wake(timeout);
  }
  EXPECT_EQ(host.restores, 1);
}

}  // namespace
}  // namespace quorvel::platform
