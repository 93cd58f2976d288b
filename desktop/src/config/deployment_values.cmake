# quorvel_add_deployment_values(<target> DEPLOY_FILE <file> VERSION_FILE <file>
#                               [UPDATE_PUBLIC_KEY <key>])
# Builds a static library <target> that defines the deployment values (config/deployment_values.hpp)
# from a deployment file and a version file, read at configure time. UPDATE_PUBLIC_KEY replaces
# the file's update key (test programs use a key made for the test).
set(QUORVEL_DEPLOYMENT_VALUES_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/deployment_values.cpp.in" CACHE INTERNAL "")
# quorvel_read_version(<variable> <version file>): the version, the file's first line.
function(quorvel_read_version variable file)
  file(STRINGS "${file}" version LIMIT_COUNT 1)
  string(STRIP "${version}" version)
  set(${variable} "${version}" PARENT_SCOPE)
endfunction()

# The client's packages hold the one reader of the deployment file (client/deployment-values.ts):
# it checks the file and gives its values with the page policy's header text.
set(QUORVEL_CLIENT_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../../../client" CACHE INTERNAL "")
find_program(QUORVEL_NODE node)

function(quorvel_add_deployment_values target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DEPLOY_FILE;VERSION_FILE;UPDATE_PUBLIC_KEY" "")
  set(client "${QUORVEL_CLIENT_SOURCE_ROOT}")
  set(tsx "${client}/node_modules/tsx/dist/cli.mjs")
  if(NOT QUORVEL_NODE OR NOT EXISTS "${tsx}")
    message(FATAL_ERROR "Reading the deployment values needs Node and the client's packages: run scripts/bootstrap first")
  endif()
  execute_process(COMMAND "${QUORVEL_NODE}" "${tsx}" "${client}/deployment-values.ts" "${arg_DEPLOY_FILE}"
                  OUTPUT_VARIABLE values ERROR_VARIABLE refusal RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${refusal}")
  endif()
  # serviceOrigin ... pagePolicy: the checked values; plainHttpService: true or false.
  foreach(member serviceOrigin updatePublicKey plainHttpService pagePolicy)
    string(JSON value GET "${values}" ${member})
    set(QUORVEL_DEPLOY_${member} "${value}")
  endforeach()
  if(QUORVEL_DEPLOY_plainHttpService)
    set(QUORVEL_DEPLOY_plainHttpService true)
  else()
    set(QUORVEL_DEPLOY_plainHttpService false)
  endif()
  if(DEFINED arg_UPDATE_PUBLIC_KEY)
    set(QUORVEL_DEPLOY_updatePublicKey "${arg_UPDATE_PUBLIC_KEY}")
  endif()
  quorvel_read_version(QUORVEL_VERSION "${arg_VERSION_FILE}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${arg_DEPLOY_FILE}" "${arg_VERSION_FILE}"
                                                                "${client}/deployment-values.ts" "${client}/deployment.ts"
                                                                "${client}/page-policy.ts")
  set(QUORVEL_VALUES_SOURCE "${arg_DEPLOY_FILE} and ${arg_VERSION_FILE}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/deployment_values/${target}.cpp")
  configure_file("${QUORVEL_DEPLOYMENT_VALUES_TEMPLATE}" "${out}" @ONLY)
  add_library(${target} STATIC "${out}")
  target_include_directories(${target} PRIVATE "${QUORVEL_CONFIG_SOURCE_ROOT}")
endfunction()
