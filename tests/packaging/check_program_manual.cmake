# The program's manual page: man reads it without a warning, and it tells what the program
# does today: the --language option, the shared port lock, the recorder beside it.
# Usage: cmake -DMANUAL=<page> -P check_program_manual.cmake
find_program(MAN man)
file(READ ${MANUAL} page)
foreach(needed "\\-\\-language" ".I /run/lock/pelgrin\\-serial\\-N.lock" ".BR pelgrin\\-record (1),")
  string(FIND "${page}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page lacks ${needed}")
  endif()
endforeach()
string(FIND "${page}" "The user interface is Japanese." at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the manual page still says the interface is Japanese only")
endif()
if(MAN)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
      ${MAN} --warnings -E UTF-8 -l ${MANUAL}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE warnings)
  if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man --warnings on ${MANUAL} (${rc}):\n${warnings}")
  endif()
endif()
message(STATUS "the program's manual page is valid")
