// Starting the shell's own threads on POSIX threads, so that the stack size can be set and a
// failure to start is reported with the system's error.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace quorvel::shell {

using CreateThread = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

// The stack of the thread that builds the configuration.
inline constexpr std::size_t kConfigurationStackSize = 8 * 1024 * 1024;

// Runs `body` on a new thread with `stack_size` bytes of stack and waits for it to end. Returns 0,
// or the error number when the thread could not be started (the body then never runs).
int run_on_new_thread(std::function<void()> body, std::size_t stack_size,
                      CreateThread create = pthread_create);

// Starts `body` on a detached thread with the default stack; stops the program with "failed to
// spawn thread" when the thread cannot be started.
void spawn_detached(std::function<void()> body, CreateThread create = pthread_create);

}  // namespace quorvel::shell
