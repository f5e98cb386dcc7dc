# A project of its own finds Quillet through find_package in an installed copy, links
# Quillet::Quillet, builds and runs.
set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/consumer-build)
file(REMOVE_RECURSE ${WORK_DIR})

foreach(component quillet quillet-dev)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
      --component ${component}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installing ${component} failed: ${err}")
  endif()
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
endfunction()

run("configuring the consumer" ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${build}
  -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Debug
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  "-DCMAKE_CXX_FLAGS=${SANITIZER_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZER_FLAGS}")

# The package must come from the installed copy, never from the build tree.
file(STRINGS ${build}/CMakeCache.txt quillet_dir REGEX "^Quillet_DIR:")
if(NOT quillet_dir MATCHES "=${prefix}/")
  message(FATAL_ERROR "Quillet was found outside the installed copy: ${quillet_dir}")
endif()

run("building the consumer" ${CMAKE_COMMAND} --build ${build})
run("running the consumer" ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
  ${build}/quillet_consumer)
