# quorvel_write_client_commands(<header>)
# Writes <header>, which lists the native commands the client's page modules send, as
# kClientCommands: the client keeps the one list of them (client/src/core/shell/commands.ts), and
# client/shell-commands.ts prints it at configure time, as the page policy is read
# (deployment_values.cmake, included first, finds Node and the client). The permission table grants
# these beside the platform's own commands.
function(quorvel_write_client_commands header)
  set(client "${QUORVEL_CLIENT_SOURCE_ROOT}")
  set(script "${client}/shell-commands.ts")
  execute_process(COMMAND "${QUORVEL_NODE}" "${client}/node_modules/tsx/dist/cli.mjs" "${script}"
                  OUTPUT_VARIABLE pairs ERROR_VARIABLE refusal RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "The client's shell commands could not be read: ${refusal}")
  endif()
  string(JSON count LENGTH "${pairs}")
  set(rows "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON plugin GET "${pairs}" ${i} 0)
    string(JSON command GET "${pairs}" ${i} 1)
    string(APPEND rows "    ClientCommand{\"${plugin}\", \"${command}\"},\n")
  endforeach()
  file(CONFIGURE OUTPUT "${header}" CONTENT "// Generated at configure time from client/src/core/shell/commands.ts: do not edit.
#pragma once

#include <array>
#include <string_view>

namespace quorvel::config {

struct ClientCommand {
  std::string_view plugin;
  std::string_view command;
};

inline constexpr std::array kClientCommands{
@rows@};

}  // namespace quorvel::config
" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${script}" "${client}/src/core/shell/commands.ts")
endfunction()
