// One background thread that runs tasks in the order they were posted, so that slow plugin
// commands (transfers, D-Bus calls) never block the thread that serves the bridge.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace quorvel::platform::plugins {

class Worker {
 public:
  Worker();
  ~Worker();  // raises the stop flag, runs what is still queued, then joins
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void post(std::function<void()> task);
  // Posts a command's work; an exception it throws becomes the command's rejection.
  template <class Reply, class Task>
  void post_command(Reply reply, Task task) {
    post([reply = std::move(reply), task = std::move(task)] {
      try {
        task(reply);
      } catch (const std::exception& error) {
        reply.reject(error.what());
      }
    });
  }
  // Raised when the worker is being destroyed; long tasks poll it to give up early.
  const std::atomic<bool>& stopping() const { return stopping_; }

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace quorvel::platform::plugins
