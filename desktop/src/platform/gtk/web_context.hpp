// The web context of the window: persistent web storage under the user's data folder, the
// custom scheme that serves the embedded assets at the local origin, and downloads saved to the
// user's Downloads folder.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "config/context.hpp"

namespace quorvel::platform::gtk {

// The scheme and host of `Context::local_origin` ("quorvel", "localhost").
struct LocalOrigin {
  std::string scheme;
  std::string host;
};
LocalOrigin split_local_origin(const std::string& origin);

// "$XDG_DATA_HOME/<identifier>" (else "~/.local/share/<identifier>").
std::string web_data_directory(const std::string& identifier);

// The context lives as long as the program; `context` must outlive it.
WebKitWebContext* new_web_context(const config::Context& context);

}  // namespace quorvel::platform::gtk
