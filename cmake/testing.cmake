# Test programs: one per area. Each gets a folder of its own, so the files a program
# writes beside itself (log, dumps) belong to that program alone, with copies of the
# shipped binaries it needs beside it.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# tw_copy_programs(test folder program...): copies of the programs' files in folder,
# brought up to date at every build before test is built. (A copy made after the test
# program's own link stayed old when only a program had changed.)
function(tw_copy_programs test folder)
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folder})
  foreach(program IN LISTS ARGN)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${program}> ${folder}/)
  endforeach()
  string(MD5 tag ${folder})
  add_custom_target(${test}_copies_${tag} ${commands} VERBATIM)
  add_dependencies(${test}_copies_${tag} ${ARGN})
  add_dependencies(${test} ${test}_copies_${tag})
endfunction()

# The scripts that run a test program and tell its tests' results, beside this file.
set(TW_TEST_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

# tw_add_test(NAME name SOURCES ... [LIBS ...] [COPY target...] [MAIN own] [NO_WINDOWS]
#             [SERIAL] [TIMEOUT seconds])
#   COPY: targets (Dunmarrow, Brisquet, Tallowin, ...) whose files are copied beside
#   the test program at each build.
#   Without MAIN own the program uses gtest_main.
#   The ctest test "name" runs the program once, all its tests in one process (each
#   Wine start costs half a second or more, a window test's a few), and keeps its
#   results. Each test in it is a ctest test of its own as well, "name.Suite.Test",
#   found when ctest starts by asking the program for its list through Wine; it needs
#   the run (a fixture) and tells that test's result from it, so a failure names the
#   test and `ctest -N` lists them all.
#   Programs that open windows share one desktop: the notifier is found by its caption
#   across the whole desktop, so two of them at once would read each other's windows.
#   Their runs take turns (resource lock "desktop"); NO_WINDOWS programs run alongside.
#   SERIAL: the program runs with nothing else at all.
function(tw_add_test)
  cmake_parse_arguments(T "NO_WINDOWS;SERIAL" "NAME;MAIN;TIMEOUT" "SOURCES;LIBS;COPY" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set(dir ${CMAKE_BINARY_DIR}/tests/${T_NAME})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  target_link_libraries(${T_NAME} PRIVATE tw_options ${T_LIBS} gmock gtest)
  if(NOT T_MAIN STREQUAL "own")
    target_link_libraries(${T_NAME} PRIVATE gtest_main)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(T_COPY)
    tw_copy_programs(${T_NAME} ${dir} ${T_COPY})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(results ${T_NAME}-results.xml)
  add_test(NAME ${T_NAME}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${T_NAME}> "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
      -DRESULTS=${results} -P ${TW_TEST_SCRIPTS}/run_test_program.cmake
    WORKING_DIRECTORY ${dir})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} FIXTURES_SETUP ${T_NAME} LABELS ${T_NAME})
  if(NOT T_NO_WINDOWS)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK desktop)
  endif()
  if(T_SERIAL)
    set_tests_properties(${T_NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
  # Read by ctest when it starts: the program's tests, each a test of its own.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_tests.cmake)
  file(GENERATE OUTPUT ${listing} CONTENT "set(TW_NAME [==[${T_NAME}]==])
set(TW_PROGRAM [==[$<TARGET_FILE:${T_NAME}>]==])
set(TW_EMULATOR [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(TW_FOLDER [==[${dir}]==])
set(TW_RESULTS [==[${dir}/${results}]==])
set(TW_CMAKE [==[${CMAKE_COMMAND}]==])
set(TW_RESULT_SCRIPT [==[${TW_TEST_SCRIPTS}/test_result.cmake]==])
include([==[${TW_TEST_SCRIPTS}/list_tests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${listing})
endfunction()
