// The updater's release logic: endpoint expansion, version order, the release record and the
// choice of download. Pure functions; every failure carries the text the page receives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvel::config {

// Failure texts the page receives from the updater's commands.
inline constexpr std::string_view kNoEndpointsMessage = "Updater does not have any endpoints set.";
inline constexpr std::string_view kInvalidReleaseMessage =
    "Could not fetch a valid release JSON from the remote";
inline constexpr std::string_view kNoUrlMessage = "the `url` field was not set on the updater response";
inline constexpr std::string_view kNoSignatureMessage =
    "the `signature` field was not set on the updater response";
inline constexpr std::string_view kMoveFailedMessage = "Failed to move the new app into place";

// The operating-system word of this build's target ("linux" here, "darwin" for the macOS build).
std::string_view target_os_word();
// The processor word ("x86_64").
std::string_view target_arch_word();

// Replaces the URL-encoded placeholders first, then the plain ones. Fails with a message when the
// result is not an absolute http(s) URL.
std::variant<std::string, std::string /*error*/> expand_endpoint(std::string_view endpoint,
                                                                 std::string_view version,
                                                                 std::string_view os, std::string_view arch);

struct SemVer {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre;  // pre-release identifiers, empty for a release
  std::string build;
};
std::optional<SemVer> parse_semver(std::string_view text);
int compare_semver(const SemVer& a, const SemVer& b);  // <0, 0, >0 in semantic-version precedence

// The platform keys tried in order: "<os>-<arch>-<kind>", then "<os>-<arch>" (no kind: only the
// second).
std::vector<std::string> platform_keys(std::string_view os, std::string_view arch,
                                       std::string_view package_kind);

// The largest release record accepted; a longer answer is not a valid record.
inline constexpr std::size_t kMaxReleaseRecordSize = 1 << 20;

struct ReleaseDownload {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::string url;
  std::string signature;  // Base64 of the minisign signature file
};

struct NoUpdate {};
struct UpdateFailure {
  std::string message;  // the Part's failure texts
};

// Decides from the endpoint's answer (status and body) whether there is an update for
// `current_version`. `platform_keys` are tried in order (e.g. "linux-x86_64-deb", "linux-x86_64").
std::variant<NoUpdate, ReleaseDownload, UpdateFailure> decide_update(
    int http_status, std::string_view body, std::string_view current_version,
    const std::vector<std::string>& platform_keys);

// The release process names each archive "<package>-<version>-<platform key>", for example
// "quorvel-0.3.9-linux-x86_64", and signs it with minisign's default trusted comment,
// "timestamp:<seconds>\tfile:<archive name>" (newer minisign adds "\thashed").
std::string archive_name(std::string_view package, std::string_view version, std::string_view platform_key);
// The file that a trusted comment names, or nullopt when it names none.
std::optional<std::string> signed_file_name(std::string_view trusted_comment);

// Whether a verified signature binds the offer: the archive it names must be the offered
// version's for one of `platform_keys`, and that version newer than the running one. Answers
// the refusal's text, or nullopt when the offer holds.
std::optional<std::string> refuse_signed_offer(std::string_view trusted_comment, std::string_view package,
                                               std::string_view offered_version,
                                               std::string_view current_version,
                                               const std::vector<std::string>& platform_keys);

}  // namespace quorvel::config
