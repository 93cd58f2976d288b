// A queue of tasks served by one thread: the headless backend's main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace quorvel::platform::headless {

class TaskQueue {
 public:
  // Adds a task; false when the queue is closed (the task is dropped).
  bool post(std::function<void()> task);

  // Serves tasks on the calling thread until stop() is called, then returns. The calling thread
  // is the serving thread from here on.
  void serve();
  // Makes serve() return after the task it is running; tasks still queued stay queued.
  void stop();
  // Refuses every later post and drops what is queued.
  void close();

  bool on_serving_thread() const;
  std::optional<std::thread::id> serving_thread() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::optional<std::thread::id> serving_;
  bool stopping_ = false;
  bool closed_ = false;
};

}  // namespace quorvel::platform::headless
