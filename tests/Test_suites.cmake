# The GoogleTest suites a test file defines, from its TEST, TEST_F and TEST_P
# lines and its macros: QUARLO_FULL_MATRIX_TEST(Suite, ...) defines Suite, a
# chip matrix's QUARLO_..._MATRIX(Suite, ...) defines Suite and Suite_full. The
# test programs' ctest tests run a file's or a suite's tests by these names.
function(quarlo_test_suites src out)
  file(STRINGS ${src} lines REGEX "^(TEST|TEST_F|TEST_P)\\([A-Za-z0-9_]+,")
  set(suites "")
  foreach(line ${lines})
    string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
    list(APPEND suites ${suite})
  endforeach()
  file(STRINGS ${src} macro_lines REGEX "^QUARLO_[A-Z_]+_MATRIX[A-Z_]*\\([A-Za-z0-9_]+,")
  foreach(line ${macro_lines})
    string(REGEX REPLACE "^QUARLO_[A-Z_]+\\(([A-Za-z0-9_]+),.*" "\\1" suite "${line}")
    list(APPEND suites ${suite})
    # A chip matrix's macro defines the full matrix's suite beside it.
    if(NOT line MATCHES "^QUARLO_FULL_MATRIX_TEST\\(")
      list(APPEND suites ${suite}_full)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out} "${suites}" PARENT_SCOPE)
endfunction()
