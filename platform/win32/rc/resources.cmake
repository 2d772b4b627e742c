# lx9r_add_resources(TARGET SCRIPT [BITMAP_DIRS folder...])
#
# Compiles the resource script SCRIPT with win32_rc at build time and adds the generated C++ source
# to TARGET, which then registers the resource section when its module loads. Relative bitmap file
# names are looked up in the script's folder, then in BITMAP_DIRS. The build reruns the compiler when
# the script, a bitmap file it read, or the compiler changes (the compiler writes the list of files
# it read as a depfile). The raw section is kept beside the source; its path is TARGET's property
# LX9R_RESOURCE_SECTION, and the custom target TARGET_section builds it without building TARGET.
function(lx9r_add_resources target script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "BITMAP_DIRS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lx9r_add_resources: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(script "${script}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
  set(cpp "${out_dir}/resource_section.cpp")
  set(section "${out_dir}/resource_section.bin")
  set(depfile "${out_dir}/resource_section.d")
  set(search_args)
  foreach(dir IN LISTS arg_BITMAP_DIRS)
    get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND search_args -I "${dir}")
  endforeach()
  file(MAKE_DIRECTORY "${out_dir}")

  add_custom_command(
    OUTPUT "${cpp}" "${section}"
    COMMAND win32_rc "${script}" -o "${cpp}" --section "${section}" --depfile "${depfile}" ${search_args}
    DEPENDS "${script}" win32_rc
    DEPFILE "${depfile}"
    COMMENT "Compiling resources of ${target}"
    VERBATIM)
  add_custom_target(${target}_section DEPENDS "${cpp}" "${section}")
  add_dependencies(${target} ${target}_section)
  target_sources(${target} PRIVATE "${cpp}")
  target_link_libraries(${target} PRIVATE win32)
  set_target_properties(${target} PROPERTIES LX9R_RESOURCE_SECTION "${section}")
endfunction()
