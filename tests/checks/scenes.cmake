# cmake -DROOT=<repository> -DOUT=<scratch folder> -P scenes.cmake
# Runs every scene script of tools/scenes into OUT and fails, naming the
# scene, when what it writes differs from the committed file in
# assets/scenes: a scene edited by hand that its script would undo, or a
# script changed without writing its scene again.
find_program(PYTHON3 python3)
if(NOT PYTHON3)
  message("skipped: python3 is not installed")
  return()
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB scripts ${ROOT}/tools/scenes/*.py)
list(FILTER scripts EXCLUDE REGEX "/scene_kit\\.py$")
foreach(script ${scripts})
  execute_process(COMMAND ${PYTHON3} ${script} ${OUT} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${script} failed:\n${out}")
  endif()
endforeach()

file(GLOB written RELATIVE ${OUT} ${OUT}/*.json)
if(NOT written)
  message(FATAL_ERROR "the scene scripts wrote no scene into ${OUT}")
endif()
set(differ "")
foreach(scene ${written})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${scene}
                          ${ROOT}/assets/scenes/${scene} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    list(APPEND differ ${scene})
  endif()
endforeach()
if(differ)
  list(JOIN differ ", " differ)
  message(FATAL_ERROR "assets/scenes/ differs from what tools/scenes/ writes: ${differ} "
                      "(python3 tools/scenes/<script>.py writes it again)")
endif()
message("${written}: as their scripts write them")
