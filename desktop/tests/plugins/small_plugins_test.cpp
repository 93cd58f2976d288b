// The opener, notification and process plugins.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>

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
  // The launcher refers back to this object, so the recorder must outlive the plugin that holds
  // it. `result` is read at each start, which lets a test change the outcome after the plugin is
  // built.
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
  // The program and the address are the whole argument list, so the address reaches the handler as
  // one argument.
  EXPECT_EQ(recorder.started[0].size(), 2u);
  EXPECT_EQ(recorder.started[1][0], "xdg-open");
  // rfind with position 0 can match at the start alone, which makes it a prefix test.
  EXPECT_EQ(recorder.started[1][1].rfind("mailto:", 0), 0u);
  EXPECT_EQ(recorder.started[2][1].rfind("tel:", 0), 0u);
}

TEST(Opener, RefusesAddressesOutsideTheScopeWithoutStartingAnything) {
  auto app = FakeApp::create();
  RecordingLauncher recorder;
  auto plugin = opener(recorder.launcher());
  // Related schemes are told apart: https and tel pass above, while http and sms are refused here.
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
  // Checked before the failing start below, since the recorder also notes starts that it answers
  // with a failure.
  EXPECT_TRUE(recorder.started.empty());

  recorder.result = Status::failure("no handler");
  EXPECT_NE(rejection(call(*plugin, *app, "open_url", {{"url", "https://example.org/"}})).find("no handler"),
            std::string::npos);
}

// Watches a folder for a file moved into it: the spawned program writes elsewhere and renames
// its file into place, so the file is whole once it appears.
class MovedInWatch {
 public:
  // Non-blocking, so that a read with nothing to fetch returns at once and the waiting is left to
  // poll. If inotify cannot start, the descriptor is negative and wait_for() answers false.
  explicit MovedInWatch(const std::filesystem::path& dir) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO);
  }
  ~MovedInWatch() {
    if (fd_ >= 0) close(fd_);
  }
  MovedInWatch(const MovedInWatch&) = delete;
  MovedInWatch& operator=(const MovedInWatch&) = delete;

  // True once `name` has been moved in, false after five seconds without it.
  bool wait_for(const std::string& name) {
    // One deadline covers the whole wait, so events for other names do not prolong it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Aligned because the bytes are read in place as inotify_event records.
    alignas(inotify_event) char buffer[4096];
    while (fd_ >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd ready{fd_, POLLIN, 0};
      // Both a timeout and a poll error end the wait; the remaining time is positive here and at
      // most 5000 ms, so it fits an int.
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
      const auto length = read(fd_, buffer, sizeof buffer);
      // One read can bring several events of differing size. Each is a fixed header followed by
      // `len` bytes of padded name, so the next begins at header plus `len`. A failed read gives
      // -1 and skips the loop.
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name == event->name) return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return false;
  }

 private:
  int fd_;
};

TEST(Spawn, StartsAProgramWithItsArgumentsVerbatim) {
  testing::TempDir dir;
  const auto out = dir / "out";
  // The watch must exist before the program starts, or a quick rename could happen unseen and the
  // wait would time out.
  MovedInWatch watch(dir.path());
  // The argument with shell syntax reaches the program as one argument and runs nothing.
  ASSERT_TRUE(spawn_detached({"sh", "-c", "printf '%s' \"$1\" > \"$2.part\" && mv \"$2.part\" \"$2\"", "sh",
                              "a b; touch injected", out.string()})
                  .ok());
  ASSERT_TRUE(watch.wait_for("out"));
  EXPECT_EQ(testing::read_file(out), "a b; touch injected");
  EXPECT_FALSE(std::filesystem::exists("injected"));

  // A program that cannot be found must be reported by the call itself, though a started program
  // is otherwise left on its own.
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
    // Noted before the result is returned, so refused notifications count as well; the list of
    // shown ones in the failure case depends on it.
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
  // The sender is shared with the plugin, so this change shows whether the plugin asks the service
  // anew for each command.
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
  // The title may also come wrapped in `options`; a missing body is passed on as an empty string.
  EXPECT_EQ(resolution(call(*plugin, *app, "notify", {{"options", {{"title", "Wrapped"}}}})), nullptr);
  EXPECT_NE(rejection(call(*plugin, *app, "notify", {{"body", "no title"}})).find("title"),
            std::string::npos);
  sender->result = Status::failure("the notification could not be shown: no service");
  EXPECT_EQ(rejection(call(*plugin, *app, "notify", {{"title", "t"}})),
            "the notification could not be shown: no service");
  // The call without a title left no entry, as it was rejected before reaching the sender, while
  // the failed "t" is listed.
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
  // With no sender given the plugin has to find its own, and the address set above leads to no
  // bus.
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
  // The restart is requested as a flag and the application is then told to exit with code 0.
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
