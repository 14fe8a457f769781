// Routine blocks that are not part of the compiler yet must show in a test
// that walks every block: the everyday run skips the test with their list,
// the full run (QUARLO_FULL_MATRIX) fails it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/Test_support.h"

namespace quarlo::test {

// Call as the test's last step; `unbuilt` holds one line per block, "" when
// every block is built.
inline void Report_unbuilt(const std::string& unbuilt) {
    if (unbuilt.empty()) return;
    if (Full_matrix_wanted()) {
        ADD_FAILURE() << "not built:\n" << unbuilt;
        return;
    }
    GTEST_SKIP() << "not built:\n" << unbuilt;
}

}  // namespace quarlo::test
