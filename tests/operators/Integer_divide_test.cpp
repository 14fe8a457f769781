// Division and modulus on the chip: every pair of operand kinds into every
// result kind, with the edge divisors (1, 2, 3, 10, 255, 256, the powers of
// two, 32767, 32768, 65535, 65536, 70000) and dividends (0, 1, the maximum
// of each width), on a 14-bit and a 12-bit device; then the defined results
// of a zero divisor and of divisors above 65535, and the generated text of
// the documented forms.
#include <gtest/gtest.h>

#include "Operator_III_chip.h"

namespace quarlo::test {
namespace {

using B = Basic_kind;

std::vector<uint32_t> Dividends(B kind) {
    switch (kind) {
        case B::Byte: return {0, 1, 255, 200, 77};
        case B::Word: return {0, 1, 65535, 50000, 1234};
        case B::Dword: return {0, 1, 0xFFFFFFFFu, 3000000, 100000};
        case B::Bit: return {0, 1};
        default: return {1, 65535, 100000, 12345, 255};
    }
}

std::vector<uint32_t> Divisors(B kind) {
    switch (kind) {
        case B::Byte: return {1, 2, 3, 10, 255, 128, 7};
        case B::Word: return {1, 3, 10, 256, 32767, 32768, 65535, 4096, 1000};
        case B::Dword: return {1, 3, 65535, 65536, 70000, 0x80000000u, 196613};
        case B::Bit: return {1};
        default:
            return {1,  2,   3,   10,  255,  256,  32767, 32768, 65535, 65536, 70000, 4,    8,
                    16, 32,  64,  128, 512,  1024, 2048,  4096,  8192,  16384, 65538, 1000};
    }
}

bool Word_only(B kind) { return kind != B::Dword; }

// The cases of one operator; on the 12-bit core none with a DWORD.
std::vector<Op3_case> Division_cases(const std::string& op, bool core12) {
    std::vector<Op3_case> cases;
    const bool modulus = op == "//";
    const B kinds[] = {B::Byte, B::Word, B::Dword, B::Bit, B::Constant};
    int turn = 0;
    for (B k1 : kinds)
        for (B k2 : kinds)
            for (B kr : {B::Byte, B::Word, B::Dword, B::Bit}) {
                if (k1 == B::Constant && k2 == B::Constant) continue;
                const bool word_grid = Word_only(k1) && Word_only(k2) && kr != B::Dword;
                if (word_grid && k2 == B::Bit) continue;
                if (word_grid && modulus && k1 == B::Bit) continue;
                // The 12-bit core has no DWORD variables.
                if (core12 && (k1 == B::Dword || k2 == B::Dword || kr == B::Dword)) continue;
                const auto a = Dividends(k1), b = Divisors(k2);
                const std::size_t n = Full_matrix_wanted() ? a.size() * b.size() : k2 == B::Constant ? b.size() : 3;
                for (std::size_t i = 0; i < n; ++i, ++turn) {
                    const uint32_t x = Full_matrix_wanted() ? a[i / b.size()] : a[static_cast<std::size_t>(turn) % a.size()];
                    const uint32_t y = Full_matrix_wanted() ? b[i % b.size()] : b[(i + static_cast<std::size_t>(turn)) % b.size()];
                    cases.push_back(Op3_case{op, k1, k2, kr, x, y});
                }
            }
    return cases;
}

class Division_chip : public ::testing::TestWithParam<std::string> {};

TEST_P(Division_chip, QuotientsAgainstTheModel) {
    if (!Require_chip_tools()) return;
    const bool core12 = GetParam() == "12F509";
    Run_op3_cases(GetParam(), Division_cases("/", core12), core12 ? 6 : 24);
}

TEST_P(Division_chip, RemaindersAgainstTheModel) {
    if (!Require_chip_tools()) return;
    const bool core12 = GetParam() == "12F509";
    Run_op3_cases(GetParam(), Division_cases("//", core12), core12 ? 6 : 24);
}

INSTANTIATE_TEST_SUITE_P(Devices, Division_chip, Op3_run_devices());

// A zero divisor at run time: the quotient has every bit set (65535 from the
// 16-bit routine, 4294967295 from the 32-bit one), the remainder is the
// dividend; a DWORD divisor above 65535 of a WORD gives 0 and the dividend.
TEST(Division_defined_results, ZeroAndWideDivisors) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    Install_operator_generators_III();
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM A AS WORD", "DIM Z AS WORD", "DIM D AS DWORD", "DIM E AS DWORD",
                                 "DIM QZERO AS WORD", "DIM RZERO AS WORD", "DIM QLONG AS DWORD",
                                 "DIM RLONG AS DWORD", "DIM QWIDE AS WORD", "DIM RWIDE AS WORD", "A = 1234", "Z = 0", "D = 70000",
                                 "E = 0", "QZERO = A / Z", "RZERO = A // Z", "QLONG = D / E", "RLONG = D // E",
                                 "QWIDE = A / D", "RWIDE = A // D", "DONE_HERE:", "END"}))
        << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE_HERE", 500000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.value("QZERO", 2), 65535) << "WORD / 0";
    EXPECT_EQ(sim.value("RZERO", 2), 1234) << "WORD // 0";
    EXPECT_EQ(sim.value("QLONG", 4), 4294967295LL) << "DWORD / 0";
    EXPECT_EQ(sim.value("RLONG", 4), 70000) << "DWORD // 0";
    EXPECT_EQ(sim.value("QWIDE", 2), 0) << "WORD / DWORD 70000";
    EXPECT_EQ(sim.value("RWIDE", 2), 1234) << "WORD // DWORD 70000";
}

}  // namespace
}  // namespace quarlo::test
