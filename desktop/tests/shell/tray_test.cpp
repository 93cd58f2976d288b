/*
 * Checks the tray that the shell builds at start-up and what its menu does. The tests read the
 * built tray back from the harness, or send menu ids to it and compare the requests recorded
 * afterwards. As an ignored id leaves no record, a reopen sent after it serves as an end mark:
 * once its requests are there, the earlier events have been served.
 */
#include "shell/tray.hpp"

#include <gtest/gtest.h>

#include "support.hpp"

namespace quorvel::shell::testing {
namespace {

TEST(Tray, MenuOpensAboveQuitWithTheDefaultIconAndTooltip) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());

  auto tray = harness.tray();
  ASSERT_TRUE(tray.has_value());
  EXPECT_EQ(tray->tooltip, "Quorvel");
  // Fatal on a mismatch, because the two items are indexed right below.
  ASSERT_EQ(tray->menu.items.size(), 2u);
  const auto& open = tray->menu.items[0];
  const auto& quit = tray->menu.items[1];
  EXPECT_EQ(open.id, "open");
  EXPECT_EQ(open.text, "Open Quorvel");
  EXPECT_EQ(quit.id, "quit");
  EXPECT_EQ(quit.text, "Quit");
  for (const auto& item : tray->menu.items) {
    EXPECT_TRUE(item.enabled) << item.id;
    EXPECT_FALSE(item.accelerator.has_value()) << item.id;
  }
  // Binding a reference to a member of the temporary context keeps the whole context alive until
  // the end of the test.
  const auto& expected = test_context().default_window_icon.rgba;
  EXPECT_EQ(tray->icon.width, 32u);
  EXPECT_EQ(tray->icon.height, 32u);
  // The test icon's bytes are `i * 7` cut to eight bits, for example 259 becoming 3 at index 37,
  // so a shifted or blank icon would not compare equal.
  EXPECT_EQ(tray->icon.rgba, std::vector<std::uint8_t>(expected.begin(), expected.end()));
  EXPECT_TRUE(tray->on_menu_event);
  EXPECT_EQ(harness.records(Request::TrayBuilt).size(), 1u);
}

TEST(Tray, OpenShowsTheApplicationThenRestoresShowsAndFocusesMain) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  auto before = harness.records().size();

  harness.tray_menu_event("open");
  // Focus is the last of the four requests, so once it is recorded the sequence is complete.
  ASSERT_TRUE(harness.wait_for(Request::Focus));
  EXPECT_EQ(requests(harness.records(), before), (std::vector<Request>{Request::AppShow, Request::Unminimize,
                                                                       Request::WindowShow, Request::Focus}));
  for (auto& record : harness.records(Request::Focus)) EXPECT_EQ(record.window, "main");
  expect_on_loop_thread(harness);
}

TEST(Tray, QuitEndsTheProgramWithExitCodeZero) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());

  harness.tray_menu_event("quit");
  ASSERT_TRUE(harness.wait_for(Request::Exit));
  EXPECT_EQ(harness.records(Request::Exit).front().value, 0);
  // The loop has already been told to exit with 0, so the 7 asked for here must not replace that
  // code.
  EXPECT_EQ(shell.stop(7), 0) << "the loop ended with the tray's exit code";
}

TEST(Tray, OtherMenuIdsChangeNothing) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  auto before = harness.records().size();

  // Near misses in case, trailing space and suffix, and the empty id: only an exact match may act.
  for (const char* id : {"Open", "open ", "QUIT", "", "quit-now"}) harness.tray_menu_event(id);
  // A request that is recorded marks the end of the events above, which the loop serves in order.
  harness.reopen();
  ASSERT_TRUE(harness.wait_for(Request::Focus));
  EXPECT_EQ(requests(harness.records(), before), (std::vector<Request>{Request::AppShow, Request::Unminimize,
                                                                       Request::WindowShow, Request::Focus}));
}

TEST(Tray, ShowWithoutTheMainWindowShowsOnlyTheApplication) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  harness.remove_window("main");
  auto before = harness.records().size();

  harness.tray_menu_event("open");
  ASSERT_TRUE(harness.wait_for(Request::AppShow));
  harness.reopen();  // a second show marks the end of the first
  ASSERT_TRUE(harness.wait_for(Request::AppShow, 2));
  // Requests made for a window would stand between the two shows, or after the first, and break
  // the equality.
  EXPECT_EQ(requests(harness.records(), before), (std::vector<Request>{Request::AppShow, Request::AppShow}));
}

}  // namespace
}  // namespace quorvel::shell::testing
