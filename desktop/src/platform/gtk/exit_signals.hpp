// Signals that would end the program: each one ends it as a quit does instead, so the exit events
// run (the window state is written, the single-instance socket removed). A signal's handler only
// notes it; the main loop acts on it.
#pragma once

#include <glib.h>

#include <functional>
#include <vector>

namespace quorvel::platform::gtk {

// The signals caught: every one whose default ends the process and that can be caught, except
// those a fault raises (a handler cannot mend a bad access, and saving from a broken process could
// write a broken state), SIGPIPE and SIGXFSZ, which are ignored (a failed write says so itself),
// and the one the web engine keeps for pausing its own threads.
std::vector<int> exit_signals();

// Installs the handlers. Call once, first thing in main, before any thread starts and before the
// web engine starts: it also gives the engine a real-time signal of its own for pausing its
// threads (by default it takes SIGUSR1, and a SIGUSR1 sent from outside then crashes the program).
void catch_exit_signals();

// While it lives, `on_signal` runs on the main loop for each signal caught.
class ExitSignalWatch {
 public:
  explicit ExitSignalWatch(std::function<void()> on_signal);
  ~ExitSignalWatch();
  ExitSignalWatch(const ExitSignalWatch&) = delete;
  ExitSignalWatch& operator=(const ExitSignalWatch&) = delete;

 private:
  std::function<void()> on_signal_;
  guint source_ = 0;
};

}  // namespace quorvel::platform::gtk
