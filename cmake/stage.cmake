# The staged host installation under the build folder, laid out like a real host:
#   stage/                 the host program (plothost) and the host's libraries
#   stage/drv/             the print modules
#   stage/plotters/        the plug-in
#   stage/plotters/<lang>/ its resource library and model file (host 10: in stage/plotters/)
set(LX9R_STAGE_DIR "${CMAKE_BINARY_DIR}/stage")
set(LX9R_STAGE_DRV_DIR "${LX9R_STAGE_DIR}/drv")
set(LX9R_STAGE_PLUGIN_DIR "${LX9R_STAGE_DIR}/plotters")
set(LX9R_STAGE_LANGUAGE_DIR "${LX9R_STAGE_PLUGIN_DIR}/${LX9R_LANGUAGE}")
if(LX9R_HOST_MAJOR EQUAL 10)
  set(LX9R_STAGE_RESOURCE_DIR "${LX9R_STAGE_PLUGIN_DIR}")
else()
  set(LX9R_STAGE_RESOURCE_DIR "${LX9R_STAGE_LANGUAGE_DIR}")
endif()
file(MAKE_DIRECTORY "${LX9R_STAGE_DRV_DIR}" "${LX9R_STAGE_RESOURCE_DIR}")

# A host library: a shared library placed beside the host program.
function(lx9r_host_library target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${LX9R_STAGE_DIR}"
    CXX_VISIBILITY_PRESET default)
endfunction()
