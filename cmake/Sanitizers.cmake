if(LPLATE_SANITIZE)
  # Applied to everything so that containers crossing library boundaries agree.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # A sanitized Debug build is the test tree: -g1 keeps the functions and
  # lines a sanitizer's report names and leaves out the variables, which
  # made a third of its compile time (a unit-test file 27 s with them, 18 s
  # without). -DLPLATE_DEBUG_INFO=-g gives a debugger the variables too;
  # a Debug tree without LPLATE_SANITIZE has them anyway (CMake's -g).
  set(LPLATE_DEBUG_INFO -g1 CACHE STRING "Debug information of a sanitized Debug build (-g1 or -g)")
  add_compile_options($<$<CONFIG:Debug>:${LPLATE_DEBUG_INFO}>)
endif()
