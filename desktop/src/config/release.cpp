/*
 * Decides whether a server's release record offers an update, and checks that a signature's
 * comment names the archive of that offer. expand_endpoint fills in the address to ask,
 * decide_update turns the answer into no update, a download or a failure text, and
 * refuse_signed_offer compares the offer with the signed file name. Both decisions rank versions
 * through parse_semver and compare_semver, so they agree on what counts as newer. The list from
 * platform_keys runs from specific to general, and decide_update depends on that order.
 */
#include "config/release.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>

#include "config/text.hpp"
#include "config/url.hpp"

namespace quorvel::config {
namespace {

using json = nlohmann::json;

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not expanded again and can't loop. The searched text must not be empty.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
}

bool is_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    // The cast is needed because isalnum is undefined for negative char values other than EOF,
    // which bytes above 127 can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
  });
}

std::optional<unsigned long long> parse_number(std::string_view s) {
  // A lone "0" is a number, but "01" is not.
  if (!is_digits(s) || (s.size() > 1 && s.front() == '0')) return std::nullopt;
  unsigned long long value = 0;
  for (char c : s) {
    const unsigned digit = static_cast<unsigned>(c - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently. For a 64-bit maximum
    // of 18446744073709551615, the value 1844674407370955161 may take a last digit of 5 but not 6.
    if (value > (std::numeric_limits<unsigned long long>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// Empty pieces are kept, so "1..2" gives three parts and an empty text gives one; the callers'
// checks then reject them. The parts are views into the input and must not outlive it.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const auto end = s.find(sep, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// An optional text member: absent or null is nullopt; another type is an error.
bool optional_text(const json& object, const char* name, std::optional<std::string>& out) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return true;
  // A failure leaves the output untouched, as does an absent member, so only the return value
  // tells the two apart.
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Two keys come out as ["linux-x86_64-deb", "linux-x86_64"]; the names are quoted but not escaped.
std::string tried_keys_text(const std::vector<std::string>& keys) {
  std::string text = "[";
  for (std::size_t i = 0; i < keys.size(); ++i) text.append(i ? ", \"" : "\"").append(keys[i]).append("\"");
  return text + "]";
}

}  // namespace

std::string_view target_os_word() { return "linux"; }
std::string_view target_arch_word() { return "x86_64"; }

// Puts the package-specific key before the general one: "linux", "x86_64" and "deb" give
// "linux-x86_64-deb", then "linux-x86_64". Reversing them would make decide_update prefer the
// general entry whenever both exist.
std::vector<std::string> platform_keys(std::string_view os, std::string_view arch,
                                       std::string_view package_kind) {
  const std::string base = concat({os, "-", arch});
  if (package_kind.empty()) return {base};
  return {concat({base, "-", package_kind}), base};
}

// Both alternatives are strings, so callers must tell them apart by index: 0 is the canonical
// address, 1 the error text. Placeholders are recognised with plain braces and in percent-encoded
// form.
std::variant<std::string, std::string> expand_endpoint(std::string_view endpoint, std::string_view version,
                                                       std::string_view os, std::string_view arch) {
  std::string url(endpoint);
  replace_all(url, "%7B%7Bcurrent_version%7D%7D", version);
  replace_all(url, "%7B%7Btarget%7D%7D", os);
  replace_all(url, "%7B%7Barch%7D%7D", arch);
  replace_all(url, "{{current_version}}", version);
  replace_all(url, "{{target}}", os);
  replace_all(url, "{{arch}}", arch);
  // Checked after the substitution, so the inserted values are covered as well.
  const auto canonical = canonical_url(url);
  if (!canonical || !is_http_url(*canonical)) {
    return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                  concat({"the updater endpoint is not a valid URL: ", url}));
  }
  return std::variant<std::string, std::string>(std::in_place_index<0>, *canonical);
}

std::optional<SemVer> parse_semver(std::string_view text) {
  SemVer v;
  // Build text is cut off first because it may contain "-" itself: "1.2.0-rc.1+b-7" gives build
  // "b-7", pre-release parts "rc" and "1", and core 1.2.0. Looking for the dash first would
  // misread "1.0.0+a-b".
  const auto plus = text.find('+');
  if (plus != std::string_view::npos) {
    const auto build = text.substr(plus + 1);
    for (const auto part : split(build, '.')) {
      if (!is_identifier(part)) return std::nullopt;
    }
    v.build = std::string(build);
    text = text.substr(0, plus);
  }
  const auto dash = text.find('-');
  if (dash != std::string_view::npos) {
    for (const auto part : split(text.substr(dash + 1), '.')) {
      // Numeric parts may not have leading zeros, a rule compare_semver needs when it ranks them
      // by length. Build parts have no such limit, as they are never compared.
      if (!is_identifier(part) || (is_digits(part) && part.size() > 1 && part.front() == '0'))
        return std::nullopt;
      v.pre.emplace_back(part);
    }
    text = text.substr(0, dash);
  }
  const auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  const auto major = parse_number(core[0]), minor = parse_number(core[1]), patch = parse_number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  return v;
}

// Returns -1, 0 or 1. Build text is ignored, so "1.0.0+a" and "1.0.0+b" rank equal.
int compare_semver(const SemVer& a, const SemVer& b) {
  const auto cmp = [](auto x, auto y) { return x < y ? -1 : x > y ? 1 : 0; };
  if (const int c = cmp(a.major, b.major)) return c;
  if (const int c = cmp(a.minor, b.minor)) return c;
  if (const int c = cmp(a.patch, b.patch)) return c;
  // A release ranks above its pre-releases.
  if (a.pre.empty() || b.pre.empty()) return cmp(a.pre.empty(), b.pre.empty());
  for (std::size_t i = 0; i < std::min(a.pre.size(), b.pre.size()); ++i) {
    const auto& x = a.pre[i];
    const auto& y = b.pre[i];
    const bool xn = is_digits(x), yn = is_digits(y);
    // Numbers are compared as text, which works at lengths no integer type could hold: "rc.2"
    // ranks below "rc.10" because one digit is fewer than two.
    if (xn && yn) {
      if (const int c = cmp(x.size(), y.size())) return c;  // no leading zeros: longer is larger
      if (const int c = cmp(x, y)) return c;
    } else if (xn != yn) {
      return xn ? -1 : 1;  // numeric identifiers rank below alphanumeric ones
    } else if (const int c = cmp(x, y)) {
      return c;
    }
  }
  // With all shared parts equal, the longer list ranks higher: "alpha" is below "alpha.1".
  return cmp(a.pre.size(), b.pre.size());
}

std::variant<NoUpdate, ReleaseDownload, UpdateFailure> decide_update(int http_status, std::string_view body,
                                                                     std::string_view current_version,
                                                                     const std::vector<std::string>& keys) {
  const auto fail = [](std::string_view text) { return UpdateFailure{std::string(text)}; };
  if (http_status == 204) return NoUpdate{};
  // The size limit is applied before parsing, so an oversized body costs no parsing work.
  if (http_status < 200 || http_status > 299 || body.size() > kMaxReleaseRecordSize)
    return fail(kInvalidReleaseMessage);

  // With exceptions turned off, malformed JSON comes back as a discarded value and not as a throw.
  const json record = json::parse(body, nullptr, false);
  if (record.is_discarded() || !record.is_object()) return fail(kInvalidReleaseMessage);
  const auto version_it = record.find("version");
  if (version_it == record.end() || !version_it->is_string()) return fail(kInvalidReleaseMessage);
  ReleaseDownload download;
  download.version = version_it->get<std::string>();
  if (!optional_text(record, "notes", download.notes) ||
      !optional_text(record, "pub_date", download.pub_date)) {
    return fail(kInvalidReleaseMessage);
  }
  const auto offered = parse_semver(download.version);
  const auto running = parse_semver(current_version);
  if (!offered || !running) return fail(kInvalidReleaseMessage);
  // Equal and older versions both end here, before the download entry is looked at, so such a
  // record needs no url or signature. Running 1.4.0 and offered 1.4.0-rc.1 means no update.
  if (compare_semver(*offered, *running) <= 0) return NoUpdate{};

  // The download entry: the first platform key present, else the record itself.
  const json* entry = &record;
  const auto platforms = record.find("platforms");
  if (platforms != record.end() && !platforms->is_null()) {
    if (!platforms->is_object()) return fail(kInvalidReleaseMessage);
    // Once a platforms object exists, the record's own url no longer serves as a fallback. The
    // first key found also settles the choice: if its entry is malformed, the next key is not
    // tried.
    entry = nullptr;
    for (const auto& key : keys) {
      const auto it = platforms->find(key);
      if (it != platforms->end()) {
        entry = &*it;
        break;
      }
    }
    if (!entry) {
      return fail(concat({"None of the fallback platforms `", tried_keys_text(keys),
                          "` were found in the response `platforms` object"}));
    }
    if (!entry->is_object()) return fail(kInvalidReleaseMessage);
  }
  std::optional<std::string> url, signature;
  if (!optional_text(*entry, "url", url) || !optional_text(*entry, "signature", signature)) {
    return fail(kInvalidReleaseMessage);
  }
  // A null member counts as missing, like an absent one. When both are missing, the url is the one
  // reported.
  if (!url) return fail(kNoUrlMessage);
  if (!signature) return fail(kNoSignatureMessage);
  const auto canonical = canonical_url(*url);
  if (!canonical || !is_http_url(*canonical)) return fail(kInvalidReleaseMessage);
  download.url = *canonical;
  download.signature = std::move(*signature);
  return download;
}

// The version goes in exactly as given, so "app", "1.3.0" and "linux-x86_64" make
// "app-1.3.0-linux-x86_64". refuse_signed_offer relies on this exact spelling.
std::string archive_name(std::string_view package, std::string_view version, std::string_view platform_key) {
  return concat({package, "-", version, "-", platform_key});
}

// Reads tab-separated fields and returns the first that starts with "file:". An empty name after
// the prefix is still a result, not nullopt.
std::optional<std::string> signed_file_name(std::string_view trusted_comment) {
  constexpr std::string_view kFile = "file:";
  while (!trusted_comment.empty()) {
    const auto tab = trusted_comment.find('\t');
    const auto field = trusted_comment.substr(0, tab);
    if (field.starts_with(kFile)) return std::string(field.substr(kFile.size()));
    // Must come before the removal below: npos + 1 wraps to 0, which would remove nothing and
    // repeat forever.
    if (tab == std::string_view::npos) break;
    trusted_comment.remove_prefix(tab + 1);
  }
  return std::nullopt;
}

// The result is inverted from what one might expect: nullopt means the offer passes, and a text is
// the reason for refusing it. It compares texts only and does not verify the signature itself.
std::optional<std::string> refuse_signed_offer(std::string_view trusted_comment, std::string_view package,
                                               std::string_view offered_version,
                                               std::string_view current_version,
                                               const std::vector<std::string>& platform_keys) {
  const auto offered = parse_semver(offered_version);
  const auto running = parse_semver(current_version);
  if (!offered || !running || compare_semver(*offered, *running) <= 0) {
    return concat({"the offered version ", offered_version, " is not newer than ", current_version});
  }
  const auto name = signed_file_name(trusted_comment);
  if (!name) return std::string("the signature names no archive");
  for (const auto& key : platform_keys) {
    // The name includes version and platform, so a comment naming an older archive or another
    // platform's matches no key. Either the package-specific or the general name is enough.
    if (*name == archive_name(package, offered_version, key)) return std::nullopt;
  }
  return concat({"the signature is for ", *name, ", not for version ", offered_version, " of this platform"});
}

}  // namespace quorvel::config
