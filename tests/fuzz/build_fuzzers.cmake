# cmake -DSOURCE=tests/fuzz -DBUILD=dir -DGENERATOR=Ninja -DCXX=clang++ -P build_fuzzers.cmake
# Configures (once) and builds the fuzz tree.
foreach(step configure build)
  if(step STREQUAL "configure")
    set(command ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G ${GENERATOR}
                -DCMAKE_CXX_COMPILER=${CXX})
  else()
    set(command ${CMAKE_COMMAND} --build ${BUILD})
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fuzz targets: ${step} failed (${rc})")
  endif()
endforeach()
