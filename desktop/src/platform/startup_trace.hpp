// Start-up marks for the start-up benchmark. Only when the environment variable
// QUORVEL_STARTUP_TRACE names a file does each mark append one line to it: the wall-clock time in
// milliseconds since the epoch (to the microsecond), a blank and the mark's name. Otherwise
// nothing is written anywhere: the shell keeps no log of its own.
#pragma once

#include <string_view>

namespace quorvel::platform {

// Whether marks are being written (the variable was set when the first mark was asked for).
bool startup_tracing();

// Appends the mark `name`, stamped now, when tracing; does nothing otherwise. Any thread.
void trace_startup(std::string_view name);

}  // namespace quorvel::platform
