# Writes SUITES_FILE: one CTest test per GoogleTest suite of TEST_PROGRAM, so a
# program starts once per suite rather than once per test case. A failing
# suite's output names each failed case. One more test runs the program whole,
# its tests shuffled, so no suite leans on state another suite left behind.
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
# The whole run goes first: it is the longest, and a fixed seed keeps its
# order the same from run to run.
get_filename_component(program_name "${TEST_PROGRAM}" NAME)
string(APPEND content
  "add_test([=[whole.${program_name}]=] [=[${TEST_PROGRAM}]=] --gtest_shuffle --gtest_random_seed=1 --gtest_brief=1)\n"
  "set_tests_properties([=[whole.${program_name}]=] PROPERTIES TIMEOUT ${TEST_TIMEOUT} COST 1000)\n")
file(WRITE "${SUITES_FILE}" "${content}")
