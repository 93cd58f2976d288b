# quorvel_add_asset_table(<target> <dir>)
# Builds a static library <target> that defines quorvel::config::embedded_assets() over every
# file under <dir>, brotli-compressed where that makes it smaller, looked up through a perfect hash
# made at build time.
# The table is regenerated when a file under <dir> is added, removed or changed.
function(quorvel_add_asset_table target dir)
  get_filename_component(dir "${dir}" ABSOLUTE)
  if(NOT IS_DIRECTORY "${dir}")
    message(FATAL_ERROR "quorvel_add_asset_table: ${dir} is not a directory")
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${dir}/*")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_assets.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND quorvel_embed_assets "${dir}" "${out}"
    DEPENDS quorvel_embed_assets ${files}
    COMMENT "Embedding ${dir} into ${target}"
    VERBATIM)
  add_library(${target} STATIC "${out}")
  target_link_libraries(${target} PUBLIC quorvel_config_core)
endfunction()
