# Build settings shared by every target of the suite.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# `cmake --install`: programs in bin/, the data that ships with them in
# share/kronivo/ (found from bin/ by lib/framework/config/shippeddata).
include(GNUInstallDirs)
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

# Unity builds: each target compiles its sources in batches of eight, so
# the headers they share (Qt, GoogleTest, ours) are parsed once a batch
# instead of once a file. Names in a file's anonymous namespace must
# therefore be unique within its target. -DKRONIVO_UNITY=OFF compiles file
# by file, which rebuilds a single edited file faster.
option(KRONIVO_UNITY "Compile each target's sources in batches (unity build)" ON)
function(kronivo_unity target)
  if(KRONIVO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# Precompiled headers: the standard library, Qt for targets that use it and
# GoogleTest for the test programs. Only when compiling file by file: a unity
# batch parses those headers once anyway, and building the 42 headers then
# costs more than they save (a cold build took 2,500 s of processor time with
# them and 2,280 s without, and the compiler cache shrank from 885 MB to 16 MB).
function(kronivo_pch target)
  if(KRONIVO_UNITY)
    return()
  endif()
  cmake_parse_arguments(ARG "QT;GTEST" "" "" ${ARGN})
  set(headers <memory> <vector> <string> <functional>)
  if(ARG_QT)
    list(APPEND headers
      <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDateTime>
      <QtCore/QList> <QtCore/QHash> <QtCore/QObject>)
  endif()
  if(ARG_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# kronivo_include_root(<target> <path> <name>)
# Gives the target an include folder of its own in the build tree that holds
# nothing but <path>, under <name> (a link). Headers are included as
# "<name>/file.h" by the target and by whoever links it; a folder that is not
# linked stays invisible, so an include of a higher layer fails to build.
# A <name> of two parts, "<library>/<room>", shows one room of a library
# (kronivo_library's ROOMS).
function(kronivo_include_root target path name)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(link ${root}/${name})
  get_filename_component(parent ${link} DIRECTORY)
  # A build folder configured before may hold the other form: the whole
  # library's link where its rooms now go, or a folder of rooms where the
  # library's link now goes.
  if(IS_SYMLINK ${parent})
    file(REMOVE ${parent})
  elseif(IS_DIRECTORY ${link} AND NOT IS_SYMLINK ${link})
    file(REMOVE_RECURSE ${link})
  endif()
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${path} ${link} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Fails the configure when one of the Kronivo:: targets named does not exist
# (yet): layers join the build from the bottom up, so a library can only name
# the layers below it.
function(kronivo_require_targets)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^Kronivo::" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${folder} links ${dep}, which is not defined before it: a folder links only "
                          "what comes before it in KRONIVO_FOLDERS (the top CMakeLists.txt), a layer only the layers below it")
    endif()
  endforeach()
endfunction()

# kronivo_check_internal_includes()
# A target of every build that fails when a header of a library's internal/
# folder is included from outside it (cmake/CheckInternalIncludes.cmake),
# run again whenever a source or header changes.
function(kronivo_check_internal_includes)
  set(folders lib apps tools bench tests)
  set(patterns "")
  foreach(folder IN LISTS folders)
    list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(stamp ${PROJECT_BINARY_DIR}/internal-includes.stamp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckInternalIncludes.cmake)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp} -P ${script}
                     DEPENDS ${sources} ${script}
                     COMMENT "Checking that internal headers stay inside their libraries" VERBATIM)
  add_custom_target(kronivo_internal_includes ALL DEPENDS ${stamp})
endfunction()

# kronivo_library(<name> [QT] [ROOMS <rooms...>] DEPS <targets...>)
# A static library named kronivo_<name> (alias Kronivo::<name>) made of every
# .cpp below the calling folder. Its headers are included as "<name>/file.h";
# it sees only its own headers and those of the libraries it links.
# With ROOMS, only those sub-folders make it, their headers included as
# "<folder>/<room>/file.h": one folder then holds two libraries, so that what
# needs only some rooms links without what the others load.
function(kronivo_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS;ROOMS" ${ARGN})
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_ROOMS)
    list(TRANSFORM ARG_ROOMS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE folders)
  endif()
  list(TRANSFORM folders APPEND /*.cpp OUTPUT_VARIABLE source_patterns)
  list(TRANSFORM folders APPEND /*.h OUTPUT_VARIABLE header_patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_patterns} ${header_patterns})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()  # the layer holds no code yet
  endif()
  kronivo_require_targets(${ARG_DEPS})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${header_patterns})
  list(APPEND sources ${headers})
  add_library(kronivo_${name} STATIC ${sources})
  add_library(Kronivo::${name} ALIAS kronivo_${name})
  if(ARG_ROOMS)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    foreach(room IN LISTS ARG_ROOMS)
      kronivo_include_root(kronivo_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${room} ${folder}/${room})
    endforeach()
  else()
    kronivo_include_root(kronivo_${name} ${CMAKE_CURRENT_SOURCE_DIR} ${name})
  endif()
  target_include_directories(kronivo_${name} PUBLIC ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(kronivo_${name} PUBLIC ${ARG_DEPS})
  kronivo_warnings(kronivo_${name})
  kronivo_unity(kronivo_${name})
  if(ARG_QT)
    set_target_properties(kronivo_${name} PROPERTIES KRONIVO_QT ON)
    kronivo_pch(kronivo_${name} QT)
  endif()
endfunction()

# kronivo_test_area(<area> LIBS <targets...> [SUPPORT <files...>] [SLOW <patterns...>])
# One test program per area, made of every .cpp in the calling folder;
# each test case becomes one CTest test, labelled so that a quick loop can
# leave some out (kronivo_test_labels). Tests run headless, with their
# own settings root and data folder. Kronivo::testsupport brings a main()
# with a Qt application object; without it GoogleTest's own main() is used.
# SUPPORT names files of the folder that other areas share (a fixture, a
# reader): they make the library Kronivo::<area>testsupport, which the area
# links and which others link instead of compiling the files again; its
# headers are included by bare name. SLOW names the cases (GoogleTest
# patterns such as Suite.Case or Suite.*) that take seconds each.
function(kronivo_test_area area)
  cmake_parse_arguments(ARG "" "" "LIBS;SUPPORT;SLOW" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  kronivo_require_targets(${ARG_LIBS})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(APPEND sources ${headers})
  if(ARG_SUPPORT)
    list(TRANSFORM ARG_SUPPORT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${ARG_SUPPORT})
    set(support kronivo_${area}testsupport)
    add_library(${support} STATIC ${ARG_SUPPORT})
    add_library(Kronivo::${area}testsupport ALIAS ${support})
    target_include_directories(${support} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    set(support_libs ${ARG_LIBS})
    list(REMOVE_ITEM support_libs Kronivo::widgettestmain)  # main() belongs to the test program
    target_link_libraries(${support} PUBLIC ${support_libs})
    kronivo_warnings(${support})
    list(APPEND ARG_LIBS ${support})
  endif()
  set(target ${area}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest)
  # Qt in the precompiled header when a library linked uses it.
  set(qt)
  foreach(lib IN LISTS ARG_LIBS)
    if(TARGET ${lib})
      get_target_property(real ${lib} ALIASED_TARGET)
      if(NOT real)
        set(real ${lib})
      endif()
      get_target_property(uses_qt ${real} KRONIVO_QT)
      if(uses_qt)
        set(qt QT)
      endif()
    endif()
  endforeach()
  if(NOT "Kronivo::testsupport" IN_LIST ARG_LIBS AND NOT "Kronivo::preparedtestdb" IN_LIST ARG_LIBS
     AND NOT "Kronivo::widgettestmain" IN_LIST ARG_LIBS)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  kronivo_warnings(${target})
  kronivo_pch(${target} ${qt} GTEST)
  kronivo_unity(${target})
  # The test environment is compiled in (a list given to ENVIRONMENT through
  # gtest_discover_tests loses all but its first entry).
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/testenvironment.cpp)
  target_compile_definitions(${target} PRIVATE
    KRONIVO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KRONIVO_TEST_BUILD_DIR="${PROJECT_BINARY_DIR}"
    KRONIVO_TEST_SCRATCH_DIR="${CMAKE_CURRENT_BINARY_DIR}/scratch")
  set(area_labels)
  if("Kronivo::widgettestmain" IN_LIST ARG_LIBS)
    list(APPEND area_labels gui)
  endif()
  kronivo_test_labels(${target} "${area_labels}" "${ARG_SLOW}")
endfunction()

# kronivo_test_labels(<test program> <area labels> <slow patterns>)
# Registers the cases of a test program with CTest, each labelled with the
# area's labels and, per case: "slow" (it matches a pattern of SLOW) and
# "pg" (it runs on PostgreSQL: the "/PostgreSQL" instance of a backend
# case). GoogleTest lists the cases once per label set, each listing
# filtered to its own cases, so every case is one CTest test exactly once.
#   ctest -LE slow         the quick loop
#   ctest -L pg            the PostgreSQL cases (they skip without KRONIVO_TEST_PG)
#   ctest -L gui           the cases that open windows
function(kronivo_test_labels target area_labels slow_patterns)
  set(pg "*/PostgreSQL")
  set(groups "${pg}" "-${pg}")
  set(group_labels "pg" "")
  if(slow_patterns)
    list(JOIN slow_patterns ":" slow)
    set(slow_pg ${slow_patterns})
    list(TRANSFORM slow_pg APPEND "/PostgreSQL")
    list(JOIN slow_pg ":" slow_pg)
    set(groups "${slow}-${pg}" "${slow_pg}" "${pg}-${slow}" "-${pg}:${slow}")
    set(group_labels "slow" "slow,pg" "pg" "")
  endif()
  foreach(filter labels IN ZIP_LISTS groups group_labels)
    string(REPLACE "," ";" labels "${labels}")
    list(APPEND labels ${area_labels})
    set(properties)
    if(labels)
      # One label per property pair: a list value would lose all but its first entry on the way.
      foreach(label IN LISTS labels)
        list(APPEND properties LABELS ${label})
      endforeach()
    endif()
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${filter}"
      PROPERTIES ${properties})
  endforeach()
endfunction()

# kronivo_program(<name> DEPS <targets...>)
# A program of apps/: every .cpp below the calling folder but main.cpp makes
# the static library kronivo_<name> (alias Kronivo::<name>), so that its tests
# drive the same code; main.cpp alone makes the executable <name>. Like a
# library's, its headers are included as "<name>/file.h", a subfolder's as
# "<name>/<subfolder>/file.h".
function(kronivo_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  kronivo_require_targets(${ARG_DEPS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(kronivo_${name} STATIC ${sources})
  add_library(Kronivo::${name} ALIAS kronivo_${name})
  kronivo_include_root(kronivo_${name} ${CMAKE_CURRENT_SOURCE_DIR} ${name})
  target_link_libraries(kronivo_${name} PUBLIC ${ARG_DEPS})
  kronivo_warnings(kronivo_${name})
  set_target_properties(kronivo_${name} PROPERTIES KRONIVO_QT ON)
  kronivo_unity(kronivo_${name})
  kronivo_pch(kronivo_${name} QT)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE kronivo_${name})
    kronivo_warnings(${name})
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
    set_property(GLOBAL APPEND PROPERTY KRONIVO_PROGRAMS ${name})
  endif()
endfunction()

# kronivo_report_folder(<program>)
# The report folder as the program finds it, copied beside it in the build
# tree: the layouts and Excel templates of lib/report/files, and the stored
# previews the tool report-previews (tools/) makes from those layouts. The
# first program's folder is the one `cmake --install` puts in the data folder.
function(kronivo_report_folder program)
  set(folder $<TARGET_FILE_DIR:${program}>/Report)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/lib/report/files ${folder}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:report-previews> ${folder})
  add_dependencies(${program} report-previews)
  get_property(installed GLOBAL PROPERTY KRONIVO_REPORT_FOLDER_INSTALLED)
  if(NOT installed)
    set_property(GLOBAL PROPERTY KRONIVO_REPORT_FOLDER_INSTALLED ON)
    install(DIRECTORY ${folder}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kronivo/Report COMPONENT data)
  endif()
endfunction()
