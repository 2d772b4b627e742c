# Which build of the plug-in this is: host version, language and build number, and the names that follow.
set(LX9R_HOST_VERSION "12.0" CACHE STRING "Host version of this build: 10.0, 10.1, 11.0, 11.1 or 12.0")
set_property(CACHE LX9R_HOST_VERSION PROPERTY STRINGS 10.0 10.1 11.0 11.1 12.0)
set(LX9R_LANGUAGE "en" CACHE STRING "Language code of this build")
set(LX9R_BUILD_NUMBER "15" CACHE STRING "Build number that goes into the file name")

if(NOT LX9R_HOST_VERSION MATCHES "^(10|11)\\.[01]$|^12\\.0$")
  message(FATAL_ERROR "LX9R_HOST_VERSION must be 10.0, 10.1, 11.0, 11.1 or 12.0, not '${LX9R_HOST_VERSION}'")
endif()
string(REPLACE "." ";" _lx9r_parts "${LX9R_HOST_VERSION}")
list(GET _lx9r_parts 0 LX9R_HOST_MAJOR)
list(GET _lx9r_parts 1 LX9R_HOST_MINOR)

# zarvo_lx9r_<language><build>_32_<host>; host-10.0 builds carry no build number.
if(LX9R_HOST_VERSION STREQUAL "10.0")
  set(LX9R_FILE_STEM "zarvo_lx9r_${LX9R_LANGUAGE}_32_${LX9R_HOST_MAJOR}")
else()
  set(LX9R_FILE_STEM "zarvo_lx9r_${LX9R_LANGUAGE}${LX9R_BUILD_NUMBER}_32_${LX9R_HOST_MAJOR}")
endif()
set(LX9R_PLUGIN_FILE "${LX9R_FILE_STEM}.mdv")
# The name the module records for itself (its SONAME here, the name in its export directory on the
# host's platform): the shipped file name with maker and model in upper case.
string(REGEX REPLACE "^zarvo_lx9r" "ZARVO_LX9R" LX9R_MODULE_NAME "${LX9R_PLUGIN_FILE}")
set(LX9R_RESOURCE_FILE "${LX9R_FILE_STEM}Res.dll")

# Compile definitions every part of the build sees.
add_compile_definitions(
  LX9R_HOST_MAJOR=${LX9R_HOST_MAJOR}
  LX9R_HOST_MINOR=${LX9R_HOST_MINOR}
  LX9R_FILE_STEM=L"${LX9R_FILE_STEM}"
  LX9R_LANGUAGE=L"${LX9R_LANGUAGE}")
