# Build settings shared by every target of the suite.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(KRONIVO_WERROR "Treat warnings as errors" OFF)

# ccache when present; precompiled headers need its sloppiness settings.
find_program(KRONIVO_CCACHE ccache)
if(KRONIVO_CCACHE)
  # Paths relative to the source folder let a fresh clone reuse the cache.
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
      ${KRONIVO_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

# Warnings for our own targets.
function(kronivo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KRONIVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Precompiled Qt headers for targets that use Qt.
function(kronivo_qt_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDateTime>
    <QtCore/QList> <QtCore/QHash> <QtCore/QObject>
    <memory> <vector> <string> <functional>)
endfunction()

# kronivo_library(<name> [QT] DEPS <targets...>)
# A static library named kronivo_<name> (alias Kronivo::<name>) made of every
# .cpp below the calling folder. Headers are included as "<name>/file.h".
function(kronivo_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()  # the layer holds no code yet
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(APPEND sources ${headers})
  add_library(kronivo_${name} STATIC ${sources})
  add_library(Kronivo::${name} ALIAS kronivo_${name})
  target_include_directories(kronivo_${name} PUBLIC
    ${PROJECT_SOURCE_DIR}/lib ${PROJECT_BINARY_DIR}/generated)
  # A layer below that holds no code yet has no target: skip it. Layers are
  # added bottom-up, so every existing dependency is known by now.
  set(deps)
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^Kronivo::" AND NOT TARGET ${dep})
      continue()
    endif()
    list(APPEND deps ${dep})
  endforeach()
  target_link_libraries(kronivo_${name} PUBLIC ${deps})
  kronivo_warnings(kronivo_${name})
  if(ARG_QT)
    kronivo_qt_pch(kronivo_${name})
  endif()
endfunction()

# kronivo_test_area(<area> LIBS <targets...>)
# One test program per area, made of every .cpp in the calling folder;
# each test case becomes one CTest test. Tests run headless, with their
# own settings root and data folder.
function(kronivo_test_area area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(APPEND sources ${headers})
  set(target ${area}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT "Kronivo::testsupport" IN_LIST ARG_LIBS)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  kronivo_warnings(${target})
  # The test environment is compiled in (a list given to ENVIRONMENT through
  # gtest_discover_tests loses all but its first entry).
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/testenvironment.cpp)
  target_compile_definitions(${target} PRIVATE
    KRONIVO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KRONIVO_TEST_BUILD_DIR="${PROJECT_BINARY_DIR}"
    KRONIVO_TEST_SCRATCH_DIR="${CMAKE_CURRENT_BINARY_DIR}/scratch")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

# kronivo_program(<name> DEPS <targets...>)
# A program of apps/: every .cpp of the calling folder but main.cpp makes the
# static library kronivo_<name> (alias Kronivo::<name>), so that its tests
# drive the same code; main.cpp alone makes the executable <name>.
function(kronivo_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(kronivo_${name} STATIC ${sources})
  add_library(Kronivo::${name} ALIAS kronivo_${name})
  target_include_directories(kronivo_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(kronivo_${name} PUBLIC ${ARG_DEPS})
  kronivo_warnings(kronivo_${name})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE kronivo_${name})
    kronivo_warnings(${name})
  endif()
endfunction()
