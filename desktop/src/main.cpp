// The program's entry: prepares the process and hands over to the shell's `run` with the GTK
// backend's builder.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/gtk/backend.hpp"
#include "platform/gtk/exit_signals.hpp"
#include "platform/startup_trace.hpp"
#include "shell/run.hpp"

namespace {

// A closed standard descriptor is reopened on "/dev/null", so that nothing the program opens
// later takes its number and receives output meant for it.
void reopen_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened == -1) std::abort();
    if (opened != fd) {
      if (dup2(opened, fd) == -1) std::abort();
      close(opened);
    }
  }
}

void prepare_process() {
  reopen_closed_standard_descriptors();
  quorvel::platform::gtk::catch_exit_signals();
}

}  // namespace

[[noreturn]] void shell_main() {
  quorvel::platform::trace_startup("main entered");
  prepare_process();
  std::exit(quorvel::shell::run(quorvel::platform::gtk::builder()));
}

int main() { shell_main(); }
