// Finds the inline scripts of an HTML page, whose hashes its content-security policy must list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::tools {

// The text of every <script> element without a src attribute, in document order.
std::vector<std::string> inline_scripts(std::string_view html);

}  // namespace quorvel::tools
