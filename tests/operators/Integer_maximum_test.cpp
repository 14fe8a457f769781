// MAX and MIN on the chip: every pair of BYTE, WORD, BIT and constant
// operands into every result kind, on equal values and values that differ
// only in the high byte, on a 14-bit and a 12-bit device; constants above
// 65535 beside a WORD; and DWORD operands over all 32 bits.
#include <gtest/gtest.h>

#include "Operator_III_chip.h"
#include "library/common/Requirement_table.h"
#include "library/Routine_rows_14.h"

namespace quarlo::test {
namespace {

using B = Basic_kind;

std::vector<std::pair<uint32_t, uint32_t>> Pairs(B k1, B k2) {
    auto values = [](B k) -> std::vector<uint32_t> {
        switch (k) {
            case B::Byte: return {5, 200, 255, 0};
            case B::Word: return {0x1234, 0x2234, 300, 65535};
            case B::Bit: return {0, 1};
            default: return {1000, 5, 65535, 70000};
        }
    };
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    const auto a = values(k1), b = values(k2);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) pairs.push_back({a[i % a.size()], b[(i + 1) % b.size()]});
    // Equal values; values that differ only in the high byte.
    if (k1 == k2 && k1 != B::Constant) pairs.push_back({a[0], a[0]});
    if (k1 == B::Word && (k2 == B::Word || k2 == B::Constant)) pairs.push_back({0x1234, 0x2234});
    if (k2 == B::Word && k1 == B::Constant) pairs.push_back({0x2234, 0x1234});
    return pairs;
}

std::vector<Op3_case> Extremum_cases(const std::string& op, bool core12) {
    std::vector<Op3_case> cases;
    for (B k1 : {B::Byte, B::Word, B::Bit, B::Constant})
        for (B k2 : {B::Byte, B::Word, B::Bit, B::Constant})
            for (B kr : {B::Byte, B::Word, B::Dword, B::Bit}) {
                if ((k1 == B::Constant && k2 == B::Constant) || (core12 && kr == B::Dword)) continue;
                for (auto [a, b] : Pairs(k1, k2)) cases.push_back(Op3_case{op, k1, k2, kr, a, b});
            }
    return cases;
}

class Extremum_chip : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!Require_chip_tools()) return;
        // ma@x and mi@n call the comparison routines of the library.
        const Library_block* lt = Find_library_block("Compare_lt_required");
        if (GetParam() == "16F877A" && (lt == nullptr || lt->writer == nullptr))
            GTEST_SKIP() << "the 14-bit library has no t@lt yet";
    }
};

TEST_P(Extremum_chip, MaxAgainstTheModel) {
    Run_op3_cases(GetParam(), Extremum_cases("MAX", GetParam() == "12F509"), GetParam() == "12F509" ? 6 : 24);
}

TEST_P(Extremum_chip, MinAgainstTheModel) {
    Run_op3_cases(GetParam(), Extremum_cases("MIN", GetParam() == "12F509"), GetParam() == "12F509" ? 6 : 24);
}

INSTANTIATE_TEST_SUITE_P(Devices, Extremum_chip, Op3_run_devices());

// A DWORD operand is taken over all 32 bits, never by its low word: MAX and
// MIN of values that differ only above bit 15, and in the signed order of a
// DWORD (-5 MIN 3 is -5, as IF -5 < 3 holds; a BYTE or WORD beside it is
// taken as its positive value), DIG of a DWORD value or by a
// DWORD digit number, REV by a DWORD count or of a DWORD value; a count or
// digit number above 255 counts as 255.
const Op3_case Dword_cases[] = {
    {"MAX", B::Byte, B::Dword, B::Byte, 200, 70000},
    {"MAX", B::Dword, B::Byte, B::Byte, 70000, 200},
    {"MAX", B::Byte, B::Dword, B::Word, 5, 0x12345678},
    {"MIN", B::Dword, B::Byte, B::Word, 0x01000000, 200},
    {"MIN", B::Dword, B::Dword, B::Dword, 0x12345679, 0x12345678},
    {"MAX", B::Dword, B::Word, B::Dword, 0x00010000, 0xFFFF},
    {"MIN", B::Word, B::Dword, B::Dword, 0xFFFF, 0x00010000},
    {"MAX", B::Bit, B::Dword, B::Bit, 1, 0x100},
    {"MIN", B::Constant, B::Dword, B::Dword, 70000, 0x00020000},
    {"MIN", B::Dword, B::Dword, B::Dword, 0xFFFFFFFBu, 3},
    {"MAX", B::Dword, B::Dword, B::Dword, 0xFFFFFFFBu, 3},
    {"MAX", B::Dword, B::Word, B::Dword, 0x80000000u, 5},
    {"MIN", B::Word, B::Dword, B::Dword, 65535, 0x80000000u},
    {"MIN", B::Dword, B::Constant, B::Dword, 0xFFFFFFFFu, 0},
    {"MAX", B::Constant, B::Dword, B::Dword, 0x7FFFFFFF, 0xFFFFFFFFu},
    {"MIN", B::Byte, B::Dword, B::Byte, 200, 0xFFFFFF00u},
    {"DIG", B::Dword, B::Constant, B::Byte, 4294967295u, 0},
    {"DIG", B::Dword, B::Byte, B::Word, 4294967295u, 9},
    {"DIG", B::Byte, B::Dword, B::Word, 200, 2},
    {"DIG", B::Byte, B::Dword, B::Byte, 123, 65536},
    {"DIG", B::Constant, B::Byte, B::Byte, 70000, 4},
    {"REV", B::Byte, B::Dword, B::Word, 6, 16},
    {"REV", B::Byte, B::Dword, B::Word, 1, 65540},
    {"REV", B::Dword, B::Byte, B::Word, 0x12345678, 32},
    {"REV", B::Dword, B::Byte, B::Dword, 0x12345678, 40},
    {"REV", B::Bit, B::Dword, B::Dword, 1, 16},
};

TEST(Dword_operands, AreTakenOverAllThirtyTwoBits) {
    if (!Require_chip_tools()) return;
    Run_op3_cases("16F877A", std::vector<Op3_case>(std::begin(Dword_cases), std::end(Dword_cases)));
}

TEST(Dword_operands, DivisionByABitIsReported) {
    const std::string report = Op3_error("16F877A", {"DIM B AS BYTE", "DIM F AS BIT"}, "B = B / F");
    EXPECT_NE(report.find("This type of expression not supported in DIVIDE"), std::string::npos) << report;
    const std::string modulus = Op3_error("16F877A", {"DIM B AS BYTE", "DIM F AS BIT"}, "B = F // B");
    EXPECT_NE(modulus.find("This type of expression not supported in MODULUS"), std::string::npos) << modulus;
}

}  // namespace
}  // namespace quarlo::test
