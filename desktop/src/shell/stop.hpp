// Ending the program during start-up: one line on standard error, then the exit status.
#pragma once

#include <string_view>

namespace quorvel::shell {

inline constexpr int kStartupFailureStatus = 1;
inline constexpr int kConfigurationFailureStatus = 101;

// Writes the message and a newline to standard error and ends the process at once, without
// running exit handlers while the platform's threads still run.
[[noreturn]] void stop(std::string_view message, int status = kStartupFailureStatus);

}  // namespace quorvel::shell
