// What the shell and the page agree on: the window the shell talks to, the page script it installs
// in every document, and the two one-line scripts that call the client's hooks when it has them.
#pragma once

#include <string_view>

namespace quorvel::shell {

inline constexpr std::string_view kMainWindow = "main";

// Calls the client's poll hook, every 30 seconds.
inline constexpr std::string_view kPollScript =
    "window.__quorvelDesktopPoll && window.__quorvelDesktopPoll()";

// Tells the client that closing the window only hid the program.
inline constexpr std::string_view kClosedToTrayScript =
    "window.__quorvelClosedToTray && window.__quorvelClosedToTray()";

// The page script (page_script.js), compiled in unchanged.
std::string_view page_script();

}  // namespace quorvel::shell
