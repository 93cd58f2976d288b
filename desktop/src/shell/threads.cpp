/*
 * Starts threads by moving the body to the heap and passing its address to thread_main, which
 * takes it over and deletes it after the call. The joined variant hands error numbers back to its
 * caller, while the detached one stops the program. Both take the create function as a parameter,
 * so a caller can substitute one that fails.
 */
#include "shell/threads.hpp"

#include <memory>
#include <string>
#include <system_error>

#include "shell/stop.hpp"

namespace quorvel::shell {

namespace {

void* thread_main(void* argument) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
  (*body)();
  return nullptr;
}

// Starts the thread; on success the new thread owns `body`.
int start(std::function<void()> body, const pthread_attr_t* attributes, pthread_t* thread,
          CreateThread create) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  int error = create(thread, attributes, thread_main, owned.get());
  // On failure `owned` still frees the body here. On success release() only forgets the pointer,
  // so it does not matter if the new thread has already run and deleted the body.
  if (error == 0) owned.release();
  return error;
}

class Attributes {
 public:
  Attributes() { pthread_attr_init(&attributes_); }
  ~Attributes() { pthread_attr_destroy(&attributes_); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  pthread_attr_t* get() { return &attributes_; }

 private:
  pthread_attr_t attributes_{};
};

}  // namespace

int run_on_new_thread(std::function<void()> body, std::size_t stack_size, CreateThread create) {
  Attributes attributes;
  // A size the system rejects, such as one below PTHREAD_STACK_MIN, is returned before any thread
  // exists.
  if (int error = pthread_attr_setstacksize(attributes.get(), stack_size); error != 0) return error;
  pthread_t thread{};
  if (int error = start(std::move(body), attributes.get(), &thread, create); error != 0) return error;
  return pthread_join(thread, nullptr);
}

void spawn_detached(std::function<void()> body, CreateThread create) {
  Attributes attributes;
  pthread_attr_setdetachstate(attributes.get(), PTHREAD_CREATE_DETACHED);
  pthread_t thread{};
  if (int error = start(std::move(body), attributes.get(), &thread, create); error != 0) {
    stop("failed to spawn thread: " + std::generic_category().message(error));
  }
}

}  // namespace quorvel::shell
