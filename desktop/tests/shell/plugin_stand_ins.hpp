// Stand-ins of the six plugin factories for the shell's tests: each plugin does nothing and every
// factory call is logged, so that a test sees what the shell registered, in which order and with
// which settings, and can play the single-instance guard's second launch.
#pragma once

#include <string>
#include <vector>

#include "platform/plugins.hpp"

namespace quorvel::shell::testing {

struct FactoryCall {
  std::string plugin;
  std::string window_state_file;  // window_state only
  unsigned window_state_flags = 0;
};

std::vector<FactoryCall> factory_calls();

// Plays a second launch as the single-instance guard's listener does: calls the callback that the
// shell registered, from the calling (non-main) thread. False when no callback was registered.
bool second_launch(platform::App& app, std::vector<std::string> args, std::string cwd);

}  // namespace quorvel::shell::testing
