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
// and the one the web engine keeps for pausing its own threads (see route_engine_signal).
std::vector<int> exit_signals();

// Installs the handlers. Call once, first thing in main, before any thread starts and before the
// web engine starts: it also gives the engine a real-time signal of its own for pausing its
// threads (by default it takes SIGUSR1, and a SIGUSR1 sent from outside then crashes the program).
void catch_exit_signals();

// Puts a handler in front of the engine's own for its signal, once the engine has set it (after
// the web context is made): the engine's threads still pause one another with it, while the same
// signal sent from outside the process ends the program as the signals above do.
void route_engine_signal();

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
