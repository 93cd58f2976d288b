// The program's entry: prepares the process and hands over to the shell's `run` with the GTK
// backend's builder.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/gtk/backend.hpp"

#if __has_include("lib/run.hpp")
#include "lib/run.hpp"
#define QUORVEL_HAVE_SHELL_RUN 1
#else
#include <iostream>

#include "config/context.hpp"
#endif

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
  signal(SIGPIPE, SIG_IGN);
}

#ifndef QUORVEL_HAVE_SHELL_RUN
// Until the shell's functions are part of the build: the window with its page, nothing more.
int run(std::unique_ptr<quorvel::platform::Builder> builder) {
  namespace config = quorvel::config;
  auto context = config::run_context_on_thread(config::embedded_assets());
  context.assets = &config::embedded_assets();
  auto application = builder->build(std::move(context));
  if (!application.ok()) {
    std::cerr << "error while building Quorvel: " << application.error() << std::endl;
    return 1;
  }
  return application.value()->run([](quorvel::platform::App&, const quorvel::platform::RunEvent&) {});
}
#endif

}  // namespace

[[noreturn]] void shell_main() {
  prepare_process();
  std::exit(run(quorvel::platform::gtk::builder()));
}

int main() { shell_main(); }
