/*
 * Works on a policy as plain text, cut at ";" into directives. One function splits a directive
 * into words to list its sources; the other copies the text and inserts new sources into
 * script-src.
 */
#include "config/csp.hpp"

#include <algorithm>

namespace quorvel::config {

std::vector<std::string> directive_sources(std::string_view policy, std::string_view name) {
  std::size_t start = 0;
  while (start <= policy.size()) {
    auto end = policy.find(';', start);
    if (end == std::string_view::npos) end = policy.size();
    std::vector<std::string> words;
    for (std::size_t at = start; at < end;) {
      // The minimum keeps a word from running past its directive, also when find returns npos.
      // Repeated spaces give word_end == at and add no word.
      const auto word_end = std::min(end, policy.find(' ', at));
      if (word_end > at) words.emplace_back(policy.substr(at, word_end - at));
      at = word_end + 1;
    }
    if (!words.empty() && words.front() == name) return {words.begin() + 1, words.end()};
    start = end + 1;
  }
  return {};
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
    // The space in "script-src " keeps "script-src-elem" from matching. Only the first match is
    // extended, since browsers ignore a repeated directive.
    if (!found && (trimmed == "script-src" || trimmed.substr(0, 11) == "script-src ")) {
      while (!piece.empty() && piece.back() == ' ') piece.pop_back();
      piece += added;
      found = true;
    }
    out += piece;
    // A policy ending in ";" takes one more round with an empty piece and stops here.
    if (end == policy.size()) break;
    out += ';';
    start = end + 1;
  }
  if (!found) out.append("; script-src 'self'").append(added);
  return out;
}

}  // namespace quorvel::config
