/*
 * Checks what brings the main window forward: a reopen event and a second launch, but no other run
 * event. Each test notes how many requests are recorded, triggers the event and compares the kinds
 * recorded since with one expected sequence. That baseline keeps the start-up's requests out of
 * the comparison.
 */
#include "shell/reopen.hpp"

#include <gtest/gtest.h>

#include "plugin_stand_ins.hpp"
#include "support.hpp"

namespace quorvel::shell::testing {
namespace {

// Compared as a whole, so the order counts and an extra request in between fails the test.
const std::vector<Request> kShowMain{Request::AppShow, Request::Unminimize, Request::WindowShow,
                                     Request::Focus};

TEST(Reopen, TheDocksReopenShowsTheWindowWhateverIsVisible) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());

  for (bool visible : {false, true}) {
    auto before = harness.records().size();
    harness.reopen(visible);
    ASSERT_TRUE(harness.wait_for_records(before + kShowMain.size()));
    EXPECT_EQ(requests(harness.records(), before), kShowMain) << "visible windows: " << visible;
  }
}

TEST(Reopen, EveryOtherRunEventDoesNothing) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  auto before = harness.records().size();

  using Kind = platform::RunEventKind;
  for (Kind kind : {Kind::Ready, Kind::ExitRequested, Kind::Exit, Kind::WindowEvent, Kind::WebviewEvent,
                    Kind::MenuEvent, Kind::TrayEvent, Kind::Opened, Kind::Resumed, Kind::MainEventsCleared}) {
    // `kind` is captured by value because the call may run on the loop thread after this iteration
    // has ended.
    harness.app()->run_on_main_thread([&shell, kind] { on_run_event(shell.app(), {.kind = kind}); });
  }
  // Queued behind the calls above, so if its four requests are the first ones after the baseline,
  // the other events made none.
  harness.reopen();
  ASSERT_TRUE(harness.wait_for_records(before + kShowMain.size()));
  EXPECT_EQ(requests(harness.records(), before), kShowMain);
  EXPECT_TRUE(harness.records(Request::Exit).empty()) << "an exit request is never prevented nor made";
}

TEST(SecondLaunch, BringsTheWindowForwardFromTheGuardsThreadAndIgnoresItsArguments) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());

  // The program alone, extra arguments and an empty list must all act alike; `--quit` in
  // particular must not end the program.
  const std::vector<std::vector<std::string>> launches{
      {"/usr/bin/quorvel"}, {"/usr/bin/quorvel", "--quit", "quorvel://jobs/1"}, {}};
  for (const auto& args : launches) {
    auto before = harness.records().size();
    // The callback runs on a third thread, neither the test's nor the loop's, yet the requests
    // must still be carried out on the loop thread.
    std::thread listener([&] { EXPECT_TRUE(second_launch(shell.app(), args, "/home/someone")); });
    listener.join();
    ASSERT_TRUE(harness.wait_for_records(before + kShowMain.size()));
    EXPECT_EQ(requests(harness.records(), before), kShowMain);
  }
  EXPECT_TRUE(harness.records(Request::Exit).empty());
  expect_on_loop_thread(harness);
}

}  // namespace
}  // namespace quorvel::shell::testing
