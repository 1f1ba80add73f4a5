# cmake -DGAME=<lplate> -DSCRIPT=two_levels.auto -DWORK=<dir> -P check_replays.cmake
# Plays SCRIPT into a fresh data directory, then each replay it left with
# --headless --replay: each must play back exactly (exit 0) and print the
# outcome the script saw, in the order EXPECTED lists them (regular
# expressions of the line, one per run).
set(EXPECTED
    "^replay: mode 1 level 3 finished time [0-9.]+ hits 2 coins 1000 hash [0-9a-f]+$"
    "^replay: mode 2 level 4 finished time [0-9.]+ hits 0 coins 300 hash [0-9a-f]+$")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${WORK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the script failed (exit ${code}):\n${out}")
endif()
file(GLOB runs ${WORK}/replays/run-*.lpr)
list(LENGTH runs count)
list(LENGTH EXPECTED want)
if(NOT count EQUAL want)
  message(FATAL_ERROR "the script left ${count} replays, not ${want}: ${runs}")
endif()
foreach(i RANGE 1 ${count})
  math(EXPR at "${i} - 1")
  list(GET runs ${at} run)
  list(GET EXPECTED ${at} pattern)
  file(SIZE ${run} bytes)
  execute_process(COMMAND ${GAME} --headless --replay ${run} RESULT_VARIABLE code
                  OUTPUT_VARIABLE line OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code EQUAL 0 OR NOT line MATCHES "${pattern}")
    message(FATAL_ERROR "${run} (${bytes} bytes): exit ${code}: ${line}\nwanted: ${pattern}")
  endif()
  message(STATUS "${run} (${bytes} bytes): ${line}")
endforeach()
