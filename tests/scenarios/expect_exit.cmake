# cmake -DGAME=... -DSCRIPT=... -DCODE=2 -DOUTPUT=regex [-DASSETS=dir] -P expect_exit.cmake
# Runs a script that must end with exit status CODE and print OUTPUT.
if(ASSETS)
  set(ENV{LPLATE_ASSETS} ${ASSETS})
endif()
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL CODE)
  message(FATAL_ERROR "exit status ${code}, expected ${CODE}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match '${OUTPUT}':\n${out}${err}")
endif()
