# Writes SUITES_FILE: one CTest test per GoogleTest suite of TEST_PROGRAM, so a
# program starts once per suite rather than once per test case. A failing
# suite's output names each failed case. The program also runs whole, its
# tests shuffled, so no suite leans on state another suite left behind.
#
# No CTest test may run long on a busy machine, so long runs are cut into
# shards (GoogleTest's GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX, which deal the
# tests out in turn, so a slow suite's cases spread over every shard):
# - the whole run, one shard per WHOLE_SHARD_TESTS tests: each shard still
#   runs a share of nearly every suite in one process, shuffled;
# - each suite named in SUITE_SHARDS ("Suite=N,Suite=N"), into N shards.
# A test cut so is named "NAME.shardIofN".
#   cmake -D TEST_PROGRAM=... -D TEST_PREFIX=... -D TEST_TIMEOUT=... -D SUITES_FILE=...
#         [-D WHOLE_SHARD_TESTS=...] [-D SUITE_SHARDS=...] -P ListTestSuites.cmake
execute_process(
  COMMAND "${TEST_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${TEST_PROGRAM} failed (${result}):\n${listing}${errors}")
endif()
if(NOT WHOLE_SHARD_TESTS)
  set(WHOLE_SHARD_TESTS 15)
endif()
string(REPLACE "," ";" suite_shards "${SUITE_SHARDS}")
foreach(entry IN LISTS suite_shards)
  if(entry MATCHES "^([^=]+)=([0-9]+)$")
    set(shards_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  else()
    message(FATAL_ERROR "SUITE_SHARDS entry \"${entry}\" is not Suite=N")
  endif()
endforeach()

set(content "")

# Adds the test NAME running the program with ARGN, cut into SHARDS shards.
function(add_sharded_test name shards properties)
  string(JOIN " " arguments ${ARGN})
  if(shards LESS_EQUAL 1)
    string(APPEND content
      "add_test([=[${name}]=] [=[${TEST_PROGRAM}]=] ${arguments})\n"
      "set_tests_properties([=[${name}]=] PROPERTIES ${properties})\n")
  else()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(shard "${name}.shard${number}of${shards}")
      string(APPEND content
        "add_test([=[${shard}]=] [=[${TEST_PROGRAM}]=] ${arguments})\n"
        "set_tests_properties([=[${shard}]=] PROPERTIES ${properties}"
        " ENVIRONMENT [=[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}]=])\n")
    endforeach()
  endif()
  set(content "${content}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(test_count 0)
foreach(line IN LISTS lines)
  # Suite lines start in column one and end in "." (typed suites add "  # TypeParam = ...").
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    set(shards 1)
    if(DEFINED shards_of_${suite})
      set(shards ${shards_of_${suite}})
    endif()
    add_sharded_test("${TEST_PREFIX}${suite}" ${shards} "TIMEOUT ${TEST_TIMEOUT}"
                     "[=[--gtest_filter=${suite}.*]=]" --gtest_brief=1)
  elseif(line MATCHES "^  [^ ]")
    math(EXPR test_count "${test_count} + 1")
  endif()
endforeach()

# The whole run's shards go first: they are the longest, and a fixed seed keeps
# their order the same from run to run.
get_filename_component(program_name "${TEST_PROGRAM}" NAME)
math(EXPR whole_shards "(${test_count} + ${WHOLE_SHARD_TESTS} - 1) / ${WHOLE_SHARD_TESTS}")
add_sharded_test("whole.${program_name}" ${whole_shards} "TIMEOUT ${TEST_TIMEOUT} COST 1000"
                 --gtest_shuffle --gtest_random_seed=1 --gtest_brief=1)
file(WRITE "${SUITES_FILE}" "${content}")
