/*
 * Logs first, because std::_Exit then ends the process without destroying statics.
 */
#include "shell/stop.hpp"

#include <cstdlib>

#include "shell/log_line.hpp"

namespace quorvel::shell {

void stop(std::string_view message, int status) {
  log_line(message);
  std::_Exit(status);
}

}  // namespace quorvel::shell
