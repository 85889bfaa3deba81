# System libraries that only our own code uses are linked from their static
# archives when they are installed: every shared library a program loads makes
# each of the dynamic loader's symbol lookups longer, at every start.
option(BRIMEL_STATIC_SYSTEM_LIBRARIES "Link libraries only Brimel uses from their static archives when installed" ON)

# Sets out to the archives named in ARGN (file names, in link order) when all
# of them are installed, else to fallback (a shared-library target).
function(brimel_prefer_static out fallback)
  set(archives)
  if(BRIMEL_STATIC_SYSTEM_LIBRARIES AND NOT BRIMEL_SANITIZED)
    foreach(archive IN LISTS ARGN)
      string(MAKE_C_IDENTIFIER "BRIMEL_ARCHIVE_${archive}" variable)
      find_library(${variable} NAMES ${archive})
      if(NOT ${variable})
        set(${out} ${fallback} PARENT_SCOPE)
        return()
      endif()
      list(APPEND archives ${${variable}})
    endforeach()
    set(${out} ${archives} PARENT_SCOPE)
  else()
    set(${out} ${fallback} PARENT_SCOPE)
  endif()
endfunction()

# One static library per folder; its sources are every .cpp directly in it
# and in its subfolders.
function(brimel_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One test program per library, built from every .cpp in a tests folder.
# CTest runs it once per test suite (see ListTestSuites.cmake).
function(brimel_tests name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  brimel_test_program(${name} ${name} "${sources}" ${ARGN})
endfunction()

# A test program from the given sources, linked with the libraries in ARGN;
# CTest runs it once per test suite, as the test "prefix.Suite".
function(brimel_test_program name prefix sources)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} testing_support GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # Test code is template-heavy and runs briefly, calling into the optimised
  # libraries: unoptimised, it compiles a third faster than at -O1.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0>)
  brimel_fast_start(${name})
  # The stacks the program loads, by the libraries it links: their busiest
  # libraries come first. A stack loaded only by some programs of a library
  # (a local server in some tests) is left out, as it would be forced on all.
  set(roots)
  if(ARGN MATCHES "(^|;)(graphics|net|ui|sdk|app)(;|$)")
    list(APPEND roots ${BRIMEL_PANGOCAIRO_LIBRARY})
  endif()
  if(ARGN MATCHES "(^|;)(net|ui|sdk|app)(;|$)")
    list(APPEND roots ${BRIMEL_CURL_LIBRARY})
  endif()
  if(ARGN MATCHES "(^|;)(app|devserver)(;|$)")
    list(APPEND roots ${BRIMEL_HTTPLIB_LIBRARY})
  endif()
  if(roots)
    brimel_load_busiest_first(${name} PRIVATE ${roots})
  endif()
  brimel_test_suites(${name} ${prefix})
endfunction()

# After each build of a test program, lists its suites into a CTest file:
# one CTest test per suite, named "prefix.Suite", and its whole run, cut into
# shards so that no CTest test runs long (see ListTestSuites.cmake).
# BRIMEL_SUITE_SHARDS: the suites whose run is long enough to cut too, a list
# of "Suite=N" (N shards).
set(BRIMEL_WHOLE_SHARD_TESTS 10 CACHE STRING "Tests per shard of a test program's whole run")
function(brimel_test_suites name prefix)
  string(JOIN "," suite_shards ${BRIMEL_SUITE_SHARDS})
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D TEST_PROGRAM=$<TARGET_FILE:${name}>
      -D TEST_PREFIX=${prefix}.
      -D TEST_TIMEOUT=600
      -D WHOLE_SHARD_TESTS=${BRIMEL_WHOLE_SHARD_TESTS}
      -D SUITE_SHARDS=${suite_shards}
      -D SUITES_FILE=${suites_file}
      -P ${PROJECT_SOURCE_DIR}/cmake/ListTestSuites.cmake
    BYPRODUCTS ${suites_file}
    VERBATIM)
  # The listing runs after a link: a new way of listing links again.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/ListTestSuites.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${suites_file}\")\n"
    "  include(\"${suites_file}\")\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Links a program that starts often (test programs, benchmarks) as a fixed-
# address executable: no relocations of its own pointers at start-up.
function(brimel_fast_start name)
  if(NOT BRIMEL_SANITIZED)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_link_options(${name} PRIVATE -no-pie)
  endif()
endfunction()
