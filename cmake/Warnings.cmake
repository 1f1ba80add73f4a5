# lplate_target(name) applies the project's warnings and include root to a target.
function(lplate_target name)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                         -Wold-style-cast -Woverloaded-virtual)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports a false -Wrestrict on "literal" + std::string at -O2 and
    # above (GCC bug 105651).
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
  # A run replays exactly only if every build computes the same floats: no fused
  # multiply-adds where one build's compiler or flags would contract a*b+c and
  # another's would not (recorded runs, tests/golden).
  target_compile_options(${name} PRIVATE -ffp-contract=off)
  target_include_directories(${name} PUBLIC ${LPLATE_ROOT})
endfunction()

# lplate_library(name SOURCES...) is a static library of one layer.
function(lplate_library name)
  add_library(${name} STATIC ${ARGN})
  lplate_target(${name})
endfunction()
