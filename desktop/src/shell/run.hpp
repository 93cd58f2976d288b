// The shell's start: registers the plugins and hooks with the platform's builder, builds the
// configuration on a thread with an 8 MiB stack, builds the application and runs its event loop.
#pragma once

#include <functional>
#include <memory>

#include "config/context.hpp"
#include "platform/platform.hpp"
#include "shell/clock.hpp"
#include "shell/threads.hpp"

namespace quorvel::shell {

// What `run` takes from outside besides the builder. The product uses the defaults; tests replace
// parts of it.
struct Startup {
  // Builds the configuration; runs on the configuration thread. Default: the compiled
  // configuration over the embedded assets.
  std::function<config::Context()> make_context;
  CreateThread create_thread = pthread_create;
  std::shared_ptr<Clock> clock = real_clock();
};

// Runs the program on the calling (main) thread and returns the exit code when the event loop
// ends; the caller ends the process with it. Every start-up failure ends the process with a
// message on standard error.
int run(std::unique_ptr<platform::Builder> builder, Startup startup = {});

}  // namespace quorvel::shell
