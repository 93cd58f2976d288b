/*
 * Tests how a second launch of the application hands its message to the running one and ends.
 * Plain checks cover the socket path, the message bytes and the UTF-8 helpers; the fixture then
 * runs several launches inside one process, over a socket in a temporary folder, and records exit
 * codes instead of exiting. The first setup starts listening; a later one connects, sends its
 * message and fails with exit code 0. The message may reach the first one's callback later, so
 * tests wait on a condition variable before reading it. Other tests plant stale files, refuse
 * users or stall peers.
 */
#include "platform/plugins/single_instance.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/plugins/utf8.hpp"
#include "plugin_call.hpp"
#include "support/fake_app.hpp"
#include "temp_dir.hpp"

extern char** environ;

namespace quorvel::platform::plugins {
namespace {

using testing::FakeApp;
using testing::TempDir;

TEST(InstanceSocketPath, ReplacesDotsAndDashes) {
  // The folder goes in front unchanged, so it must end in a slash. Dots and dashes both become
  // underscores, so identifiers that differ only in those share a socket.
  EXPECT_EQ(instance_socket_path("/tmp/", "com.quorvel.app"), "/tmp/com_quorvel_app_si.sock");
  EXPECT_EQ(instance_socket_path("/run/x/", "org.my-app.beta-2"), "/run/x/org_my_app_beta_2_si.sock");
}

TEST(LaunchMessage, HasTheWireFormat) {
  LaunchMessage message{"/home/me", {"/usr/bin/quorvel", "--flag", "b"}};
  // The folder ends with two NULs and arguments are joined by one, with none at the end. The
  // length has to be given, as the literal holds NULs: 8 + 2 + 16 + 1 + 6 + 1 + 1 = 35.
  EXPECT_EQ(encode_launch_message(message), std::string("/home/me\0\0/usr/bin/quorvel\0--flag\0b", 35));
}

TEST(LaunchMessage, RoundTripsOddArguments) {
  // Empty arguments put NULs side by side, so decoding must split at the first pair and keep the
  // rest: folder "/x" with a first argument "" gives three NULs in a row, and the third already
  // separates two arguments.
  const std::vector<LaunchMessage> cases = {
      {"/home/me", {"/usr/bin/quorvel"}},
      {"", {"quorvel", "", "after an empty one"}},
      {"/with space/and\nnewline", {"q", "quoted \"arg\"", "; rm -rf / #", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x88"}},
      {"/", {"q", "", ""}},
      {"/x", {"", "first is empty"}},
  };
  for (const auto& message : cases) {
    EXPECT_EQ(decode_launch_message(encode_launch_message(message)), message) << message.cwd;
  }
}

TEST(LaunchMessage, BytesWithoutTheSeparatorAreNoMessage) {
  EXPECT_EQ(decode_launch_message(""), std::nullopt);
  EXPECT_EQ(decode_launch_message("/only/a/dir"), std::nullopt);
  EXPECT_EQ(decode_launch_message(std::string("/dir\0q", 6)), std::nullopt);
}

TEST(Utf8, KeepsValidTextAndReplacesOrDropsInvalid) {
  struct Case {
    std::string in, or_empty, lossy;
  };
  // Invalid input yields one U+FFFD for each bad byte, not one for the sequence: the two bytes
  // left of a cut three-byte character give two, the surrogate's three bytes give three.
  const std::vector<Case> cases = {
      {"plain", "plain", "plain"},
      {"\xC3\xA9\xF0\x9F\x9B\xA9", "\xC3\xA9\xF0\x9F\x9B\xA9", "\xC3\xA9\xF0\x9F\x9B\xA9"},
      {"bad\xFF", "", "bad\xEF\xBF\xBD"},
      {"\xC0\xAF", "", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong "/"
      {"\xED\xA0\x80", "", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"cut\xE2\x9C", "", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_or_empty(c.in), c.or_empty) << c.in;
    EXPECT_EQ(utf8_lossy(c.in), c.lossy) << c.in;
  }
}

// Collects what the running instance's callback receives.
struct Received {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<LaunchMessage> messages;

  SecondInstanceCallback callback() {
    return [this](App&, std::vector<std::string> args, std::string cwd) {
      std::lock_guard lock(mutex);
      messages.push_back({std::move(cwd), std::move(args)});
      changed.notify_all();
    };
  }
  // Waits up to ten seconds for at least `count` messages and answers false on timeout. The lock
  // is gone on return, so reading `messages` afterwards relies on no further delivery being under
  // way.
  bool wait_for(std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return messages.size() >= count; });
  }
};

// Launches made here share one temporary folder and therefore one socket path, which is what makes
// them meet. Their exit hook points into the fixture, so a launch must not outlive it; tests keep
// them as locals.
class SingleInstance : public ::testing::Test {
 protected:
  std::unique_ptr<Plugin> launch(SecondInstanceCallback callback, LaunchMessage message,
                                 OwnerCheck trusted = nullptr) {
    SingleInstanceOptions options;
    options.socket_dir = dir.path().string() + "/";
    options.launch_message = [message] { return message; };
    // Recording the code lets setup() return to the test, which can then look at both the failed
    // status and the code.
    options.exit_process = [this](int code) { exit_codes.push_back(code); };
    if (trusted) options.trusted = std::move(trusted);
    return single_instance(std::move(callback), std::move(options));
  }
  std::string socket_file() const { return (dir / "com_quorvel_app_si.sock").string(); }

  TempDir dir;
  std::shared_ptr<FakeApp> app = FakeApp::create();
  std::vector<int> exit_codes;
};

TEST_F(SingleInstance, SecondLaunchHandsItsMessageToTheFirstAndEnds) {
  Received received;
  auto first = launch(received.callback(), {"/first", {"quorvel"}});
  ASSERT_TRUE(first->setup(*app).ok());
  EXPECT_TRUE(exit_codes.empty());

  struct stat st {};
  ASSERT_EQ(::lstat(socket_file().c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  LaunchMessage second_message{"/home/me/work dir", {"/opt/quorvel", "", "--open=quorvel://x", "\xC3\xA9"}};
  auto second = launch(nullptr, second_message);
  EXPECT_FALSE(second->setup(*app).ok());  // the build does not go on
  EXPECT_EQ(exit_codes, std::vector<int>{0});

  ASSERT_TRUE(received.wait_for(1));
  EXPECT_EQ(received.messages[0], second_message);
}

TEST_F(SingleInstance, ExitRemovesTheSocketFile) {
  auto first = launch(nullptr, {"/", {"q"}});
  ASSERT_TRUE(first->setup(*app).ok());
  ASSERT_TRUE(std::filesystem::exists(socket_file()));
  // The plugin is still alive when the file is checked, so the removal has to come from the event
  // and not from its destructor.
  first->on_event(*app, RunEvent{RunEventKind::Exit});
  EXPECT_FALSE(std::filesystem::exists(socket_file()));

  // The next launch is the first instance again.
  auto next = launch(nullptr, {"/", {"q"}});
  EXPECT_TRUE(next->setup(*app).ok());
  EXPECT_TRUE(exit_codes.empty());
}

// What a listener killed without cleaning up leaves: a socket file that refuses connections.
void leave_stale_socket(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  // Closing the descriptor does not remove the bound file, so later connections find it with
  // nobody listening.
  ASSERT_EQ(::listen(fd, 1), 0);
  ::close(fd);
}

// A real listener in another process, killed outright: its socket file stays behind.
void kill_a_listener(const std::string& path) {
  std::string script = "require('net').createServer().listen(process.argv[1], () => console.log('up'))";
  std::vector<std::string> args = {QUORVEL_TEST_NODE, "-e", script, path};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  // Polls for up to ten seconds (1000 times 10 ms); the file appears once the child has bound it,
  // and killing it earlier would leave nothing behind.
  for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ASSERT_TRUE(std::filesystem::exists(path));
}

TEST_F(SingleInstance, TakesOverWhatACrashedInstanceLeftBehind) {
  const std::vector<std::function<void(const std::string&)>> leftovers = {
      kill_a_listener,
      leave_stale_socket,
      [](const std::string& path) { std::ofstream(path) << "not a socket"; },
  };
  for (const auto& leave : leftovers) {
    leave(socket_file());
    Received received;
    auto first = launch(received.callback(), {"/", {"q"}});
    ASSERT_TRUE(first->setup(*app).ok());
    EXPECT_TRUE(exit_codes.empty());

    auto second = launch(nullptr, {"/b", {"q", "x"}});
    (void)second->setup(*app);
    EXPECT_EQ(exit_codes, std::vector<int>{0});
    ASSERT_TRUE(received.wait_for(1));
    EXPECT_EQ(received.messages[0].args, (std::vector<std::string>{"q", "x"}));
    // Gives the path up before the next leftover is planted there: binding a socket fails where a
    // file already exists.
    first.reset();
    exit_codes.clear();
  }
}

TEST_F(SingleInstance, NeverWritesToAnInstanceOfAnotherUser) {
  Received received;
  auto first = launch(received.callback(), {"/", {"q"}});
  ASSERT_TRUE(first->setup(*app).ok());

  // The socket file's owner, then the connected peer's user, turn out to be someone else's.
  for (int untrusted_call : {0, 1}) {
    // The count is shared because the check may be copied along with its lambda. With 0 the first
    // check is refused; with 1 the first passes and the second is refused, which the count of at
    // least 2 below confirms.
    auto calls = std::make_shared<int>(0);
    auto second = launch(nullptr, {"/secret", {"q", "token"}},
                         [calls, untrusted_call](uid_t) { return (*calls)++ != untrusted_call; });
    EXPECT_TRUE(second->setup(*app).ok()) << untrusted_call;  // runs on, unguarded
    EXPECT_TRUE(exit_codes.empty());
    EXPECT_GE(*calls, untrusted_call + 1);
    EXPECT_TRUE(std::filesystem::exists(socket_file()));  // the other's socket stays
  }
  // Nothing reached the listener: the next message it gets is the first it gets.
  auto third = launch(nullptr, {"/third", {"q"}});
  (void)third->setup(*app);
  ASSERT_TRUE(received.wait_for(1));
  EXPECT_EQ(received.messages.size(), 1u);
  EXPECT_EQ(received.messages[0].cwd, "/third");
}

TEST_F(SingleInstance, ListenerIgnoresPeersOfAnotherUser) {
  Received received;
  // Starts at 0, so the first peer check yields false and later ones true. Atomic, as the listener
  // may check on another thread.
  std::atomic<int> peers{0};
  // The first peer is treated as another user's, later ones as ours.
  auto first = launch(received.callback(), {"/", {"q"}}, [&peers](uid_t) { return peers++ != 0; });
  ASSERT_TRUE(first->setup(*app).ok());

  for (const char* cwd : {"/ignored", "/delivered"}) {
    auto later = launch(nullptr, {cwd, {"q"}});
    (void)later->setup(*app);
  }
  ASSERT_TRUE(received.wait_for(1));
  EXPECT_EQ(received.messages[0].cwd, "/delivered");
}

TEST_F(SingleInstance, LeavesAPathTakenOverByAnotherInstanceAlone) {
  auto listener = InstanceListener::start(socket_file(), own_user_only(), [](LaunchMessage) {});
  ASSERT_TRUE(listener.ok());
  // Another instance replaced the file (after deciding ours was stale).
  ASSERT_EQ(::unlink(socket_file().c_str()), 0);
  auto other = InstanceListener::start(socket_file(), own_user_only(), [](LaunchMessage) {});
  ASSERT_TRUE(other.ok());
  // The file now at the path belongs to `other` though the path is the same, so stopping must not
  // go by the name alone.
  listener.value()->stop();
  EXPECT_TRUE(std::filesystem::exists(socket_file()));
  other.value()->stop();
  EXPECT_FALSE(std::filesystem::exists(socket_file()));
}

// A peer of the same user that connects and then sends a byte now and then, never finishing.
int connect_slow_peer(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  // One byte without the two NULs is no whole message, so the listener has to keep waiting. The
  // caller owns the descriptor and closes it.
  EXPECT_EQ(::send(fd, "/", 1, MSG_NOSIGNAL), 1);
  return fd;
}

TEST_F(SingleInstance, ASlowPeerHoldsNoSecondLaunchUp) {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<LaunchMessage> messages;
  // A deadline far longer than this test may wait: only serving side by side lets it pass.
  auto listener = InstanceListener::start(
      socket_file(), own_user_only(),
      [&](LaunchMessage message) {
        std::lock_guard lock(mutex);
        messages.push_back(std::move(message));
        changed.notify_all();
      },
      std::chrono::minutes(10));
  ASSERT_TRUE(listener.ok());
  std::vector<int> slow;
  // Connected before the second launch, so a listener serving peers in turn would still be waiting
  // on these.
  for (int i = 0; i < 3; ++i) slow.push_back(connect_slow_peer(socket_file()));

  auto second = launch(nullptr, {"/second", {"q"}});
  (void)second->setup(*app);
  EXPECT_EQ(exit_codes, std::vector<int>{0});
  std::unique_lock lock(mutex);
  EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(3), [&] { return !messages.empty(); }));
  lock.unlock();
  for (int fd : slow) ::close(fd);
}

TEST_F(SingleInstance, APeerGetsOneDeadlineForItsWholeMessage) {
  auto listener = InstanceListener::start(
      socket_file(), own_user_only(), [](LaunchMessage) {}, std::chrono::milliseconds(200));
  ASSERT_TRUE(listener.ok());
  int fd = connect_slow_peer(socket_file());
  // The listener hangs up once the deadline passes, whatever the peer still sends: a read here
  // ends with the connection closed, not with more waiting.
  timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  const auto start = std::chrono::steady_clock::now();
  char byte;
  // 0 means the other side closed the connection; running into the ten-second receive limit would
  // give -1 instead.
  EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ::close(fd);
}

TEST_F(SingleInstance, HasNoBridgeCommands) {
  auto plugin = launch(nullptr, {"/", {"q"}});
  EXPECT_NE(testing::rejection(testing::call(*plugin, *app, "anything")).find("anything"), std::string::npos);
}

TEST(CurrentLaunchMessage, CarriesTheWorkingDirectoryAndArguments) {
  LaunchMessage message = current_launch_message();
  EXPECT_EQ(message.cwd, std::filesystem::current_path().string());
  ASSERT_FALSE(message.args.empty());
  EXPECT_NE(message.args[0].find("plugins"), std::string::npos);  // this test program
}

}  // namespace
}  // namespace quorvel::platform::plugins
