# cmake -DTEST=<executable> -P run_tsan.cmake
# Runs a ThreadSanitizer tree's test (the build step built it, see
# cmake/sub_tree.cmake); any report of a race fails the test.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TSAN_OPTIONS=halt_on_error=1:exitcode=66 ${TEST}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the test under ThreadSanitizer failed (exit ${code}):\n${out}")
endif()
message(STATUS "${out}")
