/*
 * Hands tasks from posting threads to the one thread inside serve(), with a single mutex guarding
 * the queue, both flags and the serving thread's id. Tasks are taken in posting order, and a stop
 * is noticed between tasks, never in the middle of one.
 */
#include "platform/headless/task_queue.hpp"

#include <utility>

namespace quorvel::platform::headless {

bool TaskQueue::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
  return true;
}

void TaskQueue::serve() {
  std::unique_lock lock(mutex_);
  serving_ = std::this_thread::get_id();
  stopping_ = false;
  while (!stopping_) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (stopping_) break;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    // The mutex is not recursive, so it is released while the task runs: the task may then call
    // post(), stop() or close() itself.
    lock.unlock();
    task();
    lock.lock();
  }
}

void TaskQueue::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
}

void TaskQueue::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    stopping_ = true;
    dropped.swap(tasks_);
  }
  wake_.notify_all();
  // `dropped` is destroyed here, outside the lock: a task may own a promise whose waiter wakes.
}

bool TaskQueue::on_serving_thread() const {
  std::lock_guard lock(mutex_);
  return serving_ == std::this_thread::get_id();
}

std::optional<std::thread::id> TaskQueue::serving_thread() const {
  std::lock_guard lock(mutex_);
  return serving_;
}

}  // namespace quorvel::platform::headless
