# The common part of a ThreadSanitizer tree (tests/unit/*/tsan/): the
# language level, the packages the engine needs, the project's warnings,
# the sanitizer on every target, and the engine as the main tree defines it.
# Included after project(), with LPLATE_ROOT set.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

include(${LPLATE_ROOT}/cmake/Warnings.cmake)
# -O1 keeps the test quick; -g1 keeps the lines its reports name.
add_compile_options(-fsanitize=thread -g1 -O1)
add_link_options(-fsanitize=thread)

# Modules come in as the main tree defines them, so that their source lists
# are never copied.
add_subdirectory(${LPLATE_ROOT}/platform/engine platform/engine EXCLUDE_FROM_ALL)
