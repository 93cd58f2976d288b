/*
 * Extracts script text in one forward scan, without building a document tree. inline_scripts finds
 * each opening tag with find_ci, has_src_attribute walks that tag and reports where its content
 * begins, and the text up to the next closing tag is copied unchanged, whitespace included. The
 * position moves forward on every pass, so the scan ends.
 */
#include "html_scripts.hpp"

#include <algorithm>
#include <cctype>

namespace quorvel::tools {
namespace {

std::size_t find_ci(std::string_view haystack, std::string_view needle, std::size_t from) {
  // Clamping `from` keeps the start iterator inside the page.
  const auto it = std::search(haystack.begin() + static_cast<std::ptrdiff_t>(std::min(from, haystack.size())),
                              haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
                                // std::tolower is undefined for negative values, which a plain
                                // char can hold for non-ASCII bytes.
                                return std::tolower(static_cast<unsigned char>(a)) ==
                                       std::tolower(static_cast<unsigned char>(b));
                              });
  return it == haystack.end() ? std::string_view::npos : static_cast<std::size_t>(it - haystack.begin());
}

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Scans the attributes of an opening tag; true when one of them is named "src". `end` is set to
// the position after the tag's ">".
bool has_src_attribute(std::string_view html, std::size_t pos, std::size_t& end) {
  bool src = false;
  while (pos < html.size() && html[pos] != '>') {
    // A slash separates attributes just as a space does, so <script/src=a.js> is seen to have a
    // src.
    if (is_space(html[pos]) || html[pos] == '/') {
      ++pos;
      continue;
    }
    const auto name_start = pos;
    while (pos < html.size() && !is_space(html[pos]) && html[pos] != '=' && html[pos] != '>' &&
           html[pos] != '/')
      ++pos;
    std::string name(html.substr(name_start, pos - name_start));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The whole name is compared, so data-src does not count. The scan goes on after a match
    // because the caller still needs the tag's end.
    if (name == "src") src = true;
    while (pos < html.size() && is_space(html[pos])) ++pos;
    if (pos < html.size() && html[pos] == '=') {
      ++pos;
      while (pos < html.size() && is_space(html[pos])) ++pos;
      if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
        // Jumping to the matching quote keeps a ">" inside a value, as in title="a>b", from ending
        // the tag. An unclosed quote consumes the rest of the page.
        const auto close = html.find(html[pos], pos + 1);
        pos = close == std::string_view::npos ? html.size() : close + 1;
      } else {
        while (pos < html.size() && !is_space(html[pos]) && html[pos] != '>') ++pos;
      }
    }
  }
  end = pos < html.size() ? pos + 1 : html.size();
  return src;
}

}  // namespace

std::vector<std::string> inline_scripts(std::string_view html) {
  std::vector<std::string> scripts;
  std::size_t pos = 0;
  while ((pos = find_ci(html, "<script", pos)) != std::string_view::npos) {
    const auto after_name = pos + 7;
    if (after_name < html.size() && !is_space(html[after_name]) && html[after_name] != '>' &&
        html[after_name] != '/') {
      pos = after_name;  // another element, such as <scripts>
      continue;
    }
    std::size_t content_start = 0;
    const bool src = has_src_attribute(html, after_name, content_start);
    const auto close = find_ci(html, "</script", content_start);
    // A script that is never closed runs to the end of the page.
    const auto content_end = close == std::string_view::npos ? html.size() : close;
    if (!src) scripts.emplace_back(html.substr(content_start, content_end - content_start));
    pos = content_end;
  }
  return scripts;
}

}  // namespace quorvel::tools
