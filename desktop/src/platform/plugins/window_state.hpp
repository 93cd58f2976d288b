// The window-state plugin: reads the window-state file when the application is built, gives each
// window its recorded state when it is created, and writes the file when the program exits.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/plugins.hpp"

namespace quorvel::platform::plugins {

struct WindowStateOptions {
  std::string filename = ".window-state.json";
  unsigned flags = kAllFlags;
  // The folder that holds the file; by default the application's configuration folder.
  std::function<std::filesystem::path(const config::Context&)> folder;
};

std::unique_ptr<Plugin> window_state(WindowStateOptions options);

}  // namespace quorvel::platform::plugins
