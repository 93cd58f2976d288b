// Starting a helper program without a shell: the program is looked up on PATH and gets its
// arguments as an array, so no character of an argument is ever interpreted.
#pragma once

#include <string>
#include <vector>

#include "platform/status.hpp"

namespace quorvel::platform::plugins {

// Starts argv[0] with `argv` and returns once it has started; the child is reaped in the
// background. The child gets the default signal dispositions and an empty signal mask.
Status spawn_detached(const std::vector<std::string>& argv);

}  // namespace quorvel::platform::plugins
