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
# The parameterised suites named in `grouped_suites` (rows of a table that
# take little more than the program's start each) are grouped as a plain
# suite is, each case's rows apart: "Rows/Suite.Case/*", "... 1/3"...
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

function(quarlo_write_test_groups exe tests_file work_dir environment group_size single_suites grouped_suites)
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
  # The groups' cases ("Suite.*" for a plain suite, "Rows/Suite.Case/*" for
  # a grouped case's rows), in the order the groups first appear; a group's
  # cases are kept in group_cases_<its place in `groups`>.
  set(groups "")
  foreach(case IN LISTS cases)
    string(REGEX MATCH "^[^.]+" suite "${case}")
    string(FIND "${case}" "/" slash)
    list(FIND single_suites "${suite}" single)
    if(NOT slash EQUAL -1)
      string(REGEX REPLACE "^.*/" "" bare_suite "${suite}")
      list(FIND grouped_suites "${bare_suite}" grouped)
      if(grouped EQUAL -1)
        add_entry("${case}" "${case}" TRUE)
        continue()
      endif()
      string(REGEX REPLACE "/[^/.]*$" "/*" group "${case}")
    elseif(NOT single EQUAL -1)
      add_entry("${case}" "${case}" TRUE)
      continue()
    else()
      set(group "${suite}.*")
    endif()
    list(FIND groups "${group}" place)
    if(place EQUAL -1)
      list(LENGTH groups place)
      list(APPEND groups "${group}")
      set(group_cases_${place} "")
    endif()
    list(APPEND group_cases_${place} "${case}")
  endforeach()
  set(place 0)
  foreach(group IN LISTS groups)
    set(members ${group_cases_${place}})
    math(EXPR place "${place} + 1")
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
        set(name "${group}")
      else()
        math(EXPR number "${part} + 1")
        set(name "${group} ${number}/${parts}")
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
