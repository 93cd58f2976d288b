// Writes bytes as C++ string literals for generated sources.
#pragma once

#include <ostream>
#include <string_view>

namespace quorvel::tools {

// Adjacent string literals holding exactly `bytes`, about 100 source characters a line.
void write_string_literal(std::ostream& out, std::string_view bytes);

}  // namespace quorvel::tools
