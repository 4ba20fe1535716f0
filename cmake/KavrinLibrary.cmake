# Shared settings for our own targets: strict warnings and precompiled Qt and JSON headers,
# because each Qt translation unit otherwise costs about two seconds on these machines.

set(KAVRIN_WARNINGS -Wall -Wextra -Wpedantic -Werror)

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

function(kavrin_target_defaults target)
  target_compile_options(${target} PRIVATE ${KAVRIN_WARNINGS})
  target_precompile_headers(${target} PRIVATE ${KAVRIN_PCH_HEADERS})
endfunction()

# kavrin_library(<name> SOURCES ... DEPENDS ...)
function(kavrin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  kavrin_target_defaults(${name})
endfunction()
