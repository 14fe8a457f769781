# The ctest tests of a test program, written when ctest runs (the program's
# include file, see tests/CMakeLists.txt, calls quarlo_write_test_groups once
# the program is newer than the tests it last wrote).
#
# A test program starts in about a fifth of a second of CPU (the sanitizers
# register and, at the end, scan the instrumented code's data), which is more
# than many a test case takes: the cases of a plain suite (TEST, TEST_F) run
# together, at most `group_size` of them in one ctest test, in the order the
# program lists them. A parameterised case (its suite or case name holds a
# "/", mostly one part or core each, several seconds long) and the cases of a
# suite named in `single_suites` (cases too long to share a test's time) are a
# ctest test each. A lone case keeps the name "Suite.Case"; a whole suite in
# one test is "Suite.*", a suite in several is "Suite.* 1/3", "Suite.* 2/3"...
# Only a single case's test counts as skipped when GoogleTest skips it: a
# group whose one case skips must not hide another case's failure.

# ctest reads this file without a project's policies.
cmake_policy(VERSION 3.25)

# The test program's cases, in its order, as "Suite.Case" (parameter
# descriptions dropped).
function(quarlo_list_cases exe work_dir out)
  execute_process(COMMAND "${exe}" --gtest_list_tests
    WORKING_DIRECTORY "${work_dir}" TIMEOUT 60
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${exe} --gtest_list_tests failed (${result}):\n${errors}")
  endif()
  string(REGEX REPLACE "  *#[^\n]*" "" listing "${listing}")
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  set(cases "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  +([^ ]+)$" AND NOT suite STREQUAL "")
      list(APPEND cases "${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${cases}" PARENT_SCOPE)
endfunction()

function(quarlo_write_test_groups exe tests_file work_dir environment group_size single_suites)
  quarlo_list_cases("${exe}" "${work_dir}" cases)
  set(script "")
  set(common "WORKING_DIRECTORY [==[${work_dir}]==] ENVIRONMENT [==[${environment}]==]")
  # One ctest test running the cases `filter` names.
  macro(add_entry name filter single)
    string(APPEND script "add_test([==[${name}]==] [==[${exe}]==] [==[--gtest_filter=${filter}]==] --gtest_also_run_disabled_tests)\n")
    if(${single})
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES ${common} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
    else()
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES ${common})\n")
    endif()
  endmacro()
  # The plain suites' cases, by suite, in the order they first appear.
  set(suites "")
  foreach(case IN LISTS cases)
    string(REGEX MATCH "^[^.]+" suite "${case}")
    string(FIND "${case}" "/" slash)
    list(FIND single_suites "${suite}" single)
    if(NOT slash EQUAL -1 OR NOT single EQUAL -1)
      add_entry("${case}" "${case}" TRUE)
      continue()
    endif()
    if(NOT DEFINED suite_cases_${suite})
      list(APPEND suites "${suite}")
      set(suite_cases_${suite} "")
    endif()
    list(APPEND suite_cases_${suite} "${case}")
  endforeach()
  foreach(suite IN LISTS suites)
    set(members ${suite_cases_${suite}})
    list(LENGTH members count)
    if(count EQUAL 1)
      add_entry("${members}" "${members}" TRUE)
      continue()
    endif()
    math(EXPR parts "(${count} + ${group_size} - 1) / ${group_size}")
    math(EXPR last "${parts} - 1")
    foreach(part RANGE ${last})
      math(EXPR first "${part} * ${group_size}")
      list(SUBLIST members ${first} ${group_size} chunk)
      list(JOIN chunk ":" filter)
      if(parts EQUAL 1)
        set(name "${suite}.*")
      else()
        math(EXPR number "${part} + 1")
        set(name "${suite}.* ${number}/${parts}")
      endif()
      list(LENGTH chunk size)
      if(size EQUAL 1)
        add_entry("${name}" "${filter}" TRUE)
      else()
        add_entry("${name}" "${filter}" FALSE)
      endif()
    endforeach()
  endforeach()
  file(WRITE "${tests_file}" "${script}")
endfunction()
