/*
 * Moves closures onto the main thread: posting hands a heap copy to a GLib source, and run_task
 * takes it back, runs it once and frees it. Thread ids are compared with a plain variable, so
 * mark_main_thread() has to run before other threads start asking.
 */
#include "platform/gtk/main_thread.hpp"

#include <glib.h>

#include <atomic>
#include <thread>

namespace quorvel::platform::gtk {

namespace {
std::atomic<bool> running{false};
std::thread::id main_thread_id = std::this_thread::get_id();  // replaced by mark_main_thread()

gboolean run_task(gpointer data) {
  std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(data));
  (*task)();
  return G_SOURCE_REMOVE;
}
}  // namespace

void mark_main_thread() { main_thread_id = std::this_thread::get_id(); }
bool on_main_thread() { return std::this_thread::get_id() == main_thread_id; }

void set_loop_running(bool value) { running = value; }
bool loop_running() { return running; }

void post_to_main(std::function<void()> task) {
  if (on_main_thread()) return task();
  auto data = std::make_unique<std::function<void()>>(std::move(task));
  // run_task takes the ownership back.
  g_main_context_invoke_full(g_main_context_default(), G_PRIORITY_DEFAULT, run_task, data.release(), nullptr);
}

void post_to_main_later(std::function<void()> task) {
  auto data = std::make_unique<std::function<void()>>(std::move(task));
  // Default priority, not the lower one idle sources normally get, so redraws cannot hold the task
  // back.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_task, data.release(), nullptr);
}

}  // namespace quorvel::platform::gtk
