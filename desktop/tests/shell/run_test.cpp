/*
 * Tests the shell's `run` from start to exit code: plugin order, window and setup hook, the thread
 * that builds the configuration, and the ways a start-up can fail. The successful runs keep the
 * loop on a thread of its own and read the harness's records. The failing ones end the process, so
 * they run as death tests in a child, where `run_with` injects one fault and the parent checks
 * exit status and standard error.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "plugin_stand_ins.hpp"
#include "shell/page_contract.hpp"
#include "shell/stop.hpp"
#include "shell/threads.hpp"
#include "support.hpp"

namespace quorvel::shell::testing {
namespace {

using ::testing::ExitedWithCode;

TEST(Run, RegistersTheSixPluginsInOrderWithTheWindowStateDefaults) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());

  const std::vector<std::string> order{"updater",         "process",      "notification",
                                       "single-instance", "window-state", "opener"};
  EXPECT_EQ(harness.plugin_names(), order);
  auto calls = factory_calls();
  ASSERT_GE(calls.size(), 6u);
  // The log spans the whole process, so only its last six entries belong to this shell. The size
  // check above keeps `end() - 6` valid.
  std::vector<FactoryCall> last(calls.end() - 6, calls.end());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(last[i].plugin, order[i]);
  EXPECT_EQ(last[4].window_state_file, ".window-state.json");
  EXPECT_EQ(last[4].window_state_flags, 63u);
}

TEST(Run, CreatesTheWindowThenCallsTheSetupHookOnceOnTheLoopThread) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  // A page load, a close and a reopen follow the start-up, to show that none of them calls the
  // setup hook again.
  harness.page_load(platform::PageLoadEvent::Finished);
  harness.request_close();
  harness.reopen();
  ASSERT_TRUE(harness.wait_for(Request::Focus));

  auto records = harness.records();
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(requests(records).at(0), Request::WindowCreated);
  EXPECT_EQ(records[0].window, "main");
  EXPECT_EQ(requests(records).at(1), Request::SetupHook);
  EXPECT_EQ(requests(records).at(2), Request::TrayBuilt);
  EXPECT_EQ(harness.records(Request::SetupHook).size(), 1u);
  EXPECT_EQ(harness.records(Request::WindowCreated).size(), 1u);
  expect_on_loop_thread(harness);
  // `stop` joins the thread, so the count below also covers the shutdown.
  EXPECT_EQ(shell.stop(0), 0);
  EXPECT_EQ(harness.records(Request::SetupHook).size(), 1u);
}

TEST(Run, ReturnsTheExitCodeOfTheLoop) {
  Harness harness;
  RunningShell shell(harness);
  ASSERT_TRUE(shell.running());
  EXPECT_EQ(shell.stop(3), 3);
}

TEST(Run, BuildsTheConfigurationOnAThreadWithAn8MiBStack) {
  // Static so that the lambda given as `create_thread` can write it without a capture.
  static std::size_t stack_size = 0;
  static bool other_thread = false;
  Harness harness;
  Startup startup;
  startup.clock = std::make_shared<ManualClock>();
  const auto caller = std::this_thread::get_id();
  startup.make_context = [caller] {
    other_thread = std::this_thread::get_id() != caller;
    return test_context();
  };
  // Notes the stack size asked for and then really starts the thread, so that the start-up goes on
  // as usual.
  startup.create_thread = [](pthread_t* thread, const pthread_attr_t* attributes, void* (*body)(void*),
                             void* arg) {
    pthread_attr_getstacksize(attributes, &stack_size);
    return pthread_create(thread, attributes, body, arg);
  };
  // `run` blocks until the loop exits, so it gets a thread of its own. Joining it before the
  // checks makes the two statics safe to read.
  std::thread main([&] { EXPECT_EQ(run(harness.builder(), startup), 0); });
  ASSERT_TRUE(harness.wait_until_running());
  harness.app()->exit(0);
  main.join();
  EXPECT_EQ(stack_size, 8u * 1024 * 1024);
  EXPECT_TRUE(other_thread);
}

// ---- Start-up failures, each in a child process.

enum class Fault { ThreadRefused, ConfigurationThrows, BuildFails, WindowFails, TrayFails, NoIcon };

// Runs in the death test's child and never returns. The 100 marks a return from `run`: 0 becomes
// 100, which no case expects, and 1 becomes 101, so the cases that expect status 1 pass only if
// the process ends inside `run`.
[[noreturn]] void run_with(Fault fault) {
  Harness harness;
  Startup startup;
  startup.make_context = test_context;
  startup.clock = std::make_shared<ManualClock>();
  switch (fault) {
    case Fault::ThreadRefused:
      startup.create_thread = [](pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) {
        // The error is the return value, as with `pthread_create`, which doesn't report through
        // `errno`.
        return EAGAIN;
      };
      break;
    case Fault::ConfigurationThrows:
      startup.make_context = []() -> config::Context {
        throw std::invalid_argument("version does not parse");
      };
      break;
    case Fault::BuildFails:
      harness.fail_build("window-state file unreadable");
      break;
    case Fault::WindowFails:
      harness.fail_window_creation("no display");
      break;
    case Fault::TrayFails:
      harness.fail_tray("no tray host");
      break;
    case Fault::NoIcon:
      harness.drop_default_window_icon();
      break;
  }
  std::exit(100 + run(harness.builder(), startup));
}

struct StartupFailure {
  const char* name;
  Fault fault;
  int status;
  const char* message;  // a regular expression over standard error
};

// Found by GoogleTest through argument-dependent lookup; a failing case is then printed by its
// name instead of its raw bytes.
void PrintTo(const StartupFailure& failure, std::ostream* out) { *out << failure.name; }

class StartupFailures : public ::testing::TestWithParam<StartupFailure> {};

TEST_P(StartupFailures, StopWithTheirMessageAndStatus) {
  // The threadsafe style starts the test binary anew for the child instead of only forking, which
  // matters when the process may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto& failure = GetParam();
  EXPECT_EXIT(run_with(failure.fault), ExitedWithCode(failure.status), failure.message);
}

// The anchors and the closing newline make each message the whole of standard error. The text
// after the last colon is the one injected in `run_with`; a tray failure also carries the setup
// hook's prefix, which a window failure lacks.
INSTANTIATE_TEST_SUITE_P(
    Run, StartupFailures,
    ::testing::Values(
        StartupFailure{"ThreadRefused", Fault::ThreadRefused, 1,
                       "^unable to create thread with 8MiB stack: Resource temporarily unavailable\n$"},
        StartupFailure{"ConfigurationThrows", Fault::ConfigurationThrows, 101,
                       "^the generated configuration failed during its creation\n$"},
        StartupFailure{"BuildFails", Fault::BuildFails, 1,
                       "^error while building Quorvel: window-state file unreadable\n$"},
        StartupFailure{"WindowFails", Fault::WindowFails, 1, "^Failed to setup app: no display\n$"},
        StartupFailure{"TrayFails", Fault::TrayFails, 1,
                       "^Failed to setup app: error encountered during setup hook: no tray host\n$"},
        StartupFailure{"NoIcon", Fault::NoIcon, 1, "^the configuration has no default window icon\n$"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpawnDetached, StopsWhenTheThreadCannotStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto refuse = [](pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; };
  // The statement runs in the child, and the empty job never starts because `refuse` creates no
  // thread.
  EXPECT_EXIT(spawn_detached([] {}, refuse), ExitedWithCode(kStartupFailureStatus),
              "^failed to spawn thread: Resource temporarily unavailable\n$");
}

}  // namespace
}  // namespace quorvel::shell::testing
