# cmake -DGAME=<lplate> -DDIR=<tests/golden> -P check_golden.cmake
# Plays back every golden run headless and fails naming each level that
# drifted (and at which second), or whose outcome line changed.
file(STRINGS ${DIR}/golden.txt rows)
set(drifted "")
foreach(row ${rows})
  string(REGEX MATCH "^([^ ]+) (.*)$" _ "${row}")
  set(file ${CMAKE_MATCH_1})
  set(expected "${CMAKE_MATCH_2}")
  execute_process(COMMAND ${GAME} --headless --replay ${DIR}/${file}
                  OUTPUT_VARIABLE got OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE code TIMEOUT 120)
  if(NOT code EQUAL 0 OR NOT got STREQUAL expected)
    list(APPEND drifted "  ${file}: ${got} (exit ${code}; recorded: ${expected})")
  endif()
endforeach()
list(LENGTH rows count)
if(count EQUAL 0)
  message(FATAL_ERROR "no golden runs in ${DIR}/golden.txt")
endif()
if(drifted)
  string(REPLACE ";" "\n" drifted "${drifted}")
  message(FATAL_ERROR "golden runs drifted:\n${drifted}\n"
          "If the change is meant to change play, record them again with "
          "scripts/golden.sh and say so in the commit.")
endif()
message(STATUS "${count} golden runs replayed exactly")
