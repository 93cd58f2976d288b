#include "config/permissions.hpp"

#include <algorithm>
#include <cctype>

#include "config/context.hpp"
#include "config/permission_table.hpp"
#include "config/text.hpp"
#include "config/url.hpp"

namespace quorvel::config {
namespace {

struct CommandName {
  std::string_view plugin;
  std::string_view command;
};

// "plugin:<plugin>|<command>", both parts non-empty.
std::optional<CommandName> split_command(std::string_view name) {
  constexpr std::string_view kPrefix = "plugin:";
  if (!name.starts_with(kPrefix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  const auto bar = name.find('|');
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == name.size()) return std::nullopt;
  return CommandName{name.substr(0, bar), name.substr(bar + 1)};
}

// The page's origin must be an origin as it stands (no path, no user information) and the
// shell's own; scheme and host compare without case.
bool from_local_origin(std::string_view page_origin) {
  static const std::string local = origin_of(kLocalOrigin);
  const std::string origin = origin_of(page_origin);
  const auto same_letters = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return !local.empty() && origin == local &&
         std::equal(origin.begin(), origin.end(), page_origin.begin(), page_origin.end(), same_letters);
}

// The scope that the table gives a command, if any.
const CommandScope* scope_of(std::string_view plugin, std::string_view command) {
  for (const auto& entry : allowed_commands()) {
    if (entry.plugin == plugin && entry.command == command && entry.scope)
      return find_command_scope(*entry.scope);
  }
  return nullptr;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The fields a mail address may fill in. Anything else (an attachment above all) is refused.
constexpr std::string_view kMailFields[] = {"to", "cc", "bcc", "subject", "body"};

// Percent-decoded until nothing changes: what a mail program that decodes more than once reads.
std::string fully_decoded(std::string_view text) {
  std::string out(text);
  for (std::string decoded = percent_decode(out); decoded != out; decoded = percent_decode(out))
    out = decoded;
  return out;
}

std::size_t count_of(std::string_view text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// True when a mail address fills in nothing but kMailFields. Mail programs read the address in
// different ways (some decode before they split, some split on ";" too, some decode twice), so it
// is read in the most permissive of them: the whole address, recipient included, decoded until
// nothing changes, then cut at "&", ";" and "?". The first piece is the recipient; a later piece
// without "=" is text of the field before it. Refused as well: a recipient whose decoded form
// holds a "?", "&" or ";" that its raw form did not (a query hidden in the recipient), and a line
// break anywhere (a mail program could read it as a header of its own).
bool mail_fields_allowed(std::string_view canonical) {
  const std::string_view address = canonical.substr(canonical.find(':') + 1);
  const std::string decoded = fully_decoded(address);
  if (decoded.find_first_of("\r\n") != std::string::npos) return false;

  const std::string_view recipient = address.substr(0, address.find('?'));
  const std::string decoded_recipient = fully_decoded(recipient);
  for (const char separator : {'?', '&', ';'})
    if (count_of(decoded_recipient, separator) != count_of(recipient, separator)) return false;

  std::string_view rest = decoded;
  for (auto end = rest.find_first_of("&;?"); end != std::string_view::npos; end = rest.find_first_of("&;?")) {
    rest.remove_prefix(end + 1);
    const auto piece = rest.substr(0, rest.find_first_of("&;?"));
    if (const auto equals = piece.find('='); equals != std::string_view::npos) {
      const std::string name = lowered(piece.substr(0, equals));
      if (std::find(std::begin(kMailFields), std::end(kMailFields), name) == std::end(kMailFields))
        return false;
    }
  }
  return true;
}

// Addresses that the opener never hands on, whatever the table allows: an http(s) address with
// user information ("https://bank.example@evil.example/" shows one host and opens another), and a
// mail address with a field beyond the plain ones (an attachment would send a file of the user's).
bool hides_its_target(std::string_view canonical) {
  if (canonical.starts_with("http://") || canonical.starts_with("https://")) {
    const auto rest = canonical.substr(canonical.find("://") + 3);
    return rest.substr(0, rest.find_first_of("/?#")).find('@') != std::string_view::npos;
  }
  if (canonical.starts_with("mailto:")) return !mail_fields_allowed(canonical);
  return false;
}

// True when the canonical address is a page of the given origin (an empty origin has none).
bool on_origin(std::string_view canonical, std::string_view origin) {
  return !origin.empty() && canonical.size() > origin.size() && canonical.starts_with(origin) &&
         canonical[origin.size()] == '/';
}

AccessDecision refused(std::string_view command) {
  return {false, std::nullopt, concat({command, " not allowed by ACL"})};
}

}  // namespace

AccessDecision check_access(std::string_view command, std::string_view window_label,
                            std::string_view page_origin) {
  const auto name = split_command(command);
  if (!name) return refused(command);
  for (const auto& entry : allowed_commands()) {
    if (entry.plugin != name->plugin || entry.command != name->command) continue;
    const bool context_ok = entry.context == ExecutionContext::kLocal && from_local_origin(page_origin);
    if (context_ok && pattern_matches(entry.window_pattern, window_label)) return {true, entry.scope, {}};
  }
  return refused(command);
}

std::variant<OpenUrlAllowed, OpenUrlRefused> open_url_scope(std::string_view address,
                                                            std::string_view plain_http_service_origin) {
  const auto canonical = canonical_url(address);
  static const auto* scope = scope_of("opener", "open_url");
  if (canonical && scope && !hides_its_target(*canonical)) {
    const auto matches = [&](std::string_view pattern) { return pattern_matches(pattern, *canonical); };
    const bool allowed = std::any_of(scope->allow.begin(), scope->allow.end(), matches) &&
                         std::none_of(scope->deny.begin(), scope->deny.end(), matches);
    if (allowed || on_origin(*canonical, plain_http_service_origin)) return OpenUrlAllowed{*canonical};
  }
  return OpenUrlRefused{
      concat({"Not allowed to open url ", canonical ? std::string_view(*canonical) : address})};
}

}  // namespace quorvel::config
