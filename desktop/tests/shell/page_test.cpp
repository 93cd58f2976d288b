/*
 * Checks which scripts the shell evaluates in the main webview: the whole page script on a page
 * load event and the poll script every 30 seconds. The tests feed page loads, closes and reopens
 * through the harness, move time by hand through the shell's manual clock, and read the outcome
 * from the recorded evals. The poller's next sleep tells that its cycle is over, so tests wait for
 * a number of sleeps before they count polls.
 */
#include "shell/page.hpp"

#include <gtest/gtest.h>

#include "shell/page_contract.hpp"
#include "support.hpp"

namespace quorvel::shell::testing {
namespace {

using std::chrono::seconds;

std::vector<Record> polls(const Harness& harness) {
  std::vector<Record> found;
  // Evals of the page script and of the poll share one request kind; only the text tells them
  // apart.
  for (auto& record : harness.records(Request::Eval)) {
    if (record.text == kPollScript) found.push_back(record);
  }
  return found;
}

TEST(PageScript, EveryPageLoadEventEvaluatesTheWholeScriptInThatWebview) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());

  harness.page_load(platform::PageLoadEvent::Started);
  harness.page_load(platform::PageLoadEvent::Finished);
  harness.page_load(platform::PageLoadEvent::Started, "main", "quorvel://localhost/jobs/42");
  ASSERT_TRUE(harness.wait_for(Request::Eval, 3));
  for (auto& record : harness.records(Request::Eval)) {
    EXPECT_EQ(record.text, page_script());
    EXPECT_EQ(record.window, "main");
  }
  expect_on_loop_thread(harness);
}

TEST(PageScript, IsTheShellsOwnScriptWithItsGuard) {
  auto script = page_script();
  EXPECT_GT(script.size(), 2000u);
  EXPECT_NE(script.find("window.__quorvelShell"), std::string_view::npos);
  EXPECT_NE(script.find("__shellBridge"), std::string_view::npos);
}

TEST(PagePoll, FirstPoll30sAfterSetupThenEvery30sWhileHidden) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  auto& clock = *shell.clock;
  // The first sleep must have begun before time moves, as its deadline counts from the clock's
  // time at that moment: an advance of 29 s made earlier would put it at 59 s instead of 30 s.
  ASSERT_TRUE(clock.wait_for_sleeps(1));
  EXPECT_EQ(clock.sleeps().front().duration, seconds(30));

  clock.advance(seconds(29));
  harness.reopen();  // a recorded request after the advance: the loop is not stuck
  ASSERT_TRUE(harness.wait_for(Request::Focus));
  EXPECT_TRUE(polls(harness).empty()) << "no poll before 30 s";
  EXPECT_EQ(clock.sleepers(), 1u);

  clock.advance(seconds(1));
  ASSERT_TRUE(harness.wait_for(Request::Eval));
  ASSERT_TRUE(clock.wait_for_sleeps(2));
  ASSERT_EQ(polls(harness).size(), 1u);

  harness.request_close();  // hidden from here on
  ASSERT_TRUE(harness.wait_for(Request::AppHide));
  // In cycle 2 the clock reaches 60 s, the second poll is evaluated and the third sleep begins;
  // cycle 4 ends with four polls and five sleeps.
  for (std::size_t cycle = 2; cycle <= 4; ++cycle) {
    clock.advance(seconds(30));
    ASSERT_TRUE(clock.wait_for_sleeps(cycle + 1));
    ASSERT_EQ(polls(harness).size(), cycle);
  }

  // Each cycle starts only after the previous one handed its script over.
  auto sleeps = clock.sleeps();
  // There is one sleep more than there are polls, so `i + 1` stays in range below. The sleeps
  // begin at 0, 30, 60, 90 and 120 s on the manual clock, while the last check compares real
  // times.
  auto evaluated = polls(harness);
  for (std::size_t i = 0; i < evaluated.size(); ++i) {
    EXPECT_EQ(sleeps[i].duration, seconds(30));
    EXPECT_EQ(sleeps[i + 1].from, sleeps[i].from + seconds(30));
    EXPECT_LE(evaluated[i].at, sleeps[i + 1].began);
  }
  EXPECT_EQ(evaluated.back().window, "main");
  expect_on_loop_thread(harness);
}

TEST(PagePoll, SkipsACycleWithoutTheMainWindowAndGoesOn) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  auto& clock = *shell.clock;
  ASSERT_TRUE(clock.wait_for_sleeps(1));
  harness.remove_window("main");
  harness.reopen();
  ASSERT_TRUE(harness.wait_for(Request::AppShow));

  clock.advance(seconds(30));
  // A second sleep shows that the poller outlived the cycle without a window.
  ASSERT_TRUE(clock.wait_for_sleeps(2));
  EXPECT_TRUE(polls(harness).empty());
}

}  // namespace
}  // namespace quorvel::shell::testing
