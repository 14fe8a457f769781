// Source text the compiler must not take in silence: NUL bytes anywhere on
// a line. Each line that holds one gets one error naming it; the rest of the
// program (blocks around the line included) still pairs and reports nothing
// else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

std::string Nul_error(int line) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** NUL character (byte 0) in the "
           "line! ***";
}

TEST(Source_text_faults, EveryLineWithANulIsOneErrorAndTheBlocksStillPair) {
    const std::string nul(1, '\0');
    const Lines program = {
        "DEVICE 16F877A",
        "DIM A AS BYTE",
        "A = 1" + nul + nul + " + 2",          // 3: once compiled as A = 1
        "A = 3 ' a comment" + nul + " here",  // 4
        "PRINT \"AB" + nul + "C\"",            // 5: inside a string
        "FOR A = 1 TO 3" + nul,                // 6: the block word still opens the loop
        "  A = A",
        "NEXT" + nul,                          // 8: and still closes it
        "ASM",
        "  nop" + nul,                         // 10: an assembler line
        "ENDASM",
        nul + nul,                             // 12: nothing but NULs
        "A = 4",
        "END",
    };
    Chip_program chip;
    EXPECT_FALSE(chip.Compile(program));
    EXPECT_EQ(chip.Result_lines_starting("Error"),
              (Lines{Nul_error(3), Nul_error(4), Nul_error(5), Nul_error(6), Nul_error(8), Nul_error(10),
                     Nul_error(12)}))
        << chip.Report();
}

}  // namespace
}  // namespace quarlo::test
