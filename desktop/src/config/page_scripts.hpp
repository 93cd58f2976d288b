// The platform's page scripts, embedded at build time in injection order, with the
// content-security hash ("'sha256-…'") of each.
#pragma once

#include <span>
#include <string_view>

namespace quorvel::config {

struct EmbeddedPageScript {
  std::string_view name;
  std::string_view source;
  std::string_view hash;
};

std::span<const EmbeddedPageScript> embedded_page_scripts();

}  // namespace quorvel::config
