// The headless backend itself: the rules the shell's tests rely on.
#include "platform/headless/headless.hpp"

#include <gtest/gtest.h>

#include "support.hpp"

namespace quorvel::shell::testing {
namespace {

// An application on the headless backend with no hooks, its loop on a thread of its own.
struct Loop {
  // Builds the application on the calling thread but runs it on the new one, then blocks until the
  // harness reports a running loop or gives up. The outcome lands in `running`, which each test
  // asserts before going on. Both lambdas capture `this`, so the object must stay where it was
  // built.
  explicit Loop(Harness& harness) {
    auto builder = harness.builder();
    builder->setup([this](platform::App& app) {
      setup_saw_window = app.get_window("main") != nullptr;
      return platform::Status::success();
    });
    auto built = builder->build(test_context());
    application = std::move(built.value());
    thread = std::thread([this] { result = application->run({}).value(); });
    running = harness.wait_until_running();
  }
  ~Loop() {
    // The exit request has to come before the join: `run` returns only once the loop ends, and the
    // join would otherwise wait forever.
    application->app().exit(0);
    thread.join();
  }
  std::unique_ptr<platform::Application> application;
  std::thread thread;
  // Written by the loop's thread when `run` returns, so it may be read only after the join; -1
  // means not yet returned.
  int result = -1;
  bool running = false;
  bool setup_saw_window = false;
};

TEST(Headless, RequestsFromOtherThreadsAreCarriedOutOnTheLoopThread) {
  Harness harness;
  Loop loop(harness);
  ASSERT_TRUE(loop.running);
  EXPECT_TRUE(loop.setup_saw_window);
  auto app = harness.app();

  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i) {
    // Each caller makes one show and one eval, hence the four records of each below. The
    // `ASSERT_TRUE` leaves only this lambda, in which case the eval count falls short too.
    callers.emplace_back([app] {
      EXPECT_TRUE(app->show().ok());
      auto window = app->get_window("main");
      ASSERT_TRUE(window);
      EXPECT_TRUE(window->is_fullscreen().ok());
      EXPECT_TRUE(window->webview()->eval("1").ok());
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(harness.records(Request::AppShow).size(), 4u);
  EXPECT_EQ(harness.records(Request::Eval).size(), 4u);
  ASSERT_TRUE(harness.loop_thread().has_value());
  EXPECT_NE(*harness.loop_thread(), std::this_thread::get_id());
  expect_on_loop_thread(harness);
}

TEST(Headless, AnUnpreventedCloseDestroysTheWindow) {
  Harness harness;
  Loop loop(harness);
  ASSERT_TRUE(loop.running);
  harness.request_close();
  ASSERT_TRUE(harness.wait_for(Request::WindowDestroyed));
  EXPECT_EQ(harness.app()->get_window("main"), nullptr);
}

TEST(Headless, RequestsFailOnceTheLoopHasEnded) {
  Harness harness;
  std::shared_ptr<platform::Window> window;
  {
    // The inner scope ends the loop: the destructor exits and joins before the checks below, while
    // the shared pointer keeps the window handle usable.
    Loop loop(harness);
    ASSERT_TRUE(loop.running);
    window = harness.app()->get_window("main");
  }
  EXPECT_FALSE(harness.app()->hide().ok());
  EXPECT_FALSE(window->is_fullscreen().ok());
  EXPECT_FALSE(window->webview()->eval("1").ok());
  // The one exit is that of the destructor above.
  EXPECT_EQ(harness.records(Request::Exit).size(), 1u);
}

TEST(Headless, ScriptedFullScreenAnswers) {
  Harness harness;
  Loop loop(harness);
  ASSERT_TRUE(loop.running);
  auto window = harness.app()->get_window("main");
  // Answers are used up in order: the first query gives true, the second an error, and the third,
  // with the script exhausted, succeeds with false.
  harness.answer_fullscreen({Harness::Fullscreen::Yes, Harness::Fullscreen::Fails});
  auto first = window->is_fullscreen();
  auto second = window->is_fullscreen();
  auto third = window->is_fullscreen();
  ASSERT_TRUE(first.ok());
  EXPECT_TRUE(first.value());
  EXPECT_FALSE(second.ok());
  ASSERT_TRUE(third.ok());
  EXPECT_FALSE(third.value());
  harness.fail_set_fullscreen();
  EXPECT_FALSE(window->set_fullscreen(false).ok());
}

}  // namespace
}  // namespace quorvel::shell::testing
