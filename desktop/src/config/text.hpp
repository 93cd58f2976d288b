// Joins pieces of text into one string in a single allocation.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvel::config {

inline std::string concat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const auto part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (const auto part : parts) out.append(part);
  return out;
}

}  // namespace quorvel::config
