# Runs lupdate on a copy of the translation and fails on any unfinished, vanished or
# obsolete entry, naming each.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(copy "${WORK}/pelgrin_en.ts")
file(COPY_FILE "${TS}" "${copy}")

execute_process(COMMAND "${LUPDATE}" ${OPTIONS} "${SOURCES}" -ts "${copy}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}):\n${output}${errors}")
endif()
file(READ "${copy}" content)
string(REGEX MATCHALL "<name>[^<]*</name>|<source>[^<]*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\""
  entries "${content}")
set(context "")
set(problems "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "^<name>([^<]*)</name>$")
    set(context "${CMAKE_MATCH_1}")
  elseif(entry MATCHES "^<source>([^<]*)</source>[ \n]*<translation type=\"([a-z]+)\"$")
    string(APPEND problems "  ${CMAKE_MATCH_2} in ${context}: ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
# Entries whose text holds markup (a carriage return) are not matched above; count them all.
string(REGEX MATCHALL "type=\"(unfinished|vanished|obsolete)\"" flagged "${content}")
list(LENGTH flagged count)
if(count GREATER 0)
  message(FATAL_ERROR "translations/pelgrin_en.ts is not up to date with the sources: "
    "${count} entries to handle.\n${problems}"
    "Run `cmake --build <build> --target update_translations`, translate the new texts "
    "and commit translations/pelgrin_en.ts.\nlupdate said:\n${output}")
endif()
message(STATUS "Every text of the program has its English translation.\n${output}")
