# cmake -DGAME=<lplate> -DSCRIPT=<script> -DWORK=<dir> -DSEED=<file> -DAS=<name> -P seeded_run.cmake
# Plays SCRIPT on a fresh data directory that holds SEED as replays/AS (a replay file the
# game finds there, as an older build left it).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/replays)
file(COPY_FILE ${SEED} ${WORK}/replays/${AS})
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${WORK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the script failed (exit ${code}):\n${out}${err}")
endif()
message(STATUS "${out}")
