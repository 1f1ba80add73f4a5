# lplate_sub_tree(NAME SOURCE BINARY [CMAKE_ARGS...]): a CMake tree of its
# own (the fuzz targets with clang, the ThreadSanitizer trees) configured and
# built as one step of the main build, so that the tests that use it only run
# what was built; its own build is incremental like the main one.
include(ExternalProject)

function(lplate_sub_tree name source binary)
  ExternalProject_Add(${name}
    SOURCE_DIR ${source}
    BINARY_DIR ${binary}
    PREFIX ${binary}-steps
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    CMAKE_ARGS ${ARGN}
    # The sub-tree's own build knows what changed; always ask it.
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
endfunction()
