// A BYTE or WORD divided by a DWORD, or by a negative constant or one above
// 65535, compiled by quarlo_cc, assembled by gpasm and run in gpsim on the
// 14- and 16-bit cores (the 12-bit core has no DWORD). With DECLARE
// SIGNED_DWORD_TERMS ON the division is signed 32-bit whatever the target's
// width: quotient truncated toward zero,
// remainder with the dividend's sign, a divisor of 0 giving 0 and 0; the
// target keeps its own low bytes of that result. Without it the division
// stays unsigned, where a divisor above 65535 gives the quotient 0 and the
// remainder the dividend, and a divisor of 0 the quotient 65535. A division
// of two constants folds to what the run-time division gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

struct Division_row {
    const char* statement;
    const char* target;
    int bytes;           // of the target
    int64_t is_signed;   // with SIGNED_DWORD_TERMS
    int64_t is_unsigned; // without
};

// B0 = 221, B1 = 100, W2 = 1000, D0 = -7, D2 = 0.
const Division_row Division_rows[] = {
    {"MW0 = B0 // D2", "MW0", 2, 0, 221},
    {"MD0 = B0 // D2", "MD0", 4, 0, 221},
    {"MB0 = B0 // D2", "MB0", 1, 0, 221},
    {"QB0 = B0 / D2", "QB0", 1, 0, 255},
    {"QW1 = B1 / D0", "QW1", 2, U16(-14), 0},
    {"QB1 = B1 / D0", "QB1", 1, U8(-14), 0},
    {"MB1 = B1 // D0", "MB1", 1, 2, 100},
    {"QW2 = W2 / D0", "QW2", 2, U16(-142), 0},
    {"MW2 = W2 // D0", "MW2", 2, 6, 1000},
    {"QD1 = B1 / D0", "QD1", 4, U32(-14), 0},
    // A constant divisor past 16 bits is the same signed 32-bit number.
    {"QW3 = W2 / -2", "QW3", 2, U16(-500), 0},
    {"MW3 = W2 // -7", "MW3", 2, 6, 1000},
    {"QB3 = B1 / 4294967295", "QB3", 1, U8(-100), 0},
    {"MB3 = B1 // -7", "MB3", 1, 2, 100},
    {"QD3 = W2 / -2", "QD3", 4, U32(-500), 0},
    // Two constants fold as the run-time division of their values divides,
    // each beside its twin (D3 = -10, D4 = -2).
    {"QD4 = -10 / -2", "QD4", 4, 5, 0},
    {"QD5 = D3 / D4", "QD5", 4, 5, 0},
    {"QD6 = -7 / 2", "QD6", 4, U32(-3), 2147483644},
    {"QD7 = D0 / 2", "QD7", 4, U32(-3), 2147483644},
    {"MD4 = -7 // 2", "MD4", 4, U32(-1), 1},
    {"MD5 = D0 // 2", "MD5", 4, U32(-1), 1},
};

std::vector<std::string> Division_program(const std::string& device, bool signed_terms) {
    std::vector<std::string> p = {"DEVICE " + device};
    if (signed_terms) p.push_back("DECLARE SIGNED_DWORD_TERMS ON");
    for (const char* d : {"B0", "B1", "MB0", "QB0", "QB1", "MB1", "QB3", "MB3"}) p.push_back(std::string("DIM ") + d + " AS BYTE");
    for (const char* d : {"W2", "MW0", "QW1", "QW2", "MW2", "QW3", "MW3"}) p.push_back(std::string("DIM ") + d + " AS WORD");
    for (const char* d : {"D0", "D2", "D3", "D4", "MD0", "QD1", "QD3", "QD4", "QD5", "QD6", "QD7", "MD4", "MD5"})
        p.push_back(std::string("DIM ") + d + " AS DWORD");
    p.push_back("B0 = 221 : B1 = 100 : W2 = 1000 : D0 = -7 : D2 = 0 : D3 = -10 : D4 = -2");
    for (const auto& row : Division_rows) p.push_back(row.statement);
    p.insert(p.end(), {"DONE_HERE:", "END"});
    return p;
}

class Dword_divisor_programs : public ::testing::TestWithParam<const char*> {};

TEST_P(Dword_divisor_programs, SignedTermsDivideSignedIntoEveryWidth) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    for (const bool signed_terms : {true, false}) {
        const std::string where = device + (signed_terms ? ", SIGNED_DWORD_TERMS ON" : ", unsigned");
        std::string report;
        const Simulation sim = Run_to_done_here(device, Division_program(device, signed_terms), &report);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << "\n" << report;
        for (const auto& row : Division_rows)
            EXPECT_EQ(Value_by_byte_names(sim, row.target, row.bytes), signed_terms ? row.is_signed : row.is_unsigned)
                << where << ": " << row.statement;
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, Dword_divisor_programs, ::testing::Values("16F877A", "18F452"));

}  // namespace
}  // namespace quarlo::test
