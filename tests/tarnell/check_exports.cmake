# Fails unless the library's dynamic symbol table defines exactly one symbol, Tarnell.
execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${result}")
endif()
string(STRIP "${symbols}" symbols)
string(REPLACE "\n" ";" lines "${symbols}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT symbols MATCHES " T Tarnell$")
  message(FATAL_ERROR "Expected Tarnell as the only export, found:\n${symbols}")
endif()
message(STATUS "Only export: ${symbols}")
