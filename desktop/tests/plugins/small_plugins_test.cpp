// The opener, notification and process plugins.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/plugins/notification.hpp"
#include "platform/plugins/opener.hpp"
#include "platform/plugins/spawn.hpp"
#include "plugin_call.hpp"
#include "support/fake_app.hpp"
#include "temp_dir.hpp"

namespace quorvel::platform::plugins {
namespace {

using testing::call;
using testing::FakeApp;
using testing::rejection;
using testing::resolution;

// ---- opener ---------------------------------------------------------------------------------

struct RecordingLauncher {
  std::vector<std::vector<std::string>> started;
  Status result = Status::success();
  Launcher launcher() {
    return [this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return result;
    };
  }
};

TEST(Opener, HandsAllowedAddressesToTheSystemsHandler) {
  auto app = FakeApp::create();
  RecordingLauncher recorder;
  auto plugin = opener(recorder.launcher());
  for (const char* url : {"https://example.org/a?b=c#d", "mailto:ops@example.org", "tel:+15551234567"}) {
    EXPECT_EQ(resolution(call(*plugin, *app, "open_url", {{"url", url}})), nullptr) << url;
  }
  ASSERT_EQ(recorder.started.size(), 3u);
  EXPECT_EQ(recorder.started[0][0], "xdg-open");
  EXPECT_EQ(recorder.started[0].size(), 2u);
  EXPECT_EQ(recorder.started[1][0], "xdg-open");
  EXPECT_EQ(recorder.started[1][1].rfind("mailto:", 0), 0u);
  EXPECT_EQ(recorder.started[2][1].rfind("tel:", 0), 0u);
}

TEST(Opener, RefusesAddressesOutsideTheScopeWithoutStartingAnything) {
  auto app = FakeApp::create();
  RecordingLauncher recorder;
  auto plugin = opener(recorder.launcher());
  for (const char* url :
       {"http://example.org/", "sms:+15551234567", "file:///etc/passwd", "javascript:alert(1)"}) {
    EXPECT_EQ(rejection(call(*plugin, *app, "open_url", {{"url", url}})),
              std::string("Not allowed to open url ") + url);
  }
  EXPECT_TRUE(recorder.started.empty());
}

TEST(Opener, BadArgumentsAndStartFailuresAreCleanRejections) {
  auto app = FakeApp::create();
  RecordingLauncher recorder;
  auto plugin = opener(recorder.launcher());
  for (const nlohmann::json& args :
       {nlohmann::json::object(), nlohmann::json{{"url", 5}}, nlohmann::json::array()}) {
    EXPECT_NE(rejection(call(*plugin, *app, "open_url", args)).find("url"), std::string::npos) << args.dump();
  }
  EXPECT_NE(rejection(call(*plugin, *app, "open_path", {{"path", "/etc"}})).find("open_path"),
            std::string::npos);
  EXPECT_TRUE(recorder.started.empty());

  recorder.result = Status::failure("no handler");
  EXPECT_NE(rejection(call(*plugin, *app, "open_url", {{"url", "https://example.org/"}})).find("no handler"),
            std::string::npos);
}

TEST(Spawn, StartsAProgramWithItsArgumentsVerbatim) {
  testing::TempDir dir;
  const auto out = dir / "out";
  // The argument with shell syntax reaches the program as one argument and runs nothing.
  ASSERT_TRUE(
      spawn_detached({"sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh", "a b; touch injected", out.string()})
          .ok());
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "a b; touch injected");
  EXPECT_FALSE(std::filesystem::exists("injected"));

  EXPECT_FALSE(spawn_detached({"quorvel-no-such-program-anywhere", "x"}).ok());
  EXPECT_FALSE(spawn_detached({}).ok());
}

// ---- notification ---------------------------------------------------------------------------

struct FakeSender : NotificationSender {
  bool available = true;
  Status result = Status::success();
  std::vector<std::pair<std::string, std::string>> shown;
  bool service_available() override { return available; }
  Status show(const std::string& title, const std::string& body) override {
    shown.emplace_back(title, body);
    return result;
  }
};

TEST(Notification, PermissionFollowsTheNotificationService) {
  auto app = FakeApp::create();
  auto sender = std::make_shared<FakeSender>();
  auto plugin = notification(sender);
  EXPECT_EQ(resolution(call(*plugin, *app, "is_permission_granted")), true);
  EXPECT_EQ(resolution(call(*plugin, *app, "request_permission")), "granted");
  sender->available = false;
  EXPECT_EQ(resolution(call(*plugin, *app, "is_permission_granted")), false);
  EXPECT_EQ(resolution(call(*plugin, *app, "request_permission")), "denied");
}

TEST(Notification, NotifyShowsTheTitleAndBody) {
  auto app = FakeApp::create();
  auto sender = std::make_shared<FakeSender>();
  auto plugin = notification(sender);
  EXPECT_EQ(
      resolution(call(*plugin, *app, "notify", {{"title", "Aircraft grounded at KDEN"}, {"body", "N123AB"}})),
      nullptr);
  EXPECT_EQ(resolution(call(*plugin, *app, "notify", {{"options", {{"title", "Wrapped"}}}})), nullptr);
  EXPECT_NE(rejection(call(*plugin, *app, "notify", {{"body", "no title"}})).find("title"),
            std::string::npos);
  sender->result = Status::failure("the notification could not be shown: no service");
  EXPECT_EQ(rejection(call(*plugin, *app, "notify", {{"title", "t"}})),
            "the notification could not be shown: no service");
  EXPECT_EQ(sender->shown, (std::vector<std::pair<std::string, std::string>>{
                               {"Aircraft grounded at KDEN", "N123AB"}, {"Wrapped", ""}, {"t", ""}}));
}

TEST(Notification, OtherCommandsAreNotSupported) {
  auto app = FakeApp::create();
  auto plugin = notification(std::make_shared<FakeSender>());
  for (const char* command :
       {"batch", "cancel", "create_channel", "get_pending", "register_listener", "show"}) {
    std::string message = rejection(call(*plugin, *app, command));
    EXPECT_NE(message.find(command), std::string::npos);
    EXPECT_NE(message.find("not supported"), std::string::npos);
  }
}

TEST(Notification, AMissingServiceIsACleanFailure) {
  // No session bus at all: libnotify must answer, not crash or hang.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus", 1);
  ::unsetenv("DISPLAY");
  auto app = FakeApp::create();
  auto plugin = notification(nullptr);
  EXPECT_EQ(resolution(call(*plugin, *app, "is_permission_granted")), false);
  EXPECT_EQ(resolution(call(*plugin, *app, "request_permission")), "denied");
  EXPECT_FALSE(rejection(call(*plugin, *app, "notify", {{"title", "t"}, {"body", "b"}})).empty());
}

// ---- process --------------------------------------------------------------------------------

TEST(Process, RestartRequestsARestartThenTheExit) {
  auto app = FakeApp::create();
  auto plugin = process();
  EXPECT_EQ(resolution(call(*plugin, *app, "restart")), nullptr);
  EXPECT_TRUE(app->restart_requested);
  EXPECT_EQ(app->exit_codes, std::vector<int>{0});
}

TEST(Process, ExitIsRejected) {
  auto app = FakeApp::create();
  auto plugin = process();
  EXPECT_NE(rejection(call(*plugin, *app, "exit", {{"code", 3}})).find("exit"), std::string::npos);
  EXPECT_TRUE(app->exit_codes.empty());
  EXPECT_FALSE(app->restart_requested);
}

}  // namespace
}  // namespace quorvel::platform::plugins
