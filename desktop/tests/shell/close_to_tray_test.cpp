/*
 * Checks what follows a close request on the main window: the close is prevented, the application
 * is hidden and the page is told by a script, with a longer path when the window is in full
 * screen. There the hide comes from a waiter that alternates full-screen tests and sleeps, and a
 * ManualClock lets the tests move time by hand and compare exact totals. The harness records the
 * requests that reach the platform, and tests note the record count before acting to keep start-up
 * requests out of the comparison. Calls posted to the main thread run in order, so a later reopen
 * shows that an earlier listener call is over.
 */
#include "shell/close_to_tray.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/page_contract.hpp"
#include "support.hpp"

namespace quorvel::shell::testing {
namespace {

using std::chrono::milliseconds;
using Fullscreen = Harness::Fullscreen;

// Returns a position in the whole list, not one relative to from. A request that is not found
// gives records.size(), so check the result before using it as an index.
std::size_t index_of(const std::vector<Record>& records, Request request, std::size_t from = 0) {
  for (std::size_t i = from; i < records.size(); ++i) {
    if (records[i].request == request) return i;
  }
  return records.size();
}

// Compares the script text as well, so an Eval of some other script does not count.
bool is_closed_to_tray_script(const Record& record) {
  return record.request == Request::Eval && record.text == kClosedToTrayScript;
}

// Out of full screen, or when the full-screen test fails: prevented, hidden at once, then the page
// is told.
TEST(CloseToTray, OutOfFullScreenPreventsTheCloseHidesAtOnceThenTellsThePage) {
  for (bool test_fails : {false, true}) {
    SCOPED_TRACE(test_fails ? "the full-screen test fails" : "not in full screen");
    Harness harness;
    RunningShell shell(harness);
    ASSERT_TRUE(shell.running());
    harness.fail_fullscreen_test(test_fails);
    auto before = harness.records().size();

    harness.request_close();
    // The script is the last of the four requests, so once it is recorded the snapshot below holds
    // the full sequence.
    ASSERT_TRUE(harness.wait_for(Request::Eval));
    auto records = harness.records();
    EXPECT_EQ(requests(records, before), (std::vector<Request>{Request::ClosePrevented, Request::IsFullscreen,
                                                               Request::AppHide, Request::Eval}));
    // The record at before + 1 is the full-screen test. This proves the failure really took place
    // in the second pass, which otherwise looks the same as the first.
    EXPECT_EQ(records[before + 1].ok, !test_fails);
    EXPECT_TRUE(is_closed_to_tray_script(records.back()));
    EXPECT_EQ(records.back().window, "main");
    EXPECT_TRUE(harness.records(Request::WindowDestroyed).empty());
    EXPECT_TRUE(harness.records(Request::SetFullscreen).empty());
  }
}

// Drives the waiter through its sleeps until it hides the application, and returns the clock's
// time at the hide.
milliseconds drive_until_hidden(Harness& harness, ManualClock& clock, std::size_t poll_sleeps = 1) {
  // The page poll thread sleeps too (its first 30 s); it is left asleep.
  for (std::size_t sleeps = poll_sleeps + 1; harness.records(Request::AppHide).empty(); ++sleeps) {
    // Waits until the waiter is asleep again before touching the clock, since time moved too early
    // would not count towards its next sleep. On failure the loop ends, and the caller's check for
    // one hide reports it.
    if (!clock.wait_for_sleeps(sleeps)) break;
    auto last = clock.sleeps().back();
    // Moves to the exact end of the newest sleep. One of 100 ms begun at 100 with the clock at 100
    // needs an advance of 100, to 200.
    clock.advance(last.from + last.duration - clock.now());
    // Only the 700 ms pause is followed by the hide, so only then is real time spent waiting for
    // it. After a 100 ms pause this is just a glance, and the loop goes on to the next sleep.
    harness.wait_for(Request::AppHide, 1, milliseconds(last.duration == milliseconds(700) ? 5000 : 0));
  }
  return clock.now();
}

TEST(CloseToTray, InFullScreenLeavesItTellsThePageAtOnceAndHides700msAfterItIsOut) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  // Fixes the order of the recorded sleeps: the poll's is first, and those of the waiter start at
  // index 1.
  ASSERT_TRUE(shell.clock->wait_for_sleeps(1));  // the page poll's first sleep
  // The listener's test, then two more tests in full screen before the window is out.
  harness.answer_fullscreen({Fullscreen::Yes, Fullscreen::Yes, Fullscreen::Yes});
  auto before = harness.records().size();

  harness.request_close();
  ASSERT_TRUE(harness.wait_for(Request::Eval));
  {
    auto records = harness.records();
    auto leave = index_of(records, Request::SetFullscreen, before);
    ASSERT_LT(leave, records.size());
    EXPECT_EQ(records[leave].value, 0) << "asked to leave full screen";
    auto script = std::find_if(records.begin() + before, records.end(), is_closed_to_tray_script);
    ASSERT_NE(script, records.end());
    // The request to leave full screen must come before the page is told.
    EXPECT_GT(script - records.begin(), static_cast<long>(leave));
    // Nobody has advanced the clock yet, so the waiter cannot have got as far as its hide.
    EXPECT_TRUE(harness.records(Request::AppHide).empty()) << "the listener itself does not hide";
  }

  auto hidden_at = drive_until_hidden(harness, *shell.clock);
  ASSERT_EQ(harness.records(Request::AppHide).size(), 1u);
  // Waiter: test (in), 100 ms, test (in), 100 ms, test (out), 700 ms, hide.
  auto sleeps = shell.clock->durations();
  // Skips the page poll's sleep at index 0.
  EXPECT_EQ(std::vector<milliseconds>(sleeps.begin() + 1, sleeps.end()),
            (std::vector<milliseconds>{milliseconds(100), milliseconds(100), milliseconds(700)}));
  EXPECT_EQ(hidden_at, milliseconds(900));
  auto tests = harness.records(Request::IsFullscreen);
  // One test by the listener and three by the waiter. The three prepared answers are used up by
  // then, and the fourth test finds the window out of full screen.
  ASSERT_EQ(tests.size(), 4u);
  EXPECT_EQ(tests.back().value, 0);
  expect_on_loop_thread(harness);
}

TEST(CloseToTray, AWindowThatStaysInFullScreenIsHiddenAfter20TestsAnd700ms) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  ASSERT_TRUE(shell.clock->wait_for_sleeps(1));
  // Far more answers than the 21 tests need, so the waiter stops at its own limit and not because
  // the answers ran out.
  harness.answer_fullscreen_for(1000);

  harness.request_close();
  auto hidden_at = drive_until_hidden(harness, *shell.clock);
  ASSERT_EQ(harness.records(Request::AppHide).size(), 1u);
  EXPECT_EQ(harness.records(Request::IsFullscreen).size(), 1u + 20u);
  // A 100 ms sleep follows each of the 20 tests, the last one included, which gives 2000 + 700 =
  // 2700 ms. That is well short of the page poll's 30 s, so its thread stays asleep.
  EXPECT_EQ(hidden_at, milliseconds(20 * 100 + 700));
  auto sleeps = shell.clock->durations();
  EXPECT_EQ(sleeps.back(), milliseconds(700));
}

TEST(CloseToTray, AFailingTestInTheWaiterEndsItsTestsEarly) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  ASSERT_TRUE(shell.clock->wait_for_sleeps(1));
  // The first answer goes to the listener, the next two to the waiter. The fourth is never asked
  // for, because the failed test ends the testing.
  harness.answer_fullscreen({Fullscreen::Yes, Fullscreen::Yes, Fullscreen::Fails, Fullscreen::Yes});
  harness.fail_set_fullscreen();  // dropped: the waiter runs all the same

  harness.request_close();
  auto hidden_at = drive_until_hidden(harness, *shell.clock);
  ASSERT_EQ(harness.records(Request::AppHide).size(), 1u);
  EXPECT_EQ(harness.records(Request::IsFullscreen).size(), 3u);
  // One 100 ms sleep between the waiter's two tests, then the usual 700 ms pause.
  EXPECT_EQ(hidden_at, milliseconds(100 + 700));
}

TEST(CloseToTray, WithoutTheMainWindowNoScriptButStillHidden) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  // Holding the pointer keeps the window object alive after it is removed from the app, so the
  // listener can still be called with it.
  auto window = harness.app()->get_window("main");
  harness.remove_window("main");
  auto before = harness.records().size();

  bool prevented = false;
  harness.app()->run_on_main_thread([&, window] {
    // Called directly with a callback of its own, so the prevention shows up in the local flag and
    // not as a ClosePrevented record.
    hide_to_tray(*window,
                 platform::WindowEvent(platform::WindowEventKind::CloseRequested, [&] { prevented = true; }),
                 shell.clock);
  });
  ASSERT_TRUE(harness.wait_for(Request::AppHide));
  harness.reopen();  // marks the end of the listener's requests
  ASSERT_TRUE(harness.wait_for(Request::AppShow));
  EXPECT_TRUE(prevented);
  // No Eval stands between the hide and the show, so no script was sent.
  EXPECT_EQ(requests(harness.records(), before),
            (std::vector<Request>{Request::IsFullscreen, Request::AppHide, Request::AppShow}));
}

TEST(CloseToTray, OtherWindowEventsAreIgnoredAndTheWindowSurvivesEveryClose) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  auto window = harness.app()->get_window("main");
  auto before = harness.records().size();

  using Kind = platform::WindowEventKind;
  for (Kind kind :
       {Kind::Destroyed, Kind::Focused, Kind::Unfocused, Kind::Moved, Kind::Resized, Kind::Other}) {
    bool prevented = false;
    // Counted anew in each pass, because earlier reopens have already left Focus records.
    auto focused = harness.records(Request::Focus).size();
    harness.app()->run_on_main_thread([&, window, kind] {
      hide_to_tray(*window, platform::WindowEvent(kind, [&] { prevented = true; }), shell.clock);
    });
    harness.reopen();
    // The reopen was posted after the listener call, so its Focus means the call has returned.
    // Only then may the flag be read and go out of scope, as the callback refers to it.
    ASSERT_TRUE(harness.wait_for(Request::Focus, focused + 1));
    EXPECT_FALSE(prevented);
  }
  for (auto request : requests(harness.records(), before)) {
    // Not even the full-screen test is made for these events, so they are turned away before any
    // platform request.
    EXPECT_NE(request, Request::AppHide);
    EXPECT_NE(request, Request::IsFullscreen);
  }

  for (int close = 0; close < 3; ++close) harness.request_close();
  ASSERT_TRUE(harness.wait_for(Request::ClosePrevented, 3));
  EXPECT_EQ(harness.app()->get_window("main"), window) << "the same window, never destroyed";
  EXPECT_TRUE(harness.records(Request::WindowDestroyed).empty());
}

// Each close request, with or without the main window, leaves one line on standard error for a
// terminal that started the program; other events leave none.
TEST(CloseToTray, EachCloseWritesOneLineOnStandardErrorOtherEventsNone) {
  using Kind = platform::WindowEventKind;
  struct Case {
    const char* name;
    Kind kind;
    bool main_window;
    std::string said;
  };
  const std::string line = std::string(kWindowHiddenLine) + "\n";
  for (const auto& c : {Case{"a close", Kind::CloseRequested, true, line},
                        Case{"a close without the main window", Kind::CloseRequested, false, line},
                        Case{"a focus", Kind::Focused, true, ""}}) {
    SCOPED_TRACE(c.name);
    Harness harness;
    RunningShell shell(harness);
    ASSERT_TRUE(shell.running());
    auto window = harness.app()->get_window("main");
    if (!c.main_window) harness.remove_window("main");
    // The application may have been shown already, so the wait below asks for one more than this
    // count.
    auto shown = harness.records(Request::AppShow).size();

    ::testing::internal::CaptureStderr();
    harness.app()->run_on_main_thread(
        [&, window] { hide_to_tray(*window, platform::WindowEvent(c.kind), shell.clock); });
    harness.reopen();  // runs after the listener on the same thread
    // Kept in a variable and asserted later: a failed ASSERT here would return with standard error
    // still captured.
    bool reopened = harness.wait_for(Request::AppShow, shown + 1);
    std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(reopened);
    // Compares all the captured text, so a second line or other output in between would fail too.
    EXPECT_EQ(said, c.said);
  }
}

// The one check against the real clock: the waiter's pauses are real pauses.
TEST(CloseToTray, RealClockHidesNoEarlierThan700msAfterTheWindowIsOut) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  auto window = harness.app()->get_window("main");
  // One answer for the listener and one for the waiter's first test. Its second test then finds
  // the window out.
  harness.answer_fullscreen({Fullscreen::Yes, Fullscreen::Yes});

  harness.app()->run_on_main_thread([window] {
    hide_to_tray(*window, platform::WindowEvent(platform::WindowEventKind::CloseRequested), real_clock());
  });
  // The pauses add up to about 800 ms, and the ten seconds leave room for a slow machine.
  ASSERT_TRUE(harness.wait_for(Request::AppHide, 1, milliseconds(10000)));
  auto tests = harness.records(Request::IsFullscreen);
  ASSERT_EQ(tests.size(), 3u);
  // Index 0 is the listener's test, 1 and 2 are the waiter's. Only lower bounds are checked, since
  // a real sleep may last longer than asked.
  EXPECT_GE(tests[2].at - tests[1].at, milliseconds(100));
  EXPECT_GE(harness.records(Request::AppHide).front().at - tests[2].at, milliseconds(700));
  expect_on_loop_thread(harness);
}

}  // namespace
}  // namespace quorvel::shell::testing
