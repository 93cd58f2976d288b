// Dispatch to the GTK main thread. Requests from other threads are queued on the default main
// context; requests that answer wait for the main thread's answer. While the event loop is not
// running (before it starts or after it ended) a request from another thread fails at once
// instead of waiting for a loop that will never run it.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/status.hpp"

namespace quorvel::platform::gtk {

// The thread that builds the application is the main thread.
void mark_main_thread();
bool on_main_thread();
void set_loop_running(bool running);
bool loop_running();

// Runs `task` on the main thread: at once when called there, else queued.
void post_to_main(std::function<void()> task);

// Runs `task` on the main thread on a later turn of its loop, even when called there.
void post_to_main_later(std::function<void()> task);

// Runs `task` on the main thread and returns its answer.
template <class T>
Result<T> call_on_main(std::function<Result<T>()> task) {
  if (on_main_thread()) return task();
  if (!loop_running()) return Result<T>::failure("the event loop is not running");
  auto promise = std::make_shared<std::promise<Result<T>>>();
  auto future = promise->get_future();
  post_to_main([promise, task = std::move(task)] { promise->set_value(task()); });
  return future.get();
}

inline Status call_on_main_status(std::function<Status()> task) {
  auto result = call_on_main<bool>([task = std::move(task)]() -> Result<bool> {
    auto status = task();
    if (!status.ok()) return Result<bool>::failure(status.error());
    return true;
  });
  return result.ok() ? Status::success() : Status::failure(result.error());
}

}  // namespace quorvel::platform::gtk
