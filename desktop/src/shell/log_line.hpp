// One line on standard error, written whole with no buffering in between, from any thread.
#pragma once

#include <string_view>

namespace quorvel::shell {

void log_line(std::string_view message);

}  // namespace quorvel::shell
