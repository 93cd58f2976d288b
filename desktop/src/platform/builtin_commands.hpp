// The platform's own command groups (app, window, webview, event, …), served without a plugin.
// Only the cheap getters and saving a text file into Downloads are implemented; every other
// command answers an error that names it.
#pragma once

#include <string_view>

#include "platform/platform.hpp"

namespace quorvel::platform {

// True when `plugin` names one of the platform's own groups.
bool is_builtin_group(std::string_view plugin);

// Serves an allowed command of one of the platform's own groups.
void invoke_builtin(App& app, const Invocation& call, Reply reply);

}  // namespace quorvel::platform
