// Bringing the program back: the Dock's reopen event and a second launch.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace quorvel::shell {

// The event loop's run-event handler: the reopen event shows the program; every other event is
// left alone, so an exit request is never prevented.
void on_run_event(platform::App& app, const platform::RunEvent& event);

// The single-instance guard's callback: the second launch's arguments and working directory are
// ignored; the program comes to the front.
void on_second_instance(platform::App& app, std::vector<std::string> args, std::string cwd);

}  // namespace quorvel::shell
