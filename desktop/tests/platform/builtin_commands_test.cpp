/*
 * Calls invoke_builtin directly, without a bridge, so no run key or permission check takes part.
 * Each test sets up a fake app with one window, sends an Invocation through call() and compares
 * the Answer. The commands read the fake window's state, push scripts into its web view or write
 * to the Downloads folder, and the tests look at those places as well as at the answer. The save
 * test redirects the home folder first, since the folder is found through the environment.
 */
#include "platform/builtin_commands.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "answer.hpp"
#include "plugins/temp_dir.hpp"
#include "support/fake_app.hpp"

namespace quorvel::platform {
namespace {

using nlohmann::json;
using testing::Answer;
using testing::FakeApp;

std::shared_ptr<FakeApp> with_main_window() {
  auto app = FakeApp::create();
  app->add_window();
  return app;
}

// Sends the command as if from "main" and with no scope. The answer must arrive before
// invoke_builtin returns, because the callbacks write into the local.
Answer call(App& app, const std::string& plugin, const std::string& command, json args = json::object()) {
  Answer answer;
  invoke_builtin(app, Invocation{plugin, command, std::move(args), "main", std::nullopt}, answer.reply());
  return answer;
}

TEST(BuiltinCommands, GettersAnswerFromTheContextAndTheWindow) {
  auto app = with_main_window();
  // Maximized is the only one of the four tested flags that is true, so a getter reading the wrong
  // flag gives itself away.
  app->windows["main"]->now.maximized = true;
  app->windows["main"]->now.visible = false;
  // The order is inner size, outer size, inner position, outer position, scale. All nine numbers
  // differ, so a mixed-up field cannot pass. The sizes are answered as stored: 2400 stays 2400
  // although the scale is 2.0.
  app->windows["main"]->window_metrics = WindowMetrics{2400, 1640, 2404, 1700, 10, 40, 8, 12, 2.0};
  const std::vector<std::tuple<std::string, std::string, json>> cases = {
      {"app", "name", "Quorvel"},
      {"app", "version", "0.3.8"},
      {"app", "identifier", "com.quorvel.app"},
      {"window", "title", "Quorvel"},
      {"window", "is_visible", false},
      {"window", "is_maximized", true},
      {"window", "is_minimized", false},
      {"window", "is_fullscreen", false},
      {"window", "inner_size", json{{"width", 2400}, {"height", 1640}}},
      {"window", "outer_size", json{{"width", 2404}, {"height", 1700}}},
      {"window", "inner_position", json{{"x", 10}, {"y", 40}}},
      {"window", "outer_position", json{{"x", 8}, {"y", 12}}},
      {"window", "scale_factor", 2.0},
      {"window", "get_all_windows", json::array({"main"})},
  };
  for (const auto& [plugin, command, expected] : cases) {
    auto answer = call(*app, plugin, command);
    EXPECT_TRUE(answer.resolved) << plugin << "|" << command << ": " << answer.error;
    EXPECT_EQ(answer.value, expected) << plugin << "|" << command;
  }
}

TEST(BuiltinCommands, AnotherWindowLabelIsAnError) {
  auto app = with_main_window();
  // The label in the arguments picks the window, not the label of the calling window, which is
  // still "main" here.
  auto answer = call(*app, "window", "title", {{"label", "other"}});
  EXPECT_EQ(answer.error, "plugin:window|title: no window with that label");
}

TEST(BuiltinCommands, EventsEmittedFromThePageComeBackThroughTheInternalDispatch) {
  auto app = with_main_window();
  auto first = call(*app, "event", "listen", {{"event", "ping"}});
  auto second = call(*app, "event", "listen", {{"event", "ping"}});
  ASSERT_TRUE(first.resolved && second.resolved);
  // Two listeners for the same event need different ids, or one could not be told from the other.
  EXPECT_NE(first.value, second.value);
  EXPECT_TRUE(call(*app, "event", "emit", {{"event", "ping"}, {"payload", {{"n", 1}}}}).resolved);
  // One script for the window, although two listeners are registered: the page's own dispatch has
  // to spread the event among them. The script tests for the internals object first, so it does
  // nothing in a page that lacks it.
  ASSERT_EQ(app->windows["main"]->view->scripts.size(), 1u);
  EXPECT_EQ(
      app->windows["main"]->view->scripts[0],
      R"(window.__shellBridgeInternals && window.__shellBridgeInternals.dispatchEvent({"event":"ping","payload":{"n":1}}))");
  EXPECT_EQ(call(*app, "event", "emit", json::object()).error, "emit needs an event name");
}

TEST(BuiltinCommands, UnimplementedCommandsNameThemselves) {
  auto app = with_main_window();
  // The rows include app and window, which do answer other commands, so a known group must still
  // refuse a command it lacks, and with the same wording.
  for (const auto& [plugin, command] :
       std::vector<std::pair<std::string, std::string>>{{"path", "join"},
                                                        {"tray", "new"},
                                                        {"image", "new"},
                                                        {"app", "bundle_type"},
                                                        {"window", "theme"}}) {
    EXPECT_EQ(call(*app, plugin, command).error,
              "plugin:" + plugin + "|" + command + " is not implemented by this program");
  }
}

TEST(BuiltinCommands, SaveTextWritesIntoDownloadsAndAnswersTheNameItChose) {
  // HOME points into a temporary folder and XDG_CONFIG_HOME is cleared, so neither the real
  // Downloads folder nor the user's own settings come into play.
  testing::TempDir home;
  ::setenv("HOME", home.path().c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  auto app = with_main_window();
  // The path parts and the leading dot are stripped, which leaves "quorvel-spend.csv". The same
  // arguments are sent twice to force a clash of names.
  const json args = {{"fileName", "../../.quorvel-spend.csv"}, {"text", "a,b\r\n"}};
  auto first = call(*app, "downloads", "save_text", args);
  auto second = call(*app, "downloads", "save_text", args);
  ASSERT_TRUE(first.resolved && second.resolved) << first.error << second.error;
  EXPECT_EQ(first.value, json({{"fileName", "quorvel-spend.csv"}}));
  // The number goes before the extension, and the page learns the final name only from this
  // answer.
  EXPECT_EQ(second.value, json({{"fileName", "quorvel-spend (1).csv"}}));
  // The CRLF comes back untouched, and the second save has not changed the first file.
  EXPECT_EQ(testing::read_file(home / "Downloads/quorvel-spend.csv"), "a,b\r\n");
  // The text is CSV: whatever ending the name asks for, the file ends in ".csv".
  for (const auto& [asked, saved] : {std::pair{"run.sh", "run.sh.csv"},
                                     {"Launcher.desktop", "Launcher.desktop.csv"},
                                     {"\u202Evsc.exe", "vsc.exe.csv"},
                                     {"SPEND.CSV", "SPEND.CSV"}}) {
    // The four names do not clash, so no number is added. The direction control goes before the
    // ending is looked at: "vsc.exe" then gets ".csv". "SPEND.CSV" already ends in it, as case
    // does not count.
    auto answer = call(*app, "downloads", "save_text", {{"fileName", asked}, {"text", "x"}});
    ASSERT_TRUE(answer.resolved) << answer.error;
    EXPECT_EQ(answer.value, json({{"fileName", saved}})) << asked;
  }
  // A missing text is an error, not an empty file.
  EXPECT_EQ(call(*app, "downloads", "save_text", {{"fileName", "x.csv"}}).error,
            "save_text needs a fileName and a text");
  EXPECT_EQ(call(*app, "downloads", "open", json::object()).error,
            "plugin:downloads|open is not implemented by this program");
}

}  // namespace
}  // namespace quorvel::platform
