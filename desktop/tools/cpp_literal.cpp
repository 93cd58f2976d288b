#include "cpp_literal.hpp"

namespace quorvel::tools {

void write_string_literal(std::ostream& out, std::string_view bytes) {
  static constexpr char kOctal[] = "01234567";
  std::size_t line = 0;
  out << '"';
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (line >= 100) {
      out << "\"\n    \"";
      line = 0;
    }
    // Printable ASCII stands for itself, except the characters that a literal escapes and "?"
    // (trigraphs); everything else is a three-digit octal escape, which never runs on.
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out << ch;
      ++line;
    } else {
      out << '\\' << kOctal[c >> 6] << kOctal[(c >> 3) & 7] << kOctal[c & 7];
      line += 4;
    }
  }
  out << '"';
}

}  // namespace quorvel::tools
