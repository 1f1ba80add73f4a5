# Every setting's key is written once, in its declaration: the player settings
# (core/player_settings.h) and the device's and simulated SDKs'
# (platform/*/*_settings.h). Anywhere else in the sources a key's text in quotes
# ("ads.latency", "voluemvalue") is a reader or writer going round its
# declaration: this check names each one. Comments may name keys, and a class's
# describe() its operations and fields of the same name (AccessPanel.Captions).
get_filename_component(ROOT ${ROOT} ABSOLUTE)
file(GLOB declarations ${ROOT}/core/player_settings.h
     ${ROOT}/platform/*/*_settings.h ${ROOT}/platform/sdk/*/*_settings.h)
# Only headers that declare settings (platform/vehicle/car_settings.h is a car's handling).
foreach(file ${declarations})
  file(READ ${file} text)
  if(NOT text MATCHES "Setting k")
    list(REMOVE_ITEM declarations ${file})
  endif()
endforeach()
set(keys "")
foreach(file ${declarations})
  file(STRINGS ${file} lines REGEX "\"[A-Za-z0-9_.]+\"")
  foreach(line IN LISTS lines)
    # A declaration's key: the first quoted word of a Setting (on its line or the next, or
    # in a table of them). One MATCHES at a time: a failed one
    # clears the match of an earlier one.
    foreach(pattern "Setting k[A-Za-z0-9]+{ *\"([A-Za-z0-9_.]+)\"" "^ *{\"([A-Za-z0-9_.]+)\","
                    "^ +\"([A-Za-z0-9_.]+)\", \"")
      if(line MATCHES "${pattern}")
        list(APPEND keys ${CMAKE_MATCH_1})
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES keys)
list(LENGTH keys key_count)
if(key_count LESS 20)
  message(FATAL_ERROR "found only ${key_count} declared keys (${keys}) in ${declarations}")
endif()

set(bad "")
file(GLOB_RECURSE sources ${ROOT}/app/*.cpp ${ROOT}/app/*.h ${ROOT}/core/*.cpp ${ROOT}/core/*.h
     ${ROOT}/frontend/*.cpp ${ROOT}/frontend/*.h ${ROOT}/levels/*.cpp ${ROOT}/levels/*.h
     ${ROOT}/ads/*.cpp ${ROOT}/ads/*.h ${ROOT}/analytics/*.cpp ${ROOT}/analytics/*.h
     ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h)
list(REMOVE_ITEM sources ${declarations})
foreach(source ${sources})
  file(STRINGS ${source} lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(NOT code MATCHES "\"" OR code MATCHES "c\\.(op|field)\\(\"")
      continue()
    endif()
    foreach(key ${keys})
      string(FIND "${code}" "\"${key}\"" at)
      if(at GREATER -1)
        file(RELATIVE_PATH rel ${ROOT} ${source})
        list(APPEND bad "${rel}:${n}: \"${key}\"")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH bad count)
if(count GREATER 0)
  list(JOIN bad "\n  " bad)
  message(FATAL_ERROR "${count} setting keys written outside their declarations:\n  ${bad}")
endif()
message("${key_count} setting keys, each written only in its declaration")
