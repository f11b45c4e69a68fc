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

# tw_add_test(NAME name SOURCES ... [LIBS ...] [COPY target...] [MAIN own] [NO_WINDOWS])
#   COPY: targets (Dunmarrow, Brisquet, Tallowin, ...) whose files are copied beside
#   the test program after each build.
#   Without MAIN own the program uses gtest_main.
#   Programs that open windows share one desktop: the notifier is found by its caption
#   across the whole desktop, so two of them at once would read each other's windows.
#   They take turns (resource lock "desktop"); NO_WINDOWS programs run alongside.
function(tw_add_test)
  cmake_parse_arguments(T "NO_WINDOWS" "NAME;MAIN;TIMEOUT" "SOURCES;LIBS;COPY" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set(dir ${CMAKE_BINARY_DIR}/tests/${T_NAME})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  target_link_libraries(${T_NAME} PRIVATE tw_options ${T_LIBS} gmock gtest)
  if(NOT T_MAIN STREQUAL "own")
    target_link_libraries(${T_NAME} PRIVATE gtest_main)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  foreach(dep IN LISTS T_COPY)
    add_dependencies(${T_NAME} ${dep})
    add_custom_command(TARGET ${T_NAME} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${dep}> ${dir}/
      VERBATIM)
  endforeach()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${dir})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(NOT T_NO_WINDOWS)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK desktop)
  endif()
endfunction()
