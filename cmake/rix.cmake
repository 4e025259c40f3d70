# rix_add_library(<name> SOURCES ... [DEPS ...])
# A static library of one source folder; the program links every library registered here.
function(rix_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY RIX_LIBRARIES ${name})
  rix_unity_skip(${name} ${ARG_SOURCES})
  if(NOT name MATCHES "^rix_(sys|db)$")
    rix_use_pch(${name})
  endif()
endfunction()

# Unity batches: files that define the same file-local name (the unnamed namespaces' helpers)
# go to different batches (cmake/unity-groups.py); the few clashes it cannot see are listed
# in cmake/unity-skip.cmake and compile on their own.
include(${CMAKE_CURRENT_LIST_DIR}/unity-skip.cmake)
find_package(Python3 COMPONENTS Interpreter)
function(rix_unity_skip target)
  if(NOT RIX_UNITY)
    return()
  endif()
  set(_sources "")
  foreach(src IN LISTS ARGN)
    get_filename_component(_abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${_abs}")
    if(_rel IN_LIST RIX_UNITY_SKIP)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      list(APPEND _sources "${_abs}")
    endif()
  endforeach()
  if(NOT Python3_Interpreter_FOUND OR NOT _sources)
    return()
  endif()
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity-groups.py
            ${CMAKE_UNITY_BUILD_BATCH_SIZE} ${_sources}
    OUTPUT_VARIABLE _groups RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    return()
  endif()
  string(REPLACE "\n" ";" _groups "${_groups}")
  foreach(_line IN LISTS _groups)
    if(_line MATCHES "^(.+):([0-9]+)$")
      set_source_files_properties(${CMAKE_MATCH_1} PROPERTIES UNITY_GROUP "${target}_${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# Where the tests of the folders above the platform keep the SQL texts they run
# (tests/app/sqltexts runs each of them on both engines afterwards).
set(RIX_SQL_DIR "${CMAKE_BINARY_DIR}/sqltexts")

# rix_add_test(<name> SOURCES ... DEPS ...)
# One GoogleTest executable per folder; GUI tests run offscreen.
function(rix_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} rix_testsupport GTest::gtest)
  rix_unity_skip(${name} ${ARG_SOURCES})
  rix_use_test_pch(${name})
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # Every test is a process of its own: an executable at a fixed address starts without the
    # millions of relocations the sanitizers' tables ask of a position-independent one (about
    # half of each start).
    target_link_options(${name} PRIVATE -no-pie)
  endif()
  if(RIX_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # in a batch a test file is an included file, and a fixture of its unnamed namespace
    # would be reported for every test built on it
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  set(_args "")
  # the platform's own tests define tables of their own; their texts are not the program's
  if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/platform")
    set(_args ENV "RIX_SQL_RECORD=${RIX_SQL_DIR}" FIXTURES rix_sqltexts)
  endif()
  rix_discover_tests(${name} ${_args})
endfunction()

# rix_add_benchmark(<name> SOURCES ... DEPS ...)
function(rix_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  # the files of one program define helpers of the same name, as a test folder's do
  rix_unity_skip(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  if(RIX_SANITIZE AND TARGET rix_testsupport)
    # The test build only checks that every benchmark still builds: compiled as the tests'
    # own code is (not optimised, on the tests' precompiled headers).
    target_compile_options(${name} PRIVATE -fno-sanitize=vptr -O0)
    # the definitions the tests' header was compiled with
    target_link_libraries(${name} PRIVATE GTest::gtest Qt6::Widgets)
    rix_use_test_pch(${name})
  else()
    rix_use_pch(${name})
  endif()
endfunction()

# rix_add_folder(<name> DEPS ...)
# The library of a folder above the platform: every source file of the folder.
function(rix_add_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  rix_add_library(${name} SOURCES ${_sources} DEPS ${ARG_DEPS})
endfunction()

# rix_add_folder_test(<name> DEPS ...)
# The test executable of a folder: every source file of its tests/ folder, once it has one.
function(rix_add_folder_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(_sources)
    rix_add_test(${name} SOURCES ${_sources} DEPS ${ARG_DEPS})
  endif()
endfunction()

# The throwaway PostgreSQL cluster of a test run (see tests/platform/db/pgcluster.sh): its
# Unix socket folder, short and fixed per build tree.
string(MD5 _rix_pg_id "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_rix_pg_id}" 0 10 _rix_pg_id)
set(RIX_PG_DIR "/tmp/rixpg-${_rix_pg_id}")

# rix_add_server_tests(<target> [FILTER pattern] [OWN_ENGINE])
# The target's tests (or those matching the filter) once more against the run's server. Each
# test works in databases of its own there (tests/support/testserver.cpp points the process at
# the server and drops them afterwards); OWN_ENGINE: the suite chooses its engine itself (the
# data layer's own tests). The subsystem suites' server runs carry the label "serverrun": they
# run under one locale only (the Dutch run is for the client's number formats, not the engine).
function(rix_add_server_tests target)
  cmake_parse_arguments(ARG "OWN_ENGINE" "FILTER" "" ${ARGN})
  set(_filter "*")
  if(ARG_FILTER)
    set(_filter "${ARG_FILTER}")
  endif()
  set(_labels "")
  if(NOT ARG_OWN_ENGINE)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/testserver.cpp)
    set(_labels LABEL serverrun)
  endif()
  rix_discover_tests(${target} PREFIX "pg." FILTER "${_filter}"
    ENV "RIX_DB_SERVER=${RIX_PG_DIR}" FIXTURES rix_pg ${_labels})
endfunction()

# rix_discover_tests(<target> [PREFIX p] [FILTER f] [ENV var=value] [FIXTURES f] [LABEL l])
# CTest's tests of a GoogleTest executable, listed when the tests run (cmake/test-shards.py):
# with RIX_TEST_SHARDS set (./rix.sh test without a selection) a few processes per executable,
# each running a group of cases; otherwise one test per case, named Suite.Case. A case that
# needs a process of its own matches a pattern of RIX_TEST_ALONE (cmake/test-alone.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/test-alone.cmake)
function(rix_discover_tests target)
  cmake_parse_arguments(ARG "" "PREFIX;FILTER;ENV;FIXTURES;LABEL" "" ${ARGN})
  if(NOT ARG_FILTER)
    set(_filter "*")
  else()
    set(_filter "${ARG_FILTER}")
  endif()
  set(_out "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PREFIX}${target}_tests")
  set(_cmd "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/cmake/test-shards.py"
    --exe "$<TARGET_FILE:${target}>" --out "${_out}" --target "${target}"
    --prefix "${ARG_PREFIX}" --filter "${_filter}" --workdir "${CMAKE_CURRENT_BINARY_DIR}")
  if(ARG_ENV)
    list(APPEND _cmd --env "${ARG_ENV}")
  endif()
  if(ARG_FIXTURES)
    list(APPEND _cmd --fixtures "${ARG_FIXTURES}")
  endif()
  if(ARG_LABEL)
    list(APPEND _cmd --labels "${ARG_LABEL}")
  endif()
  foreach(_p IN LISTS RIX_TEST_ALONE)
    list(APPEND _cmd --alone "${_p}")
  endforeach()
  set(_args "")
  foreach(_a IN LISTS _cmd)
    string(APPEND _args " [==[${_a}]==]")
  endforeach()
  file(GENERATE OUTPUT "${_out}_include.cmake" CONTENT "\
if(NOT EXISTS [==[$<TARGET_FILE:${target}>]==])
  add_test([==[${ARG_PREFIX}${target}_NOT_BUILT]==] [==[$<TARGET_FILE:${target}>]==])
  return()
endif()
if(NOT EXISTS [==[${_out}_cases.cmake]==] OR
   [==[$<TARGET_FILE:${target}>]==] IS_NEWER_THAN [==[${_out}_cases.cmake]==] OR
   [==[${CMAKE_SOURCE_DIR}/cmake/test-shards.py]==] IS_NEWER_THAN [==[${_out}_cases.cmake]==])
  execute_process(COMMAND ${_args} RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(WARNING \"${target}: its tests could not be listed\")
  endif()
endif()
if(\"\$ENV{RIX_TEST_SHARDS}\")
  include([==[${_out}_shards.cmake]==])
else()
  include([==[${_out}_cases.cmake]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_out}_include.cmake")
endfunction()
