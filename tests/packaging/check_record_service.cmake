# Validates what the pelgrin-record package adds to a system: the manual page (man's own
# warnings and lexgrog's reading of its NAME line) and the service unit (systemd-analyze
# verify, with ExecStart pointed at the built recorder, since nothing is installed yet).
# Usage: cmake -DMANUAL=<page> -DUNIT=<unit> -DRECORDER=<executable> -DWORK_DIR=<dir> -P ...
find_program(MAN man)
find_program(LEXGROG lexgrog)
find_program(SYSTEMD_ANALYZE systemd-analyze)
if(NOT MAN AND NOT LEXGROG AND NOT SYSTEMD_ANALYZE)
  message(STATUS "no man, lexgrog or systemd-analyze here: nothing to validate")
  cmake_language(EXIT 77)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

if(MAN)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
      ${MAN} --warnings -E UTF-8 -l ${MANUAL}
    RESULT_VARIABLE rc OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
  if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man --warnings on ${MANUAL} (${rc}):\n${warnings}")
  endif()
  foreach(section NAME SYNOPSIS OPTIONS "EXIT STATUS" SIGNALS SERVICE)
    if(NOT page MATCHES "\n${section}\n")
      message(FATAL_ERROR "the manual page has no ${section} section")
    endif()
  endforeach()
endif()

if(LEXGROG)
  execute_process(COMMAND ${LEXGROG} ${MANUAL} RESULT_VARIABLE rc OUTPUT_VARIABLE whatis)
  if(NOT rc EQUAL 0 OR NOT whatis MATCHES "\"pelgrin-record - record ")
    message(FATAL_ERROR "lexgrog cannot read the manual page's NAME line (${rc}): ${whatis}")
  endif()
endif()

if(SYSTEMD_ANALYZE)
  file(READ ${UNIT} unit)
  string(REGEX REPLACE "ExecStart=[^ ]+" "ExecStart=${RECORDER}" unit "${unit}")
  file(WRITE ${WORK_DIR}/pelgrin-record.service "${unit}")
  foreach(setting "Restart=on-failure" "DynamicUser=yes" "EnvironmentFile=-/etc/default/pelgrin-record")
    if(NOT unit MATCHES "\n${setting}\n")
      message(FATAL_ERROR "the service unit lacks ${setting}")
    endif()
  endforeach()
  execute_process(COMMAND ${SYSTEMD_ANALYZE} verify --man=no ${WORK_DIR}/pelgrin-record.service
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # Only complaints about this unit count; a container without a running systemd adds
  # notes about the system's own units.
  string(REGEX MATCHALL "[^\n]*pelgrin-record[^\n]*" complaints "${out}${err}")
  if(NOT rc EQUAL 0 OR complaints)
    message(FATAL_ERROR "systemd-analyze verify (${rc}):\n${out}${err}")
  endif()
endif()
message(STATUS "pelgrin-record manual page and service unit are valid")
