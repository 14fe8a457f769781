// BIN2BCD and BCD2BIN on the chip against a C++ model of packed BCD: every
// byte value there and back, then 16- and 32-bit values and every array
// length BCD2BIN takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// The packed BCD bytes of v, most significant first, in n bytes.
std::vector<int> Bcd(uint64_t v, int n) {
    // The vector starts at zero, so a value with fewer digits than the array holds gets leading
    // zero bytes: 5 in two bytes is 00 05.
    std::vector<int> bytes(n);
    for (int i = n - 1; i >= 0; --i) {
        // Each turn packs the two lowest decimal digits, units in the low half and tens in the
        // high half, then drops them. 255 gives 5 + 5 * 16 = 85, which is $55, and then 2 in the
        // byte before it. Digits beyond n bytes are lost without notice.
        bytes[i] = static_cast<int>(v % 10 + (v / 10 % 10) * 16);
        v /= 100;
    }
    return bytes;
}

TEST(Bcd_on_chip, EveryByteValueThereAndBack) {
    if (!Require_chip_tools()) return;
    // Each value leaves three result bytes, so all 256 would take 768 bytes, and the 16F877A has
    // 368 bytes of data memory. Four programs of 64 values fit; the array sizes in the DIM lines
    // must follow this step.
    for (int first = 0; first < 256; first += 64) {
        std::vector<std::string> lines = {"DEVICE 16F877A",   "DIM A[2] AS BYTE",  "DIM HI[64] AS BYTE",
                                          "DIM LO[64] AS BYTE", "DIM BK[64] AS BYTE", "DIM RT AS BYTE",
                                          "DIM VB AS BYTE"};
        for (int i = 0; i < 64; ++i) {
            const std::string v = std::to_string(first + i), at = "[" + std::to_string(i) + "]";
            // Constants and a BYTE variable take the same road into the routine.
            if (i % 2 == 0) {
                lines.push_back("BIN2BCD " + v + ", A");
            } else {
                lines.push_back("VB = " + v);
                lines.push_back("BIN2BCD VB, A");
            }
            // A and RT are used again for the next value, so the digits and the value read back
            // are copied to element i first. For 255, HI gets $02 and LO gets $55.
            lines.push_back("HI" + at + " = A[0]");
            lines.push_back("LO" + at + " = A[1]");
            lines.push_back("BCD2BIN A, RT");
            lines.push_back("BK" + at + " = RT");
        }
        // The program parks in a loop on DONE, the label the simulation is told to run to.
        lines.push_back("DONE:");
        lines.push_back("GOTO DONE");
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        const Simulation sim = program.Run("16F877A", "DONE", 4000000);
        // The results mean something only when the label was reached. ASSERT leaves the test here,
        // so a stopped run is not reported as a long list of wrong values.
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        for (int i = 0; i < 64; ++i) {
            const std::vector<int> bcd = Bcd(first + i, 2);
            // Element 0 of an array goes by the plain array name, and the others by the name with
            // # and the index, as in HI#5.
            const std::string n = "#" + std::to_string(i);
            EXPECT_EQ(sim.byte(i == 0 ? "HI" : "HI" + n), bcd[0]) << first + i;
            EXPECT_EQ(sim.byte(i == 0 ? "LO" : "LO" + n), bcd[1]) << first + i;
            EXPECT_EQ(sim.byte(i == 0 ? "BK" : "BK" + n), first + i) << first + i;
        }
    }
}

TEST(Bcd_on_chip, WordsDwordsAndEveryArrayLength) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({
        "DEVICE 16F877A", "DIM A3[3] AS BYTE", "DIM A5[5] AS BYTE", "DIM B5[5] AS BYTE", "DIM C3[3] AS BYTE",
        "DIM E2[2] AS BYTE", "DIM E1[1] AS BYTE", "DIM E3[3] AS BYTE", "DIM E4[4] AS BYTE", "DIM E6[6] AS BYTE",
        "DIM W AS WORD", "DIM D AS DWORD", "DIM V[2] AS WORD", "DIM S2[2] AS BYTE",
        "DIM R1 AS BYTE", "DIM R2 AS WORD", "DIM R3 AS WORD", "DIM R4 AS DWORD", "DIM R6 AS DWORD", "DIM R7 AS DWORD",
        "DIM R8 AS DWORD", "DIM R9 AS WORD",
        "W = 65535", "D = 4294967295", "V[1] = 40321",
        "BIN2BCD W, A3",                 // 06 55 35
        "BIN2BCD D, A5",                 // 42 94 96 72 95
        "BIN2BCD 123456789, B5",         // 01 23 45 67 89
        "BIN2BCD V[1] + 1, C3",          // 04 03 22 (an expression: PP0H:PP0)
        "BIN2BCD -5, S2",                // the operand's own value: 00 05
        "E1[0] = $99", "BCD2BIN E1, R1",
        "E2[0] = $12", "E2[1] = $34", "BCD2BIN E2, R2",
        "E3[0] = $06", "E3[1] = $55", "E3[2] = $35", "BCD2BIN E3, R3",
        "E4[0] = $12", "E4[1] = $34", "E4[2] = $56", "E4[3] = $78", "BCD2BIN E4, R4",
        "BCD2BIN A5, R6",
        "E6[0] = $42", "E6[1] = $94", "E6[2] = $96", "E6[3] = $72", "E6[4] = $95", "E6[5] = $11", "BCD2BIN E6, R7",
        "BCD2BIN E2, R8",                // E2 kept its digits: 1234 again
        "BCD2BIN C3, R9",
        "DONE:", "GOTO DONE"}))
        << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    const auto elements = [&](const std::string& array, int n) {
        std::vector<int> bytes;
        for (int i = 0; i < n; ++i) bytes.push_back(sim.byte(i == 0 ? array : array + "#" + std::to_string(i)));
        return bytes;
    };
    EXPECT_EQ(elements("A3", 3), Bcd(65535, 3));
    EXPECT_EQ(elements("A5", 5), Bcd(4294967295u, 5));
    EXPECT_EQ(elements("B5", 5), Bcd(123456789, 5));
    EXPECT_EQ(elements("C3", 3), Bcd(40322, 3));
    EXPECT_EQ(elements("S2", 2), Bcd(5, 2));
    EXPECT_EQ(sim.value("R1", 1), 99);
    EXPECT_EQ(sim.value("R2", 2), 1234);
    EXPECT_EQ(sim.value("R3", 2), 65535);
    EXPECT_EQ(sim.value("R4", 4), 12345678);
    EXPECT_EQ(sim.value("R6", 4), 4294967295ll);
    // E6 holds the ten digits of 4294967295 in its first five elements and $11 in the sixth. The
    // expected value has no trace of the sixth, so elements past the fifth do not count.
    EXPECT_EQ(sim.value("R7", 4), 4294967295ll);
    EXPECT_EQ(sim.value("R8", 4), 1234);
    EXPECT_EQ(sim.value("R9", 2), 40322);
    // Every form leaves the array as it was.
    EXPECT_EQ(elements("E1", 1), Bcd(99, 1));
    EXPECT_EQ(elements("E2", 2), Bcd(1234, 2));
    EXPECT_EQ(elements("E3", 3), Bcd(65535, 3));
}

// The needed array size follows the width of the operand, not its digits: 70000 has five digits,
// which three bytes could hold, but it exceeds 65535 and so five elements are asked for.
TEST(Bcd_statements, RefuseWhatTheyCannotTake) {
    const struct {
        std::string device;
        std::string statement;
        std::string text;
    } cases[] = {
        {"16F877A", "BIN2BCD 255, B", "BCD receiving variable must be a BYTE ARRAY"},
        {"16F877A", "BIN2BCD 255, A1", "BYTE ARRAY not large enough for BCD values(2 elements required)"},
        {"16F877A", "BIN2BCD 65535, A2", "BYTE ARRAY not large enough for BCD values (3 elements required)"},
        {"16F877A", "BIN2BCD 70000, A2", "BYTE ARRAY not large enough for BCD values (5 elements required)"},
        {"16F877A", "BCD2BIN B, B", "BCD value must be held in a BYTE ARRAY"},
        {"12F509", "BIN2BCD 5, A2", "BIN2BCD not supported with 12-bit core devices"},
        {"12F509", "BCD2BIN A2, B", "BCD2BIN not supported with 12-bit core devices"},
    };
    for (const auto& c : cases) {
        // Every row gets the same three variables: B is no array, A1 is one element short for a
        // BYTE and A2 one short for a WORD. On the 12F509 the operands would do, so the device
        // alone is at fault.
        const std::string error = Only_error(
            {"DEVICE " + c.device, "DIM B AS BYTE", "DIM A1[1] AS BYTE", "DIM A2[2] AS BYTE", c.statement});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.statement << ": " << error;
    }
}

}  // namespace
}  // namespace quarlo::test
