# Fails when the recording path's probe needs a widget, chart, GUI or Quillet library.
# Usage: cmake -DPROBE=<executable> [-DPROBE_ARGS=<arguments>] -P check_no_widgets.cmake
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${PROBE}"
  RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
set(forbidden "")
foreach(library IN LISTS resolved unresolved)
  get_filename_component(name "${library}" NAME)
  if(name MATCHES "^lib(Qt6(Widgets|Charts|Gui|Svg|OpenGL)|Quillet)")
    list(APPEND forbidden "${name}")
  endif()
endforeach()
if(forbidden)
  message(FATAL_ERROR "the recording path loads libraries it must not need: ${forbidden}")
endif()
execute_process(COMMAND "${PROBE}" ${PROBE_ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the recording path probe failed (${result}): ${output}${errors}")
endif()
message(STATUS "recording path without widgets: ${output}")
