// Checking and mending UTF-8 text that comes from the system (a working directory, arguments).
#pragma once

#include <string>
#include <string_view>

namespace quorvel::platform::plugins {

// `text` when it is valid UTF-8, else "".
std::string utf8_or_empty(std::string text);
// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view text);

}  // namespace quorvel::platform::plugins
