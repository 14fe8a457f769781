// MAX and MIN members on the 14-bit chip one by one (Member_bench_14.h):
// every member of BYTE, WORD, BIT and constant operands, on different,
// equal and high-byte-only different values, in bank 0 and in other banks.
#include <gtest/gtest.h>

#include "Member_bench_14.h"

namespace quarlo::test {
namespace {

using K = Kind_word_code;

TEST(Extremum_members_14, EveryWordMemberOnTheChip) {
    if (!Require_chip_tools()) return;
    auto values = [](K k) -> std::vector<uint32_t> {
        switch (k) {
            case K::BT: return {5, 200, 255, 0};
            case K::WD: return {0x1234, 0x2234, 300, 65535};
            case K::BI: return {0, 1};
            default: return {1000, 5, 65535, 70000};
        }
    };
    for (const char* family : {"Integer_maximum", "Integer_minimum"}) {
        std::vector<Member_case> cases;
        int turn = 0;
        for (const auto& member : Family_members(family)) {
            const Kind_signature s = Signature_of(member);
            if (s.op1 == K::DW || s.op2 == K::DW || (s.op1 == K::NM && s.op2 == K::NM)) continue;
            const auto a = values(s.op1), b = values(s.op2);
            for (std::size_t i = 0; i < 3; ++i, ++turn)
                cases.push_back({member, a[(i + turn) % a.size()], b[(i + 1 + turn) % b.size()],
                                 turn % 2 == 1 ? Placement::cross_bank : Placement::same_bank});
            if (s.op1 == s.op2) cases.push_back({member, a[0], a[0], Placement::same_bank});
        }
        Run_member_cases_in_parts(cases);
    }
}

}  // namespace
}  // namespace quarlo::test
