# How a test of the suite is made, for every folder of tests/ (tests/support/ and tests/fuzz/
# are read before tests/ itself, so each of them includes this file too):
#
#   agat_test(NAME SOURCES file... [LIBRARIES target...] [RUNS_PROGRAMS]
#             [POSIX_ONLY "why it needs POSIX"])
#
# Every test links the tests' own support and GoogleTest, and what LIBRARIES names: the
# layers it calls in-process. A test without LIBRARIES calls none of them.
# RUNS_PROGRAMS: it runs the real programs, whose paths it gets as KELVORAN_BINARY,
# TIRMAXOL_BINARY and AGAT_BINARY, and they are built before it.
# POSIX_ONLY: it needs what only POSIX has (a pseudo-terminal, termios); on Windows it
# stands in the results as skipped, with the reason, instead of going missing.
include_guard(GLOBAL)
include(GoogleTest)

function(agat_test name)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "RUNS_PROGRAMS" "POSIX_ONLY" "SOURCES;LIBRARIES")
  if(TEST_UNPARSED_ARGUMENTS OR NOT TEST_SOURCES)
    message(FATAL_ERROR "agat_test(${name}): SOURCES are needed; not understood: ${TEST_UNPARSED_ARGUMENTS}")
  endif()
  if(WIN32 AND DEFINED TEST_POSIX_ONLY)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped on Windows: ${TEST_POSIX_ONLY}")
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped on Windows")
    return()
  endif()
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE test_support GTest::gtest GTest::gtest_main ${TEST_LIBRARIES})
  if(TEST_RUNS_PROGRAMS)
    target_compile_definitions(${name} PRIVATE KELVORAN_BINARY="$<TARGET_FILE:Kelvoran>"
                                               TIRMAXOL_BINARY="$<TARGET_FILE:Tirmaxol>"
                                               AGAT_BINARY="$<TARGET_FILE:agat>")
    add_dependencies(${name} Kelvoran Tirmaxol agat)
  endif()
  # Values are left out of the names: a struct of pointers would print as its bytes,
  # which change from one build to the next and make `ctest -R` on a name unreliable.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES)
endfunction()
