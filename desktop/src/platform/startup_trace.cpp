#include "platform/startup_trace.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorvel::platform {

namespace {

// The trace file, opened once; -1 when not tracing. Never closed: it lives as long as the process.
int trace_descriptor() {
  static const int fd = [] {
    const char* path = std::getenv("QUORVEL_STARTUP_TRACE");
    if (path == nullptr || *path == '\0') return -1;
    return ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  }();
  return fd;
}

}  // namespace

bool startup_tracing() { return trace_descriptor() >= 0; }

void trace_startup(std::string_view name) {
  const int fd = trace_descriptor();
  if (fd < 0) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  char stamp[32];
  const int length = std::snprintf(stamp, sizeof stamp, "%lld.%03lld ", micros / 1000, micros % 1000);
  std::string line(stamp, static_cast<std::size_t>(length));
  line.append(name);
  line.push_back('\n');
  // One write for the whole line: O_APPEND keeps lines from several threads apart.
  (void)!::write(fd, line.data(), line.size());
}

}  // namespace quorvel::platform
