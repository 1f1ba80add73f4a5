# cmake -DROOT=<repository> -P layers.cmake
# Fails, naming each file and line, when an #include crosses the layers
# ARCHITECTURE.md draws:
#   - a game folder (core, frontend, levels, ads, analytics) reaches the
#     platform only through its modules' public headers: never a module's
#     src/, never platform/desktop or platform/headless (the shells), never app/;
#   - platform/ names no game header, and a module no other module's src/;
#   - core/ is below the other game folders, and frontend/ and levels/ (the
#     menu scenes and the level scenes) know nothing of each other; ads/ and
#     analytics/ know neither.
# Only #include "..." lines are read; system headers are not ours to place.
get_filename_component(ROOT ${ROOT} ABSOLUTE)
set(game_folders core frontend levels ads analytics)
set(checked "")
set(bad "")

# rule(FOLDER REGEX WHY): an include under FOLDER matching REGEX is against the layers.
set(rules "")
macro(rule folder regex why)
  list(APPEND rules "${folder}@${regex}@${why}")
endmacro()
foreach(folder ${game_folders})
  rule(${folder} "^platform/[a-z_]+/src/" "a platform module's internals")
  rule(${folder} "^platform/(desktop|headless)/" "a shell, not a platform interface")
  rule(${folder} "^app/" "the app, which puts the game together")
endforeach()
rule(platform "^(core|frontend|levels|ads|analytics|app)/" "game code from the platform")
rule(core "^(frontend|levels|ads|analytics)/" "a game folder above core")
rule(frontend "^levels/" "the level scenes from the menu scenes")
rule(levels "^frontend/" "the menu scenes from the level scenes")
foreach(folder ads analytics)
  rule(${folder} "^(frontend|levels)/" "a scene's game code from the ad and analytics layers")
endforeach()

foreach(folder ${game_folders} platform)
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH rel ${ROOT} ${source})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    list(APPEND checked ${rel})
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      # A module's own src/ is its own business.
      if(rel MATCHES "^platform/([a-z_]+)/")
        if(included MATCHES "^platform/${CMAKE_MATCH_1}/")
          continue()
        endif()
      endif()
      foreach(r ${rules})
        string(REPLACE "@" ";" r "${r}")
        list(GET r 0 rule_folder)
        list(GET r 1 regex)
        list(GET r 2 why)
        if(rel MATCHES "^${rule_folder}/" AND included MATCHES "${regex}")
          list(APPEND bad "${rel}: includes ${included} (${why})")
        endif()
      endforeach()
      if(rel MATCHES "^platform/" AND included MATCHES "^platform/[a-z_]+/src/")
        list(APPEND bad "${rel}: includes ${included} (another module's internals)")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH checked files)
list(LENGTH bad count)
if(count GREATER 0)
  list(JOIN bad "\n  " bad)
  message(FATAL_ERROR "${count} includes against the layers:\n  ${bad}")
endif()
message("${files} files include only what their layer may")
