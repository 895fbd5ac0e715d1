# kd_datatblcfg(TARGET <target> RC <script.rc> SOURCES <table.tblcfg>...)
# Compiles readable table configurations (tools/datatblcfg.py, run with the system python3) into
# DATATBLCFG resources at build time. The generated script "datatblcfg.rc" names each binary as
# a resource of type DATATBLCFG called after its table; the target's own resource script <RC>
# includes it with   #include "datatblcfg.rc"
include_guard(GLOBAL)
find_program(KD_PYTHON3 NAMES python3 REQUIRED)

function(kd_datatblcfg)
  cmake_parse_arguments(D "" "TARGET;RC" "SOURCES" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/datatblcfg/${D_TARGET})
  set(tool ${PROJECT_SOURCE_DIR}/tools/datatblcfg.py)
  set(outputs ${dir}/datatblcfg.rc)
  set(sources)
  foreach(src ${D_SOURCES})
    get_filename_component(abs ${src} ABSOLUTE)
    get_filename_component(stem ${src} NAME_WE)
    list(APPEND sources ${abs})
    list(APPEND outputs ${dir}/${stem}.bin)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${KD_PYTHON3} ${tool} --out-dir ${dir} --rc ${dir}/datatblcfg.rc ${sources}
    DEPENDS ${tool} ${sources}
    COMMENT "DATATBLCFG resources for ${D_TARGET}"
    VERBATIM)
  add_custom_target(${D_TARGET}_datatblcfg DEPENDS ${outputs})
  add_dependencies(${D_TARGET} ${D_TARGET}_datatblcfg)
  get_filename_component(rc ${D_RC} ABSOLUTE)
  target_sources(${D_TARGET} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${outputs})
  set_property(SOURCE ${rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${dir})
endfunction()
