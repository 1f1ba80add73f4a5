# cmake -DROOT=<repository> -DOUT=<scratch folder> -DGAME=<lplate> -P run.cmake
# A sixth lesson added as a row of the lesson table (make_scenes.py), its
# scenes generated, and the game - unchanged - playing it: sixth_lesson.auto
# chooses it on the map and the autopilot drives it to the finish.
find_program(PYTHON3 python3)
if(NOT PYTHON3)
  message("skipped: python3 is not installed")
  return()
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/scenes)
file(GLOB scenes ${ROOT}/assets/scenes/*.json)
file(COPY ${scenes} DESTINATION ${OUT}/scenes)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/make_scenes.py ${OUT}/scenes
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "make_scenes.py failed:\n${out}")
endif()
set(ENV{LPLATE_ASSETS} ${OUT})
execute_process(COMMAND ${GAME} --headless --script ${CMAKE_CURRENT_LIST_DIR}/sixth_lesson.auto
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit status ${code}\n${out}${err}")
endif()
message("${out}")
