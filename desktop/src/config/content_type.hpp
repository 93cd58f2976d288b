// The content type of an embedded file, from its name, or from its first bytes where the name
// says nothing.
#pragma once

#include <string_view>

namespace quorvel::config {

std::string_view content_type_for(std::string_view key, std::string_view contents);

}  // namespace quorvel::config
