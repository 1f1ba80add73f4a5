# cmake -DFUZZER=path -DWORK=dir -DSECONDS=60 -DCORPUS=dir -DSEEDS=dir -P run_fuzzer.cmake
# One time-boxed libFuzzer run. New corpus entries go to WORK/new (emptied
# first, so every run starts from the seeds alone); a crash, a hang (an input
# over 5 s), running over 2 GB or any sanitizer report fails the test and
# leaves the input in WORK. The whole output is WORK/fuzz.log; the test shows
# its summary, or on a failure the report without the progress lines.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/new)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=5 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/new ${CORPUS} ${SEEDS}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_FILE ${WORK}/fuzz.log
  ERROR_FILE ${WORK}/fuzz.log
  RESULT_VARIABLE rc)
if(rc EQUAL 0)
  file(STRINGS ${WORK}/fuzz.log summary REGEX "INITED|DONE|^stat::")
  list(JOIN summary "\n" summary)
  message("${summary}")
else()
  file(STRINGS ${WORK}/fuzz.log report REGEX "^[^#]")
  list(JOIN report "\n" report)
  file(GLOB found ${WORK}/crash-* ${WORK}/timeout-* ${WORK}/oom-* ${WORK}/leak-*)
  message(FATAL_ERROR "${report}\n${FUZZER} failed (${rc}); input: ${found}")
endif()
