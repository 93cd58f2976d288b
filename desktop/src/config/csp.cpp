#include "config/csp.hpp"

#include <array>
#include <vector>

#include "config/text.hpp"
#include "config/url.hpp"

namespace quorvel::config {

std::vector<std::string> framed_origins(const PolicyHosts& hosts) {
  return {origin_of(hosts.web_site_origin), origin_of(hosts.service_origin)};
}

std::string content_security_policy(const PolicyHosts& hosts, std::span<const std::string> script_hashes) {
  const std::string storage = concat({"https://*.", hosts.object_storage_domain});
  const std::string service = origin_of(hosts.service_origin);
  const std::string site = origin_of(hosts.web_site_origin);
  std::string framed;
  for (const auto& origin : framed_origins(hosts)) framed.append(framed.empty() ? "" : " ").append(origin);
  const std::string tiles = origin_of(hosts.tile_server);
  std::string script_src = "'self'";
  for (const auto& hash : script_hashes) script_src.append(" ").append(hash);

  const std::array<std::pair<std::string_view, std::string>, 13> directives{{
      {"default-src", "'self'"},
      {"script-src", script_src},
      {"style-src", "'self' 'unsafe-inline'"},
      {"img-src", concat({"'self' data: blob: ", storage})},
      {"font-src", "'self'"},
      {"connect-src", concat({"'self' ", site, " ", service, " ", storage, " ", tiles})},
      {"worker-src", "'self' blob:"},
      {"child-src", "blob:"},
      {"frame-src", framed},
      {"object-src", "'none'"},
      {"base-uri", "'self'"},
      {"form-action", "'none'"},
      {"frame-ancestors", "'none'"},
  }};
  std::string policy;
  for (const auto& [name, sources] : directives) {
    if (!policy.empty()) policy += "; ";
    policy.append(name).append(" ").append(sources);
  }
  return policy;
}

std::string add_script_sources(std::string_view policy, std::span<const std::string_view> sources) {
  std::string added;
  for (const auto source : sources) added.append(" ").append(source);
  if (added.empty()) return std::string(policy);

  std::string out;
  bool found = false;
  std::size_t start = 0;
  while (start <= policy.size()) {
    auto end = policy.find(';', start);
    if (end == std::string_view::npos) end = policy.size();
    auto directive = policy.substr(start, end - start);
    std::string piece(directive);
    auto trimmed = directive;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    if (!found && (trimmed == "script-src" || trimmed.substr(0, 11) == "script-src ")) {
      while (!piece.empty() && piece.back() == ' ') piece.pop_back();
      piece += added;
      found = true;
    }
    out += piece;
    if (end == policy.size()) break;
    out += ';';
    start = end + 1;
  }
  if (!found) out.append("; script-src 'self'").append(added);
  return out;
}

}  // namespace quorvel::config
