// The headless backend: the platform's interfaces without a display, for tests. Its event loop is
// a real one, a task queue served by the thread that calls Application::run, and every request is
// carried out there and recorded with the time and the thread it was carried out on. A Harness
// hands out the builder, steers the backend as the system would (a close request, the Dock's
// reopen, a tray menu event, page loads) and injects faults. Before the loop starts, requests are
// carried out at once on the calling thread, which is the one that will run the loop.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/platform.hpp"

namespace quorvel::platform::headless {

enum class Request {
  WindowCreated,    // the loop created a configured window
  SetupHook,        // the loop called the setup hook
  ClosePrevented,   // a close request's listener prevented the close
  WindowDestroyed,  // a close request went through
  AppShow,
  AppHide,
  Exit,  // value: the exit code
  Restart,
  Eval,           // text: the script
  IsFullscreen,   // value: the answer (1 or 0)
  SetFullscreen,  // value: the argument (1 or 0)
  Unminimize,
  WindowShow,
  Focus,
  TrayBuilt,
};

std::string_view name(Request request);

struct Record {
  Request request;
  std::string window;  // the window's label for window and webview requests
  std::string text;    // the evaluated script
  int value = 0;
  bool ok = true;  // false when the request failed
  std::chrono::steady_clock::time_point at;
  std::thread::id thread;
};

class HeadlessApp;

class Harness {
 public:
  Harness();
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // The builder to hand to the code under test; one per harness.
  std::unique_ptr<Builder> builder();

  // ---- What happened
  std::vector<Record> records() const;
  std::vector<Record> records(Request request) const;
  // Waits until at least `count` records (of `request`, in the second form) exist.
  bool wait_for_records(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  bool wait_for(Request request, std::size_t count = 1,
                std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Waits until the loop serves requests (windows created and the setup hook has returned).
  bool wait_until_running(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  std::optional<std::thread::id> loop_thread() const;
  std::vector<std::string> plugin_names() const;
  std::optional<TraySpec> tray() const;
  // The application handle, once the application is built.
  std::shared_ptr<App> app() const;

  // ---- The system's side; each is carried out on the loop thread
  void request_close(std::string label = "main");
  void reopen(bool has_visible_windows = true);
  void tray_menu_event(std::string id);
  void page_load(PageLoadEvent event, std::string label = "main",
                 std::string url = "quorvel://localhost/index.html");
  void remove_window(std::string label = "main");

  // ---- Faults
  // The answers of the next full-screen tests, in order; "not in full screen" after them.
  enum class Fullscreen { Yes, No, Fails };
  void answer_fullscreen(std::vector<Fullscreen> answers);
  void answer_fullscreen_for(int tests);        // "in full screen" for the next `tests` tests
  void fail_fullscreen_test(bool fail = true);  // every test fails until told otherwise
  void fail_set_fullscreen(bool fail = true);
  void fail_build(std::string error);            // Builder::build fails
  void fail_window_creation(std::string error);  // the loop cannot create its windows
  void fail_tray(std::string error);             // App::build_tray fails
  void drop_default_window_icon();

 private:
  std::shared_ptr<HeadlessApp> app_;
  bool builder_taken_ = false;
};

}  // namespace quorvel::platform::headless
