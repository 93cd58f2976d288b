/*
 * Pins down how a window's size, place and flags are stored as JSON, refreshed from a live window,
 * written to disk and applied again at the next start. The plain tests call the parsing,
 * refreshing and file functions directly, while the fixture tests drive a plugin in the order
 * setup, window creation, window changes, exit. Each simulated run gets a new plugin and a new
 * fake window, so what one run remembers of another comes from the file in the temporary folder.
 * Results are checked by loading that file again, by listing the folder, or by looking at what was
 * applied to the fake window.
 */
#include "platform/plugins/window_state.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/plugins/atomic_file.hpp"
#include "platform/plugins/window_state_file.hpp"
#include "plugin_call.hpp"
#include "support/fake_app.hpp"
#include "temp_dir.hpp"

namespace quorvel::platform::plugins {
namespace {

using testing::FakeApp;
using testing::FakeWindow;
using testing::read_file;
using testing::TempDir;

// Sorted because directory_iterator gives entries in no fixed order. Names that start with a dot
// are listed too, so a forgotten temporary file shows up in the comparison.
std::vector<std::string> folder_entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WindowStateFile, IsPrettyPrintedWithTheMembersInOrder) {
  // The positional values follow the order of the JSON members below: size, place, previous place,
  // then the four flags.
  WindowStateMap windows{{"main", {1200, 820, -40, 25, -40, 25, false, true, true, false}}};
  // The text is compared character for character, so a change of indent, member order or a newline
  // after the last brace fails here.
  EXPECT_EQ(serialize_window_state(windows),
            "{\n"
            "  \"main\": {\n"
            "    \"width\": 1200,\n"
            "    \"height\": 820,\n"
            "    \"x\": -40,\n"
            "    \"y\": 25,\n"
            "    \"prev_x\": -40,\n"
            "    \"prev_y\": 25,\n"
            "    \"maximized\": false,\n"
            "    \"visible\": true,\n"
            "    \"decorated\": true,\n"
            "    \"fullscreen\": false\n"
            "  }\n"
            "}");
}

TEST(WindowStateFile, RoundTrips) {
  // Place and previous place differ (10, -20 against 5, 6), so mixing them up would be noticed.
  // The two windows have opposite flags, so each flag makes the trip both as true and as false.
  WindowStateMap windows{{"main", {1440, 900, 10, -20, 5, 6, true, false, false, true}},
                         {"other", {940, 600, 0, 0, 0, 0, false, true, true, false}}};
  EXPECT_EQ(parse_window_state(serialize_window_state(windows)), windows);
}

TEST(WindowStateFile, CorruptOrPartialTextCountsAsMissing) {
  const std::string whole =
      serialize_window_state({{"main", {1200, 820, 1, 2, 1, 2, false, true, true, false}}});
  // One wrong member is enough to reject the whole text. The three long entries each have a single
  // fault: a negative width, an x of 9999999999 that does not fit in 32 bits, and a string where a
  // boolean belongs.
  const std::vector<std::string> bad = {
      "",
      whole.substr(0, whole.size() / 2),  // cut off mid-write
      "[]",
      "{\"main\": 3}",
      "{\"main\": {\"width\": 1200}}",  // members missing
      R"({"main": {"width": -1, "height": 820, "x": 0, "y": 0, "prev_x": 0, "prev_y": 0,
          "maximized": false, "visible": true, "decorated": true, "fullscreen": false}})",
      R"({"main": {"width": 1200, "height": 820, "x": 9999999999, "y": 0, "prev_x": 0, "prev_y": 0,
          "maximized": false, "visible": true, "decorated": true, "fullscreen": false}})",
      R"({"main": {"width": 1200, "height": 820, "x": 0, "y": 0, "prev_x": 0, "prev_y": 0,
          "maximized": "no", "visible": true, "decorated": true, "fullscreen": false}})",
  };
  // Parsing reports bad text as nullopt, which stays distinct from a valid map without windows.
  // Loading, checked below, turns both a missing file and a bad one into an empty map.
  for (const auto& text : bad) EXPECT_EQ(parse_window_state(text), std::nullopt) << text;

  TempDir dir;
  EXPECT_TRUE(load_window_state(dir / "missing.json").empty());
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next line reads it.
  std::ofstream(dir / "partial.json") << whole.substr(0, 40);
  EXPECT_TRUE(load_window_state(dir / "partial.json").empty());
}

TEST(WindowStateFile, ConfigurationFolderFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // An empty or relative XDG_CONFIG_HOME is treated like an unset one, and the folder falls back
  // to .config under HOME.
  const std::vector<Case> cases = {
      {"/cfg", "/home/me", "/cfg/com.quorvel.app"},
      {nullptr, "/home/me", "/home/me/.config/com.quorvel.app"},
      {"", "/home/me", "/home/me/.config/com.quorvel.app"},
      {"relative/cfg", "/home/me", "/home/me/.config/com.quorvel.app"},  // only an absolute path counts
  };
  for (const auto& c : cases) {
    // Stands in for the process environment, so the cases neither depend on the real variables nor
    // change them.
    auto env = [&](const char* name) -> const char* {
      return std::string(name) == "XDG_CONFIG_HOME" ? c.xdg : std::string(name) == "HOME" ? c.home : nullptr;
    };
    EXPECT_EQ(app_config_dir("com.quorvel.app", env), c.expected);
  }
}

TEST(WindowStateFile, RefreshFollowsTheWindowsState) {
  // The starting record has a size and place that no case's current geometry repeats, so a kept
  // value can be told from a refreshed one.
  const WindowStateRecord before{1200, 820, 100, 50, 100, 50, false, true, true, false};
  struct Case {
    const char* name;
    // The flags after the place are maximized, minimized, visible, decorated and fullscreen.
    // Minimized has no counterpart in the record: it only decides whether size and place are taken
    // over. The last case adds a tenth value, for a window hidden along with the application.
    WindowGeometry now;
    WindowStateRecord expected;
  };
  // When a place is taken over, the previous place follows it: x 30 and y 40 give prev_x 30 and
  // prev_y 40. Size and place are judged apart, so a 0 by 0 window at 7, 8 moves the record there
  // but leaves it at 1200 by 820.
  const std::vector<Case> cases = {
      {"normal",
       {1000, 700, 30, 40, false, false, true, false, false},
       {1000, 700, 30, 40, 30, 40, false, true, false, false}},
      {"maximized keeps the normal size and place",
       {1920, 1080, 0, 0, true, false, true, true, false},
       {1200, 820, 100, 50, 100, 50, true, true, true, false}},
      {"minimized keeps the normal size and place",
       {1000, 700, -32000, -32000, false, true, false, true, false},
       {1200, 820, 100, 50, 100, 50, false, false, true, false}},
      {"no size keeps the size",
       {0, 0, 7, 8, false, false, true, true, true},
       {1200, 820, 7, 8, 7, 8, false, true, true, true}},
      {"hidden by the user stays hidden",
       {1000, 700, 30, 40, false, false, false, true, false},
       {1000, 700, 30, 40, 30, 40, false, false, true, false}},
      {"hidden with the application (closed to the tray) is shown at the next start",
       {1000, 700, 30, 40, false, false, false, true, false, true},
       {1000, 700, 30, 40, 30, 40, false, true, true, false}},
  };
  for (const auto& c : cases) {
    // refresh_record changes its argument in place, so each case works on its own copy.
    WindowStateRecord record = before;
    refresh_record(record, c.now);
    EXPECT_EQ(record, c.expected) << c.name;
  }
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::ofstream(dir / "target") << "old contents";
  const std::string text = "new contents";
  ASSERT_TRUE(
      write_file_atomically(dir / "target",
                            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0755)
          .ok());
  EXPECT_EQ(read_file(dir / "target"), text);
  EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"target"});
  struct stat st {};
  ASSERT_EQ(::stat((dir / "target").c_str(), &st), 0);
  // st_mode also holds the file type, and the mask leaves just the permission bits to compare with
  // the mode passed in.
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  // A target that cannot be replaced (a folder) fails and leaves the folder as it was.
  std::filesystem::create_directory(dir / "folder");
  // The listing after this call also shows that a failed write cleans up its temporary file.
  EXPECT_FALSE(write_file_atomically(dir / "folder", {}, 0644).ok());
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"folder", "target"}));
  // The parent folders do not exist, and the write reports failure instead of creating them.
  EXPECT_FALSE(write_file_atomically(dir / "no" / "such" / "folder", {}, 0644).ok());
}

TEST(AtomicFile, TheNextStartRemovesWhatAKilledWriteLeftBehind) {
  TempDir dir;
  const auto target = dir / "state.json";
  std::ofstream(target) << "{}";
  // A write's temporary files are named "." + the target's name + "." + six characters.
  for (const char* name : {".state.json.a1B2c3", ".state.json.zzzzzz"}) std::ofstream(dir / name) << "{";
  // Near misses that must survive: a suffix of three characters instead of six, a name without the
  // leading dot, and a temporary file that belongs to another target.
  for (const char* name : {".state.json.bak", "state.json.a1B2c3", ".other.json.a1B2c3"})
    std::ofstream(dir / name) << "{";
  remove_leftover_temporaries(target);
  // The dotted names come first because '.' sorts before 's'. The target itself is also kept.
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{".other.json.a1B2c3", ".state.json.bak",
                                                                  "state.json", "state.json.a1B2c3"}));
}

// Owns the temporary folder and the fake app that successive plugins in one test share.
class WindowStatePlugin : public ::testing::Test {
 protected:
  // The folder callback captures this, so a plugin must not be used after its fixture is gone.
  std::unique_ptr<Plugin> make_plugin() {
    WindowStateOptions options;
    options.folder = [this](const config::Context& context) { return dir / context.identifier; };
    return window_state(std::move(options));
  }
  // Has to match the path the plugin builds: the fake app's identifier as the folder, then the
  // file name.
  std::filesystem::path file() const { return dir / "com.quorvel.app" / ".window-state.json"; }

  // One run of the program: build, create the window, let `during` act, exit.
  void run(const std::function<void(FakeWindow&)>& during) {
    auto plugin = make_plugin();
    // A failed ASSERT returns from run alone. The calling test goes on, and its later checks run
    // against whatever file is there.
    ASSERT_TRUE(plugin->setup(*app).ok());
    auto window = std::make_shared<FakeWindow>("main", WindowGeometry{1200, 820, 0, 0});
    app->windows["main"] = window;
    plugin->on_window_created(*window);
    during(*window);
    // The exit event comes while the window is still registered in the app. The map is emptied
    // only afterwards, so the next run starts without windows.
    plugin->on_event(*app, RunEvent{RunEventKind::Exit});
    app->windows.clear();
  }

  TempDir dir;
  std::shared_ptr<FakeApp> app = FakeApp::create();
};

TEST_F(WindowStatePlugin, WritesAtExitAndRestoresAtTheNextStart) {
  run([](FakeWindow& window) {
    EXPECT_TRUE(window.applied.empty());  // nothing recorded yet
    window.now = {1000, 700, 40, 60, false, false, true, true, false};
  });
  // The callback changed the geometry without sending a window event, so these values can only
  // have been picked up at the exit.
  EXPECT_EQ(load_window_state(file()).at("main"),
            (WindowStateRecord{1000, 700, 40, 60, 40, 60, false, true, true, false}));
  EXPECT_EQ(folder_entries(file().parent_path()), std::vector<std::string>{".window-state.json"});

  run([](FakeWindow& window) {
    // Creating the window must apply the stored record exactly once, before the callback runs.
    ASSERT_EQ(window.applied.size(), 1u);
    const auto& [geometry, flags] = window.applied[0];
    EXPECT_EQ(flags, static_cast<unsigned>(kAllFlags));
    EXPECT_EQ(geometry.width, 1000u);
    EXPECT_EQ(geometry.height, 700u);
    EXPECT_EQ(geometry.x, 40);
    EXPECT_EQ(geometry.y, 60);
    EXPECT_FALSE(geometry.maximized);
  });
}

TEST_F(WindowStatePlugin, AWindowMaximizedAtExitKeepsItsLastNormalSize) {
  // Maximized from the start: the size it was created with is its normal size.
  run([](FakeWindow& window) { window.now = {1920, 1080, 0, 0, true, false, true, true, false}; });
  // The maximized 1920 by 1080 never reaches the record. Only the flag changes, and the creation
  // size of 1200 by 820 stays.
  EXPECT_EQ(load_window_state(file()).at("main"),
            (WindowStateRecord{1200, 820, 0, 0, 0, 0, true, true, true, false}));

  // Resized while normal, then maximized before the exit.
  auto plugin = make_plugin();
  // Written out by hand because run hands its callback the window alone, and this case must send
  // the plugin an event midway.
  ASSERT_TRUE(plugin->setup(*app).ok());
  auto window = std::make_shared<FakeWindow>("main", WindowGeometry{1200, 820, 0, 0});
  app->windows["main"] = window;
  plugin->on_window_created(*window);
  window->now = {1100, 750, 15, 25, false, false, true, true, false};
  // Without this event the plugin would never see 1100 by 750, as the geometry is overwritten
  // before the exit.
  plugin->on_event(*app, RunEvent{RunEventKind::WindowEvent});
  window->now = {1920, 1080, 0, 0, true, false, true, true, false};
  plugin->on_event(*app, RunEvent{RunEventKind::Exit});
  EXPECT_EQ(load_window_state(file()).at("main"),
            (WindowStateRecord{1100, 750, 15, 25, 15, 25, true, true, true, false}));
}

// A program that never reaches its exit (killed, or stopped by the web engine) keeps the place
// and size its window last had: each change is written as it comes.
TEST_F(WindowStatePlugin, EachChangeIsWrittenWithoutWaitingForTheExit) {
  for (const WindowGeometry& now : {WindowGeometry{1000, 700, 40, 60, false, false, true, true, false},
                                    WindowGeometry{1920, 1080, 0, 0, true, false, true, true, false}}) {
    auto plugin = make_plugin();
    ASSERT_TRUE(plugin->setup(*app).ok());
    auto window = std::make_shared<FakeWindow>("main", WindowGeometry{1200, 820, 0, 0});
    app->windows["main"] = window;
    plugin->on_window_created(*window);
    window->now = now;
    plugin->on_event(*app, RunEvent{RunEventKind::WindowEvent});
    // The file is read straight afterwards, by the next pass or by the final check, so a queued
    // write has to be finished by the time the plugin is destroyed.
    plugin.reset();  // no exit: its queued write is all that is done
    app->windows.clear();
  }
  // Moved and resized in the first run, maximized in the second: the normal size is kept.
  EXPECT_EQ(load_window_state(file()).at("main"),
            (WindowStateRecord{1000, 700, 40, 60, 40, 60, true, true, true, false}));
  EXPECT_EQ(folder_entries(file().parent_path()), std::vector<std::string>{".window-state.json"});
}

TEST_F(WindowStatePlugin, ACorruptFileIsReplacedAtExit) {
  std::filesystem::create_directories(file().parent_path());
  std::ofstream(file()) << "{\"main\": {\"width\": 12";
  // An unreadable file counts as no record, so nothing is applied to the new window and it keeps
  // its creation size, which the exit then stores.
  run([](FakeWindow& window) { EXPECT_TRUE(window.applied.empty()); });
  EXPECT_EQ(load_window_state(file()).at("main").width, 1200u);
}

TEST_F(WindowStatePlugin, KeepsEntriesOfOtherWindowsAndRefusesBridgeCommands) {
  // The folder does not exist yet, so saving has to create it.
  ASSERT_TRUE(save_window_state(file(), {{"other", {940, 600, 1, 1, 1, 1, false, true, true, false}}}).ok());
  run([](FakeWindow&) {});
  auto windows = load_window_state(file());
  // The exit adds "main" beside the stored "other" instead of writing just the windows that are
  // open.
  EXPECT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows.at("other").width, 940u);

  auto plugin = make_plugin();
  for (const char* command : {"save_window_state", "restore_state", "filename"}) {
    // The refusal must name the command. Setup was not called on this plugin, so refusing does not
    // depend on it.
    EXPECT_NE(testing::rejection(testing::call(*plugin, *app, command)).find(command), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvel::platform::plugins
