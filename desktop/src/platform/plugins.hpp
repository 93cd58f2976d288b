// The six plugins the shell registers, in the order it registers them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace quorvel::platform::plugins {

using SecondInstanceCallback = std::function<void(App& app, std::vector<std::string> args, std::string cwd)>;

std::unique_ptr<Plugin> updater();
std::unique_ptr<Plugin> process();
std::unique_ptr<Plugin> notification();
std::unique_ptr<Plugin> single_instance(SecondInstanceCallback on_second_instance);
std::unique_ptr<Plugin> window_state(std::string filename = ".window-state.json", unsigned flags = kAllFlags);
std::unique_ptr<Plugin> opener();

}  // namespace quorvel::platform::plugins
