# The fuzz targets under CTest, label "fuzz" (included by tests/CMakeLists.txt
# when LPLATE_FUZZ is on). fuzz.build configures and builds the clang tree of
# this folder under <build>/fuzz; each target then runs for a minute over its
# seeds. What a run adds to the corpus stays in <build>/fuzz/runs/, never in
# the repository; a crash input is left there as crash-<hash>.
find_program(LPLATE_CLANGXX NAMES clang++ clang++-14)
if(NOT LPLATE_CLANGXX)
  message(FATAL_ERROR "LPLATE_FUZZ needs clang++ and libFuzzer: install clang and "
                      "libclang-rt-dev (scripts/install-deps.sh --test), or -DLPLATE_FUZZ=OFF")
endif()

set(fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
set(fuzz_build ${CMAKE_BINARY_DIR}/fuzz)

add_test(NAME fuzz.build
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${fuzz_dir} -DBUILD=${fuzz_build}
                 -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${LPLATE_CLANGXX}
                 -P ${fuzz_dir}/build_fuzzers.cmake)
# Compiling the engine, UI and runner with clang and three sanitizers takes
# about half a minute on 8 cores.
set_tests_properties(fuzz.build PROPERTIES LABELS fuzz FIXTURES_SETUP fuzzers TIMEOUT 900)

foreach(target scene_file script_parser)
  add_test(NAME fuzz.${target}
           COMMAND ${CMAKE_COMMAND} -DFUZZER=${fuzz_build}/fuzz_${target}
                   -DWORK=${fuzz_build}/runs/${target} -DSECONDS=60
                   -DCORPUS=${fuzz_dir}/corpus/${target} -DSEEDS=${fuzz_build}/seeds/${target}
                   -P ${fuzz_dir}/run_fuzzer.cmake)
  set_tests_properties(fuzz.${target} PROPERTIES LABELS fuzz FIXTURES_REQUIRED fuzzers
                                                 TIMEOUT 240)
endforeach()
