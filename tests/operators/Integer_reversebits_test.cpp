// REV and DIG on the chip: every pair of operand kinds the routines serve
// into every result kind; REV by 0, 1, 8, 16 and (with a DWORD value) 32;
// DIG digits 0 to 9 of 0, 9, 10, 12345 and 65535; on a 14-bit and a 12-bit
// device (the 12-bit library has no 32-bit reversal).
#include <gtest/gtest.h>

#include "Operator_III_chip.h"

namespace quarlo::test {
namespace {

using B = Basic_kind;

// Builds one run of counts for each triple of value, count and result kind that passes the filter.
// The flag removes every triple with a DWORD in it for the 12-bit library.
std::vector<Op3_case> Reverse_cases(bool core12) {
    std::vector<Op3_case> cases;
    const B kinds[] = {B::Byte, B::Word, B::Dword, B::Bit, B::Constant};
    for (B k1 : kinds)
        for (B k2 : kinds)
            for (B kr : {B::Byte, B::Word, B::Dword, B::Bit}) {
                if (k1 == B::Constant && k2 == B::Constant) continue;  // folded by the evaluator
                const bool dword = k1 == B::Dword || k2 == B::Dword;
                // With a DWORD operand on the larger core, only a DWORD result is tested, and
                // never with a BIT value.
                if ((core12 && (dword || kr == B::Dword)) || (dword && (k1 == B::Bit || kr != B::Dword))) continue;
                // The first value has an uneven bit pattern, so a wrong order shows. The value 1
                // shows where a single bit lands: reversed over 16 bits it becomes 0x8000.
                // Constants share the WORD values.
                const std::vector<uint32_t> values = k1 == B::Bit ? std::vector<uint32_t>{1}
                                                     : k1 == B::Byte ? std::vector<uint32_t>{0xB5, 1}
                                                     : k1 == B::Dword ? std::vector<uint32_t>{0x12345678u, 1}
                                                                      : std::vector<uint32_t>{0x1234, 1};
                std::vector<uint32_t> counts = k2 == B::Bit ? std::vector<uint32_t>{1, 0} : std::vector<uint32_t>{0, 1, 8, 16};
                // Only a DWORD value has 32 bits to reverse, and a BIT count cannot hold 32.
                if (k1 == B::Dword && k2 != B::Bit) counts.push_back(32);
                if (k1 == B::Byte && k2 != B::Bit) counts.resize(std::min<std::size_t>(counts.size(), 4));
                // The values alternate along the counts: a WORD runs 0x1234 by 0 and 8, and 1 by 1
                // and 16.
                for (std::size_t i = 0; i < counts.size(); ++i)
                    cases.push_back(Op3_case{"REV", k1, k2, kr, values[i % values.size()], counts[i]});
            }
    return cases;
}

std::vector<Op3_case> Digit_cases(bool core12) {
    std::vector<Op3_case> cases;
    // Digits count from the right, starting at 0. For 12345, digit 0 is 5 and digit 4 is 1, while
    // digits 5 to 9 lie beyond the number and must be 0.
    for (uint32_t value : {0u, 9u, 10u, 12345u, 65535u})
        for (uint32_t n = 0; n <= 9; ++n) cases.push_back(Op3_case{"DIG", B::Word, B::Byte, B::Byte, value, n});
    const B kinds[] = {B::Byte, B::Word, B::Bit, B::Constant};
    for (B k1 : kinds)
        for (B k2 : kinds)
            for (B kr : {B::Byte, B::Word, B::Dword, B::Bit}) {
                if ((k1 == B::Constant && k2 == B::Constant) || (core12 && kr == B::Dword)) continue;
                // The values fit their kind and have distinct digits at the places asked for: 207
                // gives 7, 0, 2 and 60718 gives 8, 1, 7.
                const uint32_t value = k1 == B::Bit ? 1 : k1 == B::Byte ? 207 : 60718;
                for (uint32_t n : {0u, 1u, 2u})
                    if (k2 != B::Bit || n < 2) cases.push_back(Op3_case{"DIG", k1, k2, kr, value, n});
            }
    return cases;
}

class Reverse_digit_chip : public ::testing::TestWithParam<std::string> {};

TEST_P(Reverse_digit_chip, ReversalAgainstTheModel) {
    if (!Require_chip_tools()) return;
    // The parameter is the device name, and this comparison decides which library limits apply. A
    // further 12-bit device in the suite would have to be recognised here and in
    // DigitsAgainstTheModel.
    const bool core12 = GetParam() == "12F509";
    Run_op3_cases(GetParam(), Reverse_cases(core12), core12 ? 6 : 24);
}

TEST_P(Reverse_digit_chip, DigitsAgainstTheModel) {
    if (!Require_chip_tools()) return;
    Run_op3_cases(GetParam(), Digit_cases(GetParam() == "12F509"), GetParam() == "12F509" ? 6 : 24);
}

INSTANTIATE_TEST_SUITE_P(Devices, Reverse_digit_chip, Op3_run_devices());

}  // namespace
}  // namespace quarlo::test
