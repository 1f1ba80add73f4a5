# cmake -DGAME=... [-DSCRIPT=...] [-DOPTION=--data-dir -DVALUE=...] -DCODE=2 -DOUTPUT=regex
#       [-DONE_LINE=1] [-DASSETS=dir] [-DHOME_DIR=dir] -P expect_exit.cmake
# Runs the game headless, on SCRIPT if given and with OPTION VALUE last if given (VALUE may be
# empty or blank: a command line with an unset variable in it; an OPTION that ends in = takes
# VALUE in the same word), and checks that it ends with
# exit status CODE and prints OUTPUT (with ONE_LINE, as its one line). With HOME_DIR, the
# run's home is a fresh HOME_DIR that must hold nothing afterwards: the player's own files
# were not touched.
if(ASSETS)
  set(ENV{LPLATE_ASSETS} ${ASSETS})
endif()
if(HOME_DIR)
  file(REMOVE_RECURSE ${HOME_DIR})
  file(MAKE_DIRECTORY ${HOME_DIR})
  set(ENV{HOME} ${HOME_DIR})
  unset(ENV{XDG_DATA_HOME})
endif()
set(args --headless)
if(SCRIPT)
  list(APPEND args --script ${SCRIPT})
endif()
# Spelt out three times: a list drops its empty elements, and VALUE must stay one argument.
if(OPTION MATCHES "=$")
  execute_process(COMMAND ${GAME} ${args} "${OPTION}${VALUE}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
elseif(OPTION)
  execute_process(COMMAND ${GAME} ${args} ${OPTION} "${VALUE}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  execute_process(COMMAND ${GAME} ${args}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT code EQUAL CODE)
  message(FATAL_ERROR "exit status ${code}, expected ${CODE}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match '${OUTPUT}':\n${out}${err}")
endif()
if(ONE_LINE AND NOT "${out}${err}" MATCHES "^[^\n]*\n$")
  message(FATAL_ERROR "more than one line:\n${out}${err}")
endif()
if(HOME_DIR)
  file(GLOB_RECURSE written LIST_DIRECTORIES true ${HOME_DIR}/*)
  if(written)
    message(FATAL_ERROR "the run wrote to its home: ${written}")
  endif()
endif()
