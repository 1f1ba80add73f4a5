# cmake -DROOT=<repository> -DSOURCE=<tree> -DBINARY=<build dir> -DTEST=<executable>
#       -DCXX=<compiler> -DGENERATOR=<generator> -P run_tsan.cmake
# Configures and builds a ThreadSanitizer tree (incrementally after the
# first run) and runs its test; any report of a race fails the test.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE= -DLPLATE_ROOT=${ROOT}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "configuring the ThreadSanitizer tree failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --parallel
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "building the ThreadSanitizer tree failed:\n${out}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TSAN_OPTIONS=halt_on_error=1:exitcode=66 ${BINARY}/${TEST}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the test under ThreadSanitizer failed (exit ${code}):\n${out}")
endif()
message(STATUS "${out}")
