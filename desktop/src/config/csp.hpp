// Reading and extending the content-security policy of the shell's pages. The policy itself is
// the page's one policy (client/page-policy.ts), compiled in as a deployment value.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::config {

// The sources of a policy's directive `name` (the first of that name), in order; empty when the
// policy has none.
std::vector<std::string> directive_sources(std::string_view policy, std::string_view name);

// Appends sources to the script-src directive of a policy; the policy is returned unchanged when
// there is nothing to add. A policy without script-src gets one at its end ('self' first).
std::string add_script_sources(std::string_view policy, std::span<const std::string_view> sources);

}  // namespace quorvel::config
