# Writes the text of INPUT into OUTPUT as `inline constexpr std::string_view NAME`.
file(READ "${INPUT}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter")
endif()
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.\n#pragma once\n#include <string_view>\n"
  "namespace quorvel::platform::gtk {\ninline constexpr const char* ${NAME} = R\"embedded(${text})embedded\";\n}\n")
