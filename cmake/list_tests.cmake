# Read by ctest when it starts (a test include file of each test program's folder):
# asks the program for its tests through the emulator and adds each as a ctest test
# "program.Suite.Test" that needs the program's run and tells its result from there.
# The list is asked again only when the program is newer than the one kept.
set(kept ${TW_FOLDER}/${TW_NAME}-tests.txt)
if(NOT EXISTS ${TW_PROGRAM})
  # A build of some targets only (the debug preset's guard check): Wine is not started
  # for a program that is not there, and a test in its place says so.
  add_test(${TW_NAME}.ListOfTests ${TW_CMAKE} -E echo "${TW_PROGRAM} is not built")
  set_tests_properties(${TW_NAME}.ListOfTests PROPERTIES WILL_FAIL TRUE)
  return()
endif()
if(NOT EXISTS ${kept} OR ${TW_PROGRAM} IS_NEWER_THAN ${kept})
  execute_process(COMMAND ${TW_EMULATOR} ${TW_PROGRAM} --gtest_list_tests
    WORKING_DIRECTORY ${TW_FOLDER} OUTPUT_VARIABLE listed RESULT_VARIABLE code TIMEOUT 120)
  if(NOT code EQUAL 0)
    # A test that fails in its place, so the program cannot drop out unseen.
    add_test(${TW_NAME}.ListOfTests ${TW_CMAKE} -E echo "${TW_PROGRAM} did not list its tests (${code})")
    set_tests_properties(${TW_NAME}.ListOfTests PROPERTIES WILL_FAIL TRUE)
    return()
  endif()
  file(WRITE ${kept} "${listed}")
endif()
file(STRINGS ${kept} lines)
set(suite "")
foreach(line IN LISTS lines)
  # "Suite." (a "  # TypeParam = ..." may follow), then "  Test" (maybe "  # GetParam() = ...").
  string(REGEX REPLACE " +#.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite ${CMAKE_MATCH_1})
  elseif(line MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
    set(test ${CMAKE_MATCH_1})
    if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
      continue()
    endif()
    set(name ${TW_NAME}.${suite}.${test})
    add_test(${name} ${TW_CMAKE} -DRESULTS=${TW_RESULTS} -DSUITE=${suite} -DTEST=${test} -P ${TW_RESULT_SCRIPT})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${TW_NAME} LABELS ${TW_NAME} TIMEOUT 60)
  endif()
endforeach()
