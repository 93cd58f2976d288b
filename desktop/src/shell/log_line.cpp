/*
 * Sends a message and its newline to standard error with direct write calls, going on after
 * partial or interrupted writes and giving up silently on any other error.
 */
#include "shell/log_line.hpp"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace quorvel::shell {

void log_line(std::string_view message) {
  std::string line(message);
  line += '\n';
  const char* at = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t written = ::write(STDERR_FILENO, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    at += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace quorvel::shell
