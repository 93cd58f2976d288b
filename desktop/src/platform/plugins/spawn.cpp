/*
 * Starts a program found on PATH as a child process that nobody has to wait for. The argument
 * vector is turned into a null-terminated pointer array, SpawnAttributes supplies the child's
 * signal state, and a detached thread collects the exit status. The status returned covers the
 * start only, so a program that starts and then fails still counts as a success.
 */
#include "platform/plugins/spawn.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace quorvel::platform::plugins {
namespace {

class SpawnAttributes {
 public:
  SpawnAttributes() {
    ok_ = ::posix_spawnattr_init(&attr_) == 0;
    if (!ok_) return;
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // The program ignores SIGPIPE; an ignored signal would stay ignored across exec.
    sigaddset(&defaults, SIGPIPE);
    ok_ = ::posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
          ::posix_spawnattr_setsigdefault(&attr_, &defaults) == 0 &&
          ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
  }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attr_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  bool ok() const { return ok_; }
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_{};
  bool ok_ = false;
};

}  // namespace

Status spawn_detached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return Status::failure("no program to start");
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow the strings in argv, which must stay unchanged until posix_spawnp returns;
  // the cast only satisfies its signature.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  SpawnAttributes attributes;
  if (!attributes.ok()) return Status::failure("could not prepare to start " + argv[0]);
  pid_t pid = 0;
  int error = ::posix_spawnp(&pid, argv[0].c_str(), nullptr, attributes.get(), args.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (error != 0) return Status::failure("could not start " + argv[0] + ": " + std::strerror(error));
  // Without a waitpid the ended child would stay a zombie for as long as this program runs. The
  // thread outlives this call, hence pid is captured by value; an interrupted wait is retried.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return Status::success();
}

}  // namespace quorvel::platform::plugins
