# Runs a test program once, every test of it, through EMULATOR (Wine) when given, and
# keeps GoogleTest's results in RESULTS (a file name in the working folder), from which
# test_result.cmake tells each test's result. Fails when the program ended before it
# wrote them (a crash, a hang cut short) or ended badly though every test passed.
#   cmake -DPROGRAM=... [-DEMULATOR=wine] -DRESULTS=name.xml -P run_test_program.cmake
file(REMOVE ${RESULTS})
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --gtest_output=xml:${RESULTS} RESULT_VARIABLE code)
if(NOT EXISTS ${RESULTS})
  message(FATAL_ERROR "${PROGRAM} ended (${code}) before it wrote the results of its tests")
endif()
file(READ ${RESULTS} results)
if(NOT code EQUAL 0 AND NOT results MATCHES "<failure")
  message(FATAL_ERROR "${PROGRAM} ended with ${code}, though every test passed")
endif()
