# Writes SUITES_FILE: one CTest test per GoogleTest suite of TEST_PROGRAM, so a
# program starts once per suite rather than once per test case. A failing
# suite's output names each failed case.
#   cmake -D TEST_PROGRAM=... -D TEST_PREFIX=... -D TEST_TIMEOUT=... -D SUITES_FILE=... -P ListTestSuites.cmake
execute_process(
  COMMAND "${TEST_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${TEST_PROGRAM} failed (${result}):\n${listing}${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # Suite lines start in column one and end in "." (typed suites add "  # TypeParam = ...").
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([=[${TEST_PREFIX}${suite}]=] [=[${TEST_PROGRAM}]=] [=[--gtest_filter=${suite}.*]=] --gtest_brief=1)\n"
      "set_tests_properties([=[${TEST_PREFIX}${suite}]=] PROPERTIES TIMEOUT ${TEST_TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${SUITES_FILE}" "${content}")
