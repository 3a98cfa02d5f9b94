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
# The system headers most sources include, parsed once for the whole build
# into a precompiled header that every target reuses: reading Qt's, the
# standard library's and GoogleTest's headers over again was a third of each
# batch's compile time.  Three of them, because a precompiled header serves
# only compiles with its optimisation level and GoogleTest's settings: one for
# the libraries, the program and the benchmarks, one with the widgets for the
# libraries of screens, one with GoogleTest for the tests.  Each is made with
# the settings every target shares (no QT_<module>_LIB definitions), so that
# the compiler takes it for all of them.
set(TARV_PCH_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstdint> <functional> <memory> <optional>
  <stdexcept> <string> <utility> <vector>
  <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QVariant>
  <QtCore/QDate> <QtCore/QDateTime> <QtCore/QTime> <QtCore/QList> <QtCore/QHash>
  <QtCore/QMap> <QtCore/QObject> <QtCore/QPointer> <QtCore/QFile> <QtCore/QDir>
  <QtCore/QFileInfo> <QtCore/QRegularExpression> <QtCore/QTimer> <QtCore/QElapsedTimer>
  <QtCore/QBuffer> <QtCore/QCoreApplication>
  <QtSql/QSqlDatabase> <QtSql/QSqlQuery> <QtSql/QSqlError> <QtSql/QSqlRecord>
)
set(TARV_PCH_WIDGETS_HEADERS
  <QtGui/QKeyEvent> <QtGui/QPainter> <QtGui/QGuiApplication>
  <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel>
  <QtWidgets/QPushButton> <QtWidgets/QLineEdit> <QtWidgets/QComboBox> <QtWidgets/QCheckBox>
  <QtWidgets/QRadioButton> <QtWidgets/QSpinBox> <QtWidgets/QDateEdit> <QtWidgets/QGroupBox>
  <QtWidgets/QPlainTextEdit> <QtWidgets/QHBoxLayout> <QtWidgets/QVBoxLayout>
  <QtWidgets/QGridLayout> <QtWidgets/QFormLayout> <QtWidgets/QTableWidget>
  <QtWidgets/QTableView> <QtWidgets/QHeaderView> <QtWidgets/QListWidget>
  <QtWidgets/QTabWidget> <QtWidgets/QMdiArea> <QtWidgets/QMdiSubWindow>
)
set(TARV_PCH_TEST_HEADERS <gtest/gtest.h>)

# The tests' own code is compiled without optimisation: it calls the code
# under test once or a few times, while optimising it cost a third of the
# tests' compile time.  The libraries, the program and the benchmarks they
# link keep the build type's flags, so the tests run the code that ships.
set(TARV_TEST_CODE_FLAGS -O0 CACHE STRING "Compile options of the tests' own sources (after the build type's)")

# A unity build joins a target's sources into batches of translation units,
# so that the project headers are read once a batch instead of once a
# source.  The sources of a target must then not clash with each other:
# file-local helpers and constants get names of their own, and no source
# leaves a using-directive behind for the next.
option(TARV_UNITY_BUILD "Join each target's sources into batches (unity build)" ON)
# By default a target is one batch: a whole build then compiles each header
# and each template the target uses once, about a fifth less work than
# batches of 8 (what a first build on a small machine waits for).  A
# developer who rebuilds a few files over and over may prefer smaller
# batches (-DTARV_UNITY_BATCH_SIZE=8).
set(TARV_UNITY_BATCH_SIZE 0 CACHE STRING "Sources a batch of the unity build (0: the whole target)")
option(TARV_SHARED_PCH "Reuse one precompiled header of the system headers in every target" ON)

# In a batch every source is an included file to the compiler, which then
# takes a type of a source's anonymous namespace used inside a class of the
# same source for one shared between sources.
if(TARV_UNITY_BUILD)
  list(APPEND TARV_WARNINGS -Wno-subobject-linkage)
endif()

# The targets that own the shared precompiled headers (tarv_pch,
# tarv_pch_widgets, tarv_pch_test); called once the packages are found.
function(tarv_add_shared_pch)
  if(NOT TARV_SHARED_PCH)
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/tarv_pch.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// The owner of a precompiled header shared by every target.\n")
  set(qt_includes
    $<TARGET_PROPERTY:Qt6::Sql,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  foreach(kind IN ITEMS "" _widgets _test)
    set(owner tarv_pch${kind})
    if(kind STREQUAL "_test" AND NOT TARV_BUILD_TESTS)
      continue()
    endif()
    add_library(${owner} OBJECT ${src})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
    # Qt's own definitions of the module, not those of the other modules:
    # a definition the header was made without would make it unusable.
    target_link_libraries(${owner} PRIVATE Qt6::Core)
    target_include_directories(${owner} SYSTEM PRIVATE ${qt_includes})
    set(headers ${TARV_PCH_HEADERS})
    if(NOT kind STREQUAL "")
      list(APPEND headers ${TARV_PCH_WIDGETS_HEADERS})
    endif()
    if(kind STREQUAL "_test")
      target_link_libraries(${owner} PRIVATE GTest::gtest)
      target_compile_options(${owner} PRIVATE ${TARV_TEST_CODE_FLAGS})
      list(APPEND headers ${TARV_PCH_TEST_HEADERS})
    endif()
    target_precompile_headers(${owner} PRIVATE ${headers})
  endforeach()
endfunction()

# kind: "" (libraries, program, benchmarks), _widgets (libraries of screens)
# or _test.
function(tarv_build_speed name)
  cmake_parse_arguments(ARG "" "PCH" "" ${ARGN})
  if(TARV_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARV_UNITY_BATCH_SIZE})
  endif()
  if(TARV_SHARED_PCH)
    target_precompile_headers(${name} REUSE_FROM tarv_pch${ARG_PCH})
  endif()
endfunction()

# The tests and benchmarks declare no classes of their own for Qt's
# meta-object compiler: what they signal with is the libraries' and is
# compiled there.  Without AUTOMOC a test or benchmark target has no
# <name>_autogen step (a scan of its sources and a compile of an empty
# mocs_compilation.cpp) and no wait for all of its libraries to be built
# before its own sources may start compiling.  A test that declares a
# Q_OBJECT class switches it back on for its target (AUTOMOC ON).
function(tarv_no_moc name)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

function(tarv_add_library name)
  cmake_parse_arguments(ARG "QT_WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TARV_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
  if(ARG_QT_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    tarv_build_speed(${name} PCH _widgets)
  else()
    tarv_build_speed(${name})
  endif()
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
  tarv_no_moc(${name})
  target_compile_options(${name} PRIVATE ${TARV_WARNINGS} ${TARV_TEST_CODE_FLAGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_link_libraries(${name} PRIVATE ${ARG_MAIN})
  tarv_build_speed(${name} PCH _test)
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
  tarv_no_moc(${name})
  tarv_build_speed(${name})
  target_compile_options(${name} PRIVATE ${TARV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark testsupport_bench_main)
  target_compile_definitions(${name} PRIVATE TARV_TESTDATA_PADRAO="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
  # With the tests, every benchmark runs once, briefly, in the suite: it must
  # end well and print every ratio it declares (a set-up that broke would
  # otherwise go unseen until someone measures).
  if(TARV_BUILD_TESTS)
    add_test(NAME ${name}.fumaca COMMAND ${name} --benchmark_min_time=0.001 --benchmark_repetitions=1)
    set_tests_properties(${name}.fumaca PROPERTIES FIXTURES_REQUIRED tarv_mariadb
      ENVIRONMENT "TARV_TESTDATA=${CMAKE_CURRENT_SOURCE_DIR}/testdata;TARV_BENCH_FUMACA=1" TIMEOUT 600)
  endif()
endfunction()
