# cmake -DROOT=<repository> -P format.cmake
# Fails, naming the files, when a C++ source of the repository is not as
# clang-format writes it with the repository's .clang-format; the fix is
# clang-format -i on each file named.
find_program(CLANG_FORMAT clang-format)
if(NOT CLANG_FORMAT)
  message("skipped: clang-format is not installed")
  return()
endif()

set(sources "")
foreach(folder app core frontend levels ads analytics platform tests bench)
  file(GLOB_RECURSE found ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  string(REGEX MATCHALL "[^\n]+\\.(h|cpp):[0-9]+:[0-9]+: error" hits "${out}")
  set(files "")
  foreach(hit ${hits})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" file "${hit}")
    file(RELATIVE_PATH file ${ROOT} ${file})
    list(APPEND files ${file})
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(JOIN files "\n  " files)
  message(FATAL_ERROR "not formatted (clang-format -i each):\n  ${files}")
endif()
list(LENGTH sources n)
message("${n} files formatted as clang-format writes them")
