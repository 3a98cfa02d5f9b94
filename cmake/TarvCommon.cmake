# Helpers shared by every folder's CMakeLists.txt.
#
#   tarv_add_library(<name> SOURCES ... [LIBS ...] [QT_WIDGETS])
#       A folder library.  The folder itself is on the include path of its users,
#       so headers are included as "voza/base/VOZaUtil.h" from the project root.
#   tarv_add_tests(<name> SOURCES ... LIBS ... [DATABASE] [MAIN <target>])
#       One GoogleTest executable for a library, registered with CTest; its
#       main() comes from testsupport_main (QCoreApplication) unless MAIN names
#       another (a QApplication main for form tests).
#       DATABASE makes its tests wait for the private MariaDB test server.
#   tarv_add_benchmark(<name> SOURCES ... LIBS ...)
#       A Google Benchmark executable, built by default and run on demand.
#       One that needs testsupport (built with the tests only) is left out
#       of a build with TARV_BUILD_TESTS=OFF.

set(TARV_WARNINGS -Wall -Wextra)
set(TARV_PCH_HEADERS
  <QtCore/QString>
  <QtCore/QByteArray>
  <QtCore/QStringList>
  <QtCore/QVariant>
  <QtCore/QDateTime>
  <QtCore/QList>
  <QtCore/QMap>
  <memory>
  <vector>
  <string>
  <functional>
)

# A unity build joins a target's sources into batches of translation units,
# so that the Qt and project headers are read once a batch instead of once a
# source: most of a build's time goes there.  The sources of a target must
# then not clash with each other: file-local helpers and constants get names
# of their own, and no source leaves a using-directive behind for the next.
# Without it (quick rebuilds of one file) a precompiled header takes over.
option(TARV_UNITY_BUILD "Join each target's sources into batches (unity build)" ON)
set(TARV_UNITY_BATCH_SIZE 8 CACHE STRING "Sources a batch of the unity build (0: the whole target)")

# In a batch every source is an included file to the compiler, which then
# takes a type of a source's anonymous namespace used inside a class of the
# same source for one shared between sources.
if(TARV_UNITY_BUILD)
  list(APPEND TARV_WARNINGS -Wno-subobject-linkage)
endif()

function(tarv_build_speed name)
  if(TARV_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARV_UNITY_BATCH_SIZE})
  else()
    target_precompile_headers(${name} PRIVATE ${TARV_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

function(tarv_add_library name)
  cmake_parse_arguments(ARG "QT_WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TARV_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
  if(ARG_QT_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
  endif()
  tarv_build_speed(${name})
endfunction()

function(tarv_add_tests name)
  cmake_parse_arguments(ARG "DATABASE" "MAIN" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN testsupport_main)
  endif()
  if(NOT TARV_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TARV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_link_libraries(${name} PRIVATE ${ARG_MAIN})
  tarv_build_speed(${name} <gtest/gtest.h>)
  # QT_QPA_PLATFORM=offscreen is set by the test main()s.
  set(props ENVIRONMENT "TARV_TESTDATA=${CMAKE_CURRENT_SOURCE_DIR}/testdata")
  if(ARG_DATABASE)
    list(APPEND props FIXTURES_REQUIRED tarv_mariadb)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${props})
endfunction()

function(tarv_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARV_BUILD_BENCHMARKS)
    return()
  endif()
  foreach(lib IN LISTS ARG_LIBS)
    if(lib MATCHES "^testsupport" AND NOT TARGET ${lib})
      message(STATUS "${name} left out: it needs ${lib}, which is built with the tests only")
      return()
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  tarv_build_speed(${name})
  target_compile_options(${name} PRIVATE ${TARV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark testsupport_bench_main)
endfunction()
