// The opener plugin: hands addresses that the open-url scope allows to the system's handler.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/plugins.hpp"

namespace quorvel::platform::plugins {

// Starts a program with the given argv; by default spawn_detached.
using Launcher = std::function<Status(const std::vector<std::string>& argv)>;

std::unique_ptr<Plugin> opener(Launcher launcher);

}  // namespace quorvel::platform::plugins
