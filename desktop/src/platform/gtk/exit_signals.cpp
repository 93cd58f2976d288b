#include "platform/gtk/exit_signals.hpp"

#include <fcntl.h>
#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// The engine's own setting for the signal above (exported by its library, not in its public
// headers); it must be called before the engine starts.
extern "C" void JSConfigureSignalForGC(int signal);

namespace quorvel::platform::gtk {

namespace {

// The pipe the handlers write to; both ends stay open for the life of the process.
int pipe_fds[2] = {-1, -1};

// The signal the web engine pauses its threads with: a real-time one that nobody sends by chance.
int engine_signal() { return SIGRTMIN + 2; }

void note_signal(int) {
  const int saved = errno;
  const char byte = 1;
  // Non-blocking: when the pipe is full, a signal is already waiting to be acted on.
  [[maybe_unused]] ssize_t written = ::write(pipe_fds[1], &byte, 1);
  errno = saved;
}

// The engine's own handler of its signal, kept when route_engine_signal puts ours in its place.
struct sigaction engine_action {};

bool is_handler(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) ? action.sa_sigaction != nullptr
                                        : action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

// The engine's threads send its signal to one another (a thread-directed signal from this very
// process); only those reach the engine's handler. The same signal sent from anywhere else would
// find the engine waiting for nothing and crash it, so it ends the program as the others do.
void on_engine_signal(int signal, siginfo_t* info, void* context) {
  const bool from_engine = info && info->si_code == SI_TKILL && info->si_pid == ::getpid();
  if (from_engine && is_handler(engine_action)) {
    if (engine_action.sa_flags & SA_SIGINFO)
      engine_action.sa_sigaction(signal, info, context);
    else
      engine_action.sa_handler(signal);
    return;
  }
  note_signal(signal);
}

}  // namespace

std::vector<int> exit_signals() {
  std::vector<int> caught = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,  SIGALRM,
                             SIGVTALRM, SIGPROF, SIGIO,   SIGXCPU, SIGPWR,  SIGSTKFLT};
  for (int n = SIGRTMIN; n <= SIGRTMAX; ++n)
    if (n != engine_signal()) caught.push_back(n);
  return caught;
}

void catch_exit_signals() {
  JSConfigureSignalForGC(engine_signal());
  if (pipe_fds[0] < 0 && ::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) std::abort();
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : exit_signals()) ::sigaction(signal, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

void route_engine_signal() {
  struct sigaction current {};
  if (::sigaction(engine_signal(), nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == on_engine_signal) return;
  engine_action = current;
  struct sigaction action {};
  action.sa_sigaction = on_engine_signal;
  action.sa_mask = current.sa_mask;
  sigaddset(&action.sa_mask, engine_signal());
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  ::sigaction(engine_signal(), &action, nullptr);
}

ExitSignalWatch::ExitSignalWatch(std::function<void()> on_signal) : on_signal_(std::move(on_signal)) {
  if (pipe_fds[0] < 0) return;
  source_ = g_unix_fd_add(
      pipe_fds[0], G_IO_IN,
      +[](gint fd, GIOCondition, gpointer data) -> gboolean {
        char bytes[64];
        while (::read(fd, bytes, sizeof bytes) > 0) {
        }
        static_cast<ExitSignalWatch*>(data)->on_signal_();
        return G_SOURCE_CONTINUE;
      },
      this);
}

ExitSignalWatch::~ExitSignalWatch() {
  if (source_) g_source_remove(source_);
}

}  // namespace quorvel::platform::gtk
