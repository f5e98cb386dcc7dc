# Validates what the pelgrin-record package adds to a system: the manual page (man's own
# warnings and lexgrog's reading of its NAME line), the service unit (systemd-analyze
# verify, with ExecStart pointed at the built recorder, since nothing is installed yet, and
# its security exposure, 3.0 at most) and the maintainer scripts debhelper makes for it from
# debian/rules (an upgrade restarts a running service, removal stops it, nothing enables it).
# Usage: cmake -DMANUAL=<page> -DUNIT=<unit> -DRECORDER=<executable> -DRULES=<debian/rules>
#   -DWORK_DIR=<dir> -P ...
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
  foreach(section NAME SYNOPSIS OPTIONS "EXIT STATUS" SIGNALS SERVICE FILES)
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
if(SYSTEMD_ANALYZE)
  # The figure systemd gives a unit for what it leaves the service free to do.
  execute_process(COMMAND ${SYSTEMD_ANALYZE} security --offline=true --no-pager
      ${WORK_DIR}/pelgrin-record.service
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT "${out}${err}" MATCHES "Overall exposure level for pelgrin-record.service: ([0-9]+)\\.([0-9])")
    message(FATAL_ERROR "systemd-analyze security gave no exposure level (${rc}):\n${out}${err}")
  endif()
  math(EXPR tenths "${CMAKE_MATCH_1} * 10 + ${CMAKE_MATCH_2}")
  if(tenths GREATER 30)
    message(FATAL_ERROR "the service's exposure is ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}, above 3.0:\n${out}")
  endif()
  message(STATUS "service exposure ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
endif()

# The maintainer scripts: debhelper run as debian/rules runs it, on a package of the unit alone.
find_program(DH_INSTALLSYSTEMD dh_installsystemd)
if(DH_INSTALLSYSTEMD AND RULES)
  file(READ ${RULES} rules)
  if(NOT rules MATCHES "\n\t(dh_installsystemd [^\n]*)")
    message(FATAL_ERROR "debian/rules does not run dh_installsystemd")
  endif()
  separate_arguments(dh_command UNIX_COMMAND "${CMAKE_MATCH_1}")
  set(package ${WORK_DIR}/package)
  file(MAKE_DIRECTORY ${package}/debian/pelgrin-record/lib/systemd/system)
  file(WRITE ${package}/debian/control "Source: pelgrin\nMaintainer: Pelgrin <dev@pelgrin.invalid>\n"
    "Build-Depends: debhelper-compat (= 13)\n\nPackage: pelgrin-record\nArchitecture: any\n"
    "Description: recorder\n recorder\n")
  file(WRITE ${package}/debian/changelog "pelgrin (1.0-1) unstable; urgency=medium\n\n  * Test.\n\n"
    " -- Pelgrin <dev@pelgrin.invalid>  Sun, 13 Dec 2026 08:30:00 +0000\n")
  file(COPY_FILE ${UNIT} ${package}/debian/pelgrin-record/lib/systemd/system/pelgrin-record.service)
  execute_process(COMMAND ${dh_command} WORKING_DIRECTORY ${package}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${dh_command} (${rc}):\n${out}${err}")
  endif()
  set(generated ${package}/debian/.debhelper/generated/pelgrin-record)
  set(scripts "")
  foreach(script preinst postinst prerm)
    set(${script} "")
    if(EXISTS ${generated}/${script}.service)
      file(READ ${generated}/${script}.service ${script})
    endif()
  endforeach()
  # An upgrade restarts a service that runs (deb-systemd-invoke leaves a disabled one alone).
  if(NOT postinst MATCHES "_dh_action=restart" OR NOT postinst MATCHES "deb-systemd-invoke \\$_dh_action")
    message(FATAL_ERROR "the postinst does not restart the service after an upgrade:\n${postinst}")
  endif()
  # Removal stops it.
  if(NOT prerm MATCHES "\"\\$1\" = remove [^\n]*\n[^\n]*deb-systemd-invoke stop 'pelgrin-record.service'")
    message(FATAL_ERROR "the prerm does not stop the service on removal:\n${prerm}")
  endif()
  # An upgrade does not stop it for good beforehand.
  if(preinst MATCHES "deb-systemd-invoke stop")
    message(FATAL_ERROR "the preinst stops the service before an upgrade:\n${preinst}")
  endif()
  # Installing enables nothing: only a unit the administrator enabled gets its links again.
  if(NOT postinst MATCHES "if deb-systemd-helper debian-installed 'pelgrin-record.service'; then"
     OR postinst MATCHES "was-enabled defaults to true")
    message(FATAL_ERROR "the postinst enables the service on installation:\n${postinst}")
  endif()
endif()
message(STATUS "pelgrin-record manual page, service unit and maintainer scripts are valid")
