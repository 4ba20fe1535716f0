# Shared settings for our own targets: strict warnings and precompiled Qt and JSON headers,
# because each Qt translation unit otherwise costs about two seconds on these machines.

set(KAVRIN_WARNINGS -Wall -Wextra -Wpedantic -Werror -Winvalid-pch)

set(KAVRIN_PCH_HEADERS
  <QtCore/QObject>
  <QtCore/QString>
  <QtCore/QTimer>
  <QtCore/QPointer>
  <nlohmann/json.hpp>
  <chrono>
  <functional>
  <memory>
  <optional>
  <string>
  <variant>
  <vector>)

# One precompiled header for every target: each made its own before, some sixty of about 19 s
# each, which was half of a clean build on two cores. The header is built with the same warnings
# and position-independent code as the targets that use it, and -Winvalid-pch (with -Werror) turns
# a header the compiler would not take into a build error instead of a silent slow build.
add_library(kavrin_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(kavrin_pch PUBLIC Qt6::Core nlohmann_json::nlohmann_json)
target_compile_options(kavrin_pch PRIVATE ${KAVRIN_WARNINGS})
# libmpv's and the test framework's flags define it for their users; the header must be made as it
# is used, so every target defines it (the C library reads it as "threads in use", which they are).
target_compile_definitions(kavrin_pch PRIVATE _REENTRANT)
target_precompile_headers(kavrin_pch PRIVATE ${KAVRIN_PCH_HEADERS})

function(kavrin_target_defaults target)
  target_compile_options(${target} PRIVATE ${KAVRIN_WARNINGS})
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  target_precompile_headers(${target} REUSE_FROM kavrin_pch)
endfunction()

# kavrin_library(<name> SOURCES ... DEPENDS ...)
function(kavrin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  kavrin_target_defaults(${name})
endfunction()
