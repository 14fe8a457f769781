// A test of the full matrix alone: it exists only when the full matrix is
// wanted (QUARLO_FULL_MATRIX, the ctest label "full"), so the everyday run
// lists no test that would only start to skip. Written as TEST is:
//     QUARLO_FULL_MATRIX_TEST(Suite, Name) { ... }
// and named "Full/Suite.Name/0" when it exists.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "support/Test_support.h"

namespace quarlo::test {

// One instance with the full matrix, none without.
inline auto Full_matrix_instances() {
    return ::testing::ValuesIn(Full_matrix_wanted() ? std::vector<int>{0} : std::vector<int>{});
}

}  // namespace quarlo::test

#define QUARLO_FULL_MATRIX_TEST(Suite, Name)                                              \
    class Suite : public ::testing::TestWithParam<int> {};                                \
    INSTANTIATE_TEST_SUITE_P(Full, Suite, ::quarlo::test::Full_matrix_instances());       \
    GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Suite);                                 \
    TEST_P(Suite, Name)
