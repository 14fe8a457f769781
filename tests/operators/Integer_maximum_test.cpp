// MAX and MIN on the chip: every pair of BYTE, WORD, BIT and constant
// operands into every result kind, on equal values and values that differ
// only in the high byte, on a 14-bit and a 12-bit device; constants above
// 65535 beside a WORD; and the error line of a DWORD operand.
#include <gtest/gtest.h>

#include "Operator_III_chip.h"
#include "library/common/Requirement_table.h"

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
        if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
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

INSTANTIATE_TEST_SUITE_P(Devices, Extremum_chip, ::testing::Values("16F877A", "12F509"));

struct Error_case {
    const char* what;
    const char* statement;
    const char* message;
};

// Every DWORD operand reports, also where the value would have been read by
// its low word alone.
const Error_case Dword_errors[] = {
    {"MAX of a BYTE and a DWORD into a BYTE", "B = B MAX D", "Unsupported MAX operation"},
    {"MAX of a DWORD and a BYTE into a BYTE", "B = D MAX B", "Unsupported MAX operation"},
    {"MAX of a BYTE and a DWORD into a WORD", "W = B MAX D", "Unsupported MAX operation"},
    {"MIN of a DWORD and a BYTE into a WORD", "W = D MIN B", "Unsupported MIN operation"},
    {"MIN of two DWORDs into a DWORD", "D = D MIN D", "Unsupported MIN operation"},
    {"DIG of a DWORD into a BYTE", "B = D DIG 0", "Unsupported DIG operation"},
    {"DIG of a BYTE by a DWORD digit into a WORD", "W = B DIG D", "Unsupported DIG operation"},
    {"DIG of a constant above 65535", "B = 70000 DIG B", "Unsupported DIG operation"},
    {"REV of a BYTE by a DWORD count into a WORD", "W = B REV D", "Unsupported REV operation"},
    {"REV of a DWORD by a BYTE into a WORD", "W = D REV B", "Unsupported REV operation"},
    {"REV of a BIT by a DWORD into a DWORD", "D = F REV D", "Unsupported REV operation"},
};

TEST(Dword_operands, ReportTheirErrorLine) {
    for (const auto& c : Dword_errors) {
        const std::string report =
            Op3_error("16F877A", {"DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM F AS BIT"}, c.statement);
        EXPECT_NE(report.find(c.message), std::string::npos) << c.what << " (" << c.statement << ")\n" << report;
    }
}

TEST(Dword_operands, DivisionByABitIsReported) {
    const std::string report = Op3_error("16F877A", {"DIM B AS BYTE", "DIM F AS BIT"}, "B = B / F");
    EXPECT_NE(report.find("This type of expression not supported in DIVIDE"), std::string::npos) << report;
    const std::string modulus = Op3_error("16F877A", {"DIM B AS BYTE", "DIM F AS BIT"}, "B = F // B");
    EXPECT_NE(modulus.find("This type of expression not supported in MODULUS"), std::string::npos) << modulus;
}

}  // namespace
}  // namespace quarlo::test
