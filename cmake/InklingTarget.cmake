# Settings shared by every target of the project's own code.

if(INKLING_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings as errors for our own code only; third-party headers come in as system includes.
# -ffp-contract=off: the stroke rule is defined in 32-bit float steps; fused multiply-adds would change
# which points a stroke tests.
function(inkling_target_defaults target)
  target_compile_options(${target} PRIVATE -ffp-contract=off
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wdouble-promotion -Wimplicit-fallthrough -Werror)
  if(INKLING_PRECOMPILE_HEADERS)
    # Most of a translation unit's compile time is spent in these headers; parsing them once per target
    # saves about 40% of the clang check build.
    target_precompile_headers(${target} PRIVATE <algorithm> <cmath> <cstdint> <filesystem> <functional> <map>
      <memory> <optional> <string> <string_view> <vector>)
  endif()
  if(INKLING_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's flow analysis under the sanitizers reports uninitialised members inside libstdc++'s own
    # <regex> and <functional>: false positives in headers we do not own.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# A test executable per subsystem: inkling_add_test(name SOURCES ... LIBS ...)
function(inkling_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  inkling_target_defaults(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(INKLING_PRECOMPILE_HEADERS)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_compile_definitions(${name} PRIVATE INKLING_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "INKLING_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
