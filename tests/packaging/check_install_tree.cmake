# Installs everything into a fresh prefix, compares the installed files with the layout a
# Linux installation should have, and runs the installed program from there.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(expected
  ${BINDIR}/pelgrin
  ${BINDIR}/pelgrin-record
  ${BINDIR}/pelgrin-data
  ${MANDIR}/man1/pelgrin-data.1.gz
  ${MANDIR}/man1/pelgrin-record.1.gz
  lib/systemd/system/pelgrin-record.service
  ${SYSCONFDIR}/default/pelgrin-record
  ${LIBDIR}/librvlink32.so
  ${LIBDIR}/pelgrin/libpelgrin-pdfreport.so
  ${LIBDIR}/libtarnell2_1.so
  ${INCLUDEDIR}/tarnell2_1.h
  ${LIBDIR}/libQuillet.so
  ${LIBDIR}/libQuillet.so.1
  ${LIBDIR}/libQuillet.so.${VERSION}
  ${INCLUDEDIR}/Quillet/hexeditbox.h
  ${INCLUDEDIR}/Quillet/memorypropertystore.h
  ${INCLUDEDIR}/Quillet/propertystore.h
  ${INCLUDEDIR}/Quillet/quillet_global.h
  ${INCLUDEDIR}/Quillet/settingspropertystore.h
  ${LIBDIR}/cmake/Quillet/QuilletConfig.cmake
  ${LIBDIR}/cmake/Quillet/QuilletConfigVersion.cmake
  ${LIBDIR}/cmake/Quillet/QuilletTargets.cmake
  ${LIBDIR}/cmake/Quillet/QuilletTargets-CONFIG.cmake
  ${PLUGINDIR}/libQuilletDesigner.so
  ${DATADIR}/applications/${APP_ID}.desktop
  ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
  ${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
list(SORT expected)

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
# The exported targets file carries the build configuration in its name.
list(TRANSFORM installed REPLACE "QuilletTargets-[a-z]+\\.cmake$" "QuilletTargets-CONFIG.cmake")
list(SORT installed)

if(NOT installed STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${installed})
  set(unexpected ${installed})
  list(REMOVE_ITEM unexpected ${expected})
  message(FATAL_ERROR "install tree differs\n  missing: ${missing}\n  unexpected: ${unexpected}")
endif()

# The installed program runs from the prefix with its libraries found there, not in the build.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${prefix}/${BINDIR}/pelgrin --version
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Pelgrin ${VERSION}\n")
  message(FATAL_ERROR "pelgrin --version gave status ${rc}, output '${out}', errors '${err}'")
endif()

find_program(LDD ldd)
if(LDD)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
    ${LDD} ${prefix}/${BINDIR}/pelgrin OUTPUT_VARIABLE linked)
  string(REGEX MATCHALL "lib(Quillet|tarnell2_1)[^ ]* => [^ ]+" ours "${linked}")
  file(REAL_PATH ${prefix}/${LIBDIR} libdir)
  foreach(line IN LISTS ours)
    string(REGEX REPLACE ".* => " "" path "${line}")
    file(REAL_PATH ${path} path)
    get_filename_component(folder ${path} DIRECTORY)
    if(NOT folder STREQUAL libdir)
      message(FATAL_ERROR "the installed program links a library outside its prefix: ${line}")
    endif()
  endforeach()
  if(linked MATCHES "not found")
    message(FATAL_ERROR "the installed program misses libraries:\n${linked}")
  endif()
endif()
message(STATUS "install tree as expected; pelgrin --version: ${out}")

# The command-line recorder runs from the prefix as well.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${prefix}/${BINDIR}/pelgrin-record --version
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "pelgrin-record ${VERSION}\n")
  message(FATAL_ERROR "pelgrin-record --version gave status ${rc}, output '${out}', errors '${err}'")
endif()

# The installed pelgrin-data finds its PDF writer in the installation's private library folder.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM ${prefix}/${BINDIR}/pelgrin-data report ${FIXTURE} -o ${WORK_DIR}/report.pdf
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK_DIR}/report.pdf)
  message(FATAL_ERROR "pelgrin-data report gave status ${rc}, output '${out}', errors '${err}'")
endif()
