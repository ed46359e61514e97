# Helpers that keep every library of the tree built the same way.

# vunks_library(NAME [DIRS ...] [SOURCES ...] [DEPS ...] [SYSTEM ...]): one static library per
# engine unit or game subsystem. Without SOURCES it takes every .cpp of its directory, or of the
# DIRS (relative to its directory) when it spans several subsystem folders. A library that has
# only headers so far is an interface library. DEPS lists only the libraries it really uses.
function(vunks_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;SOURCES;DEPS;SYSTEM" ${ARGN})
  if(NOT ARG_SOURCES)
    if(ARG_DIRS)
      foreach(dir ${ARG_DIRS})
        file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND ARG_SOURCES ${dir_sources})
      endforeach()
    else()
      file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
  endif()
  if(NOT ARG_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/Main/Src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/Main/Src)
  target_compile_options(${name} PRIVATE ${VUNKS_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM})
endfunction()

# vunks_test(NAME [SOURCES ...] LIBS ... [ENVIRONMENT ...]): one GoogleTest executable per
# library; without SOURCES it takes every .cpp of its directory. ENVIRONMENT as for
# vunks_discover_tests.
function(vunks_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  # Every test program keeps its saves in a scratch folder of its own (tests/Support).
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/Support/ScratchDataHome.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${VUNKS_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  vunks_discover_tests(${name} ENVIRONMENT ${ARG_ENVIRONMENT})
endfunction()

# vunks_game_picture_test(NAME SOURCES ... [WINDOW]): a picture test program of the game drawn in
# its own process (tests/Support/GamePicture) and compared with the pictures beside the calling
# list; WINDOW adds the program run in a real window on an X server of the test's own (the shell
# tests' Xvfb and program runs). A program of its own: SDL's video driver is chosen once per
# process.
function(vunks_game_picture_test name)
  cmake_parse_arguments(ARG "WINDOW" "" "SOURCES" ${ARGN})
  find_package(PNG REQUIRED)
  set(shell_dir ${PROJECT_SOURCE_DIR}/tests/Main/Platform/Shell)
  set(sources ${ARG_SOURCES})
  if(ARG_WINDOW)
    list(APPEND sources ${shell_dir}/XvfbServer.cpp ${PROJECT_SOURCE_DIR}/tests/Support/ProgramRun.cpp)
  endif()
  vunks_test(${name} SOURCES ${sources}
             ${PROJECT_SOURCE_DIR}/tests/Support/NullAudioMan.cpp
             ${PROJECT_SOURCE_DIR}/tests/Support/GamePicture.cpp
             LIBS Shell PNG::PNG)
  if(ARG_WINDOW)
    target_include_directories(${name} PRIVATE ${shell_dir})
  endif()
  target_compile_definitions(${name} PRIVATE VUNKS_RUNTIME_TREE="${VUNKS_RUNTIME_TREE}"
                                             VUNKS_PROGRAM="$<TARGET_FILE:vunks>"
                                             VUNKS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             VUNKS_PICTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_dependencies(${name} vunks)
endfunction()

# vunks_discover_tests(TARGET [ONE_CASE_A_PROCESS] [ENVIRONMENT ...]): registers each case of a
# GoogleTest program as a test, run with the tests' scratch home (VUNKS_TEST_ENVIRONMENT) and the
# given variables. The cases are known only when ctest lists them, so the environment is set by a
# file ctest reads after the list. ONE_CASE_A_PROCESS keeps the program out of .ci/shuffled's
# whole-program runs. Each case carries the program's name as a label, and the label "shuffled"
# when the program is in the whole-program runs, so that `ctest -L` picks the cases of some
# programs (the ThreadSanitizer build's) and `ctest -LE shuffled` the tests those runs leave out.
function(vunks_discover_tests name)
  cmake_parse_arguments(ARG "ONE_CASE_A_PROCESS" "" "ENVIRONMENT" ${ARGN})
  set(environment ${VUNKS_TEST_ENVIRONMENT} ${ARG_ENVIRONMENT})
  if(VUNKS_SANITIZE STREQUAL "thread")
    # The system libraries' own threads (Mesa, the sound server's client) are not instrumented;
    # in the environment, so that the programs a test starts read the file too.
    list(APPEND environment "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  set(labels ${name})
  # A program whose cases each need a process of their own stays out of the whole-program runs.
  if(NOT ARG_ONE_CASE_A_PROCESS)
    vunks_gtest_program(${name})
    list(APPEND labels shuffled)
  endif()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${file} "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\"\n"
       "                       LABELS \"${labels}\" FIXTURES_REQUIRED TestHome)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# vunks_bench(NAME SOURCES ... LIBS ...): a Google Benchmark program.
function(vunks_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VUNKS_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# vunks_content_check(NAME COMMAND ...): a check of the whole built content, registered when
# NAME is in VUNKS_DEFAULT_CONTENT_CHECKS (the ones today's content passes) or with
# -DVUNKS_CONTENT_CHECKS=ON (all of them).
function(vunks_content_check name)
  if(VUNKS_CONTENT_CHECKS OR name IN_LIST VUNKS_DEFAULT_CONTENT_CHECKS)
    add_test(NAME ${name} ${ARGN})
  endif()
endfunction()

# vunks_gtest_program(TARGET): lists a GoogleTest program in gtest-programs/ of the build tree
# (its path, then the folder its cases run in), for the runs of each program whole and shuffled
# (.ci/shuffled).
function(vunks_gtest_program name)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/gtest-programs/${name}
       CONTENT "$<TARGET_FILE:${name}>\n${CMAKE_CURRENT_BINARY_DIR}\n")
endfunction()
