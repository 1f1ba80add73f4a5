# The fuzz targets under CTest, label "fuzz" (included by tests/CMakeLists.txt
# when LPLATE_FUZZ is on), built as the clang tree of this folder under
# <build>/fuzz. What a run adds to the corpus stays in <build>/fuzz/runs/, never in
# the repository; a crash input is left there as crash-<hash>.
find_program(LPLATE_CLANGXX NAMES clang++ clang++-14)
if(NOT LPLATE_CLANGXX)
  message(FATAL_ERROR "LPLATE_FUZZ needs clang++ and libFuzzer: install clang and "
                      "libclang-rt-dev (scripts/install-deps.sh --test), or -DLPLATE_FUZZ=OFF")
endif()

set(fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
set(fuzz_build ${CMAKE_BINARY_DIR}/fuzz)

# The clang tree is built in the main build's step (cmake/sub_tree.cmake);
# compiling the engine, UI and runner with clang and three sanitizers takes
# about half a minute on 8 cores.
lplate_sub_tree(fuzz_tree ${fuzz_dir} ${fuzz_build} -DCMAKE_CXX_COMPILER=${LPLATE_CLANGXX})

# Each target's run over its seeds: a short one in every run of the suite,
# and the minute under the labels "fuzz" and "long" (scripts/test.sh -L fuzz).
foreach(target scene_file script_parser replay_file)
  foreach(run quick minute)
    if(run STREQUAL "quick")
      set(name fuzz.${target})
      set(seconds 10)
      set(labels fuzz)
    else()
      set(name long.fuzz_${target})
      set(seconds 60)
      set(labels "fuzz;long")
    endif()
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DFUZZER=${fuzz_build}/fuzz_${target}
                     -DWORK=${fuzz_build}/runs/${run}/${target} -DSECONDS=${seconds}
                     -DCORPUS=${fuzz_dir}/corpus/${target} -DSEEDS=${fuzz_build}/seeds/${target}
                     -P ${fuzz_dir}/run_fuzzer.cmake)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 240)
  endforeach()
endforeach()
