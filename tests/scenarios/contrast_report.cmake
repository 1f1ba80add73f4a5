# cmake -DGAME=<lplate> -DLEAST=<N> -P contrast_report.cmake
# Runs the contrast report and passes only when it exits 0, its last line is
# "contrast: N elements, 0 below" and N is at least LEAST (a tour that lost
# its way to a screen would pass with fewer). Prints the elements below
# their ratio when there are any.
execute_process(COMMAND ${GAME} --headless --contrast-report RESULT_VARIABLE code
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "contrast: ([0-9]+) elements, ([0-9]+) below\n$" summary "${out}")
if(NOT summary)
  message(FATAL_ERROR "no closing line (exit ${code}):\n${err}${out}")
endif()
set(elements ${CMAKE_MATCH_1})
set(below ${CMAKE_MATCH_2})
if(NOT code EQUAL 0 OR below GREATER 0)
  # Each line is SCREEN ELEMENT text|icon RATIO; the low ones are those under 4.5 or 3.
  string(REPLACE "\n" ";" lines "${out}")
  set(low "")
  foreach(line ${lines})
    if(line MATCHES "^[^ ]+ [^ ]+ (text|icon) ([0-9.]+)$")
      set(kind ${CMAKE_MATCH_1})
      set(ratio ${CMAKE_MATCH_2})
      if((kind STREQUAL "text" AND ratio LESS 4.5) OR (kind STREQUAL "icon" AND ratio LESS 3))
        string(APPEND low "  ${line}\n")
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "exit ${code}, ${below} of ${elements} below their ratio:\n${low}${err}")
endif()
if(elements LESS LEAST)
  message(FATAL_ERROR "only ${elements} elements surveyed, ${LEAST} at least wanted")
endif()
message(STATUS "${summary}")
