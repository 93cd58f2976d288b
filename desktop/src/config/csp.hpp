// The content-security policy of the shell's pages: 13 directives in a fixed order, built from
// the deployment's hosts, with script hashes added to script-src.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::config {

struct PolicyHosts {
  std::string_view service_origin;         // "https://api.quorvel.example"
  std::string_view web_site_origin;        // "https://www.quorvel.example"
  std::string_view object_storage_domain;  // "storage.quorvel.example": every subdomain, over https
  std::string_view tile_server;            // "https://tiles.example" (its origin is used)
};

// The origins the policy lets the page frame (frame-src): the web site's and the service's.
std::vector<std::string> framed_origins(const PolicyHosts& hosts);

std::string content_security_policy(const PolicyHosts& hosts, std::span<const std::string> script_hashes);

// Appends sources to the script-src directive of a policy; the policy is returned unchanged when
// there is nothing to add. A policy without script-src gets one at its end ('self' first).
std::string add_script_sources(std::string_view policy, std::span<const std::string_view> sources);

}  // namespace quorvel::config
