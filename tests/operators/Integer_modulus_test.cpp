// Division, modulus, REV and DIG members on the 14-bit chip one by one
// (Member_bench_14.h): every member that computes, with the edge and
// power-of-two divisors, the result on op1 (in place) and operands in other
// banks; the 32-bit members through DIV32_SRC.INC and r@bs32.
#include <gtest/gtest.h>

#include "Member_bench_14.h"

namespace quarlo::test {
namespace {

using K = Kind_word_code;

// Dividends for one operand kind, each list holding 0 or 1 and the largest value of the kind. The
// default list serves constants and has 100000, which needs more than 16 bits.
std::vector<uint32_t> Modulus_dividends(K k) {
    switch (k) {
        case K::BT: return {0, 1, 255, 200};
        case K::WD: return {0, 1, 65535, 50000};
        case K::DW: return {0, 1, 0xFFFFFFFFu, 3000000};
        case K::BI: return {0, 1};
        default: return {1, 65535, 100000, 12345};
    }
}

// No list may hold 0, because Member_model divides by this value directly. That is why a BIT
// divisor has only the value 1.
std::vector<uint32_t> Modulus_divisors(K k) {
    switch (k) {
        case K::BT: return {1, 2, 3, 10, 255, 128};
        case K::WD: return {1, 3, 10, 256, 32767, 32768, 65535};
        case K::DW: return {1, 3, 65535, 65536, 70000, 0x80000000u};
        case K::BI: return {1};
        default:
            return {1,   2,   3,    10,   255,  256,  32767, 32768, 65535, 65536, 70000, 4,    8,
                    16,  32,  64,   128,  512,  1024, 2048,  4096,  8192,  16384, 65538, 1000};
    }
}

// The members of a family that compute (not the error stubs, not the folds).
bool Computes(const std::string& word, const Kind_signature& s) {
    // Two constant operands are folds and are refused for every family. The answers below depend
    // on whether a DWORD takes part as an operand or as the result.
    const bool dword = s.op1 == K::DW || s.op2 == K::DW;
    if (s.op1 == K::NM && s.op2 == K::NM) return false;
    const bool word_grid = !dword && s.result != K::DW;
    if (word == "Div" || word == "Mod") {
        // With a BIT divisor and no DWORD involved, the one member kept is the remainder of a WORD
        // left in W. Every such quotient member is skipped.
        if (word_grid && s.op2 == K::BI) return word == "Mod" && s.op1 == K::WD && s.result == K::WR;
        if (word_grid && word == "Mod" && s.op1 == K::BI) return false;
        return true;
    }
    if (word == "Rev") {
        if (!dword) return true;
        if (s.op1 == K::BI) return false;
        // A DWORD value with a BYTE count counts only when the result is W or a DWORD. With
        // another kind of count, every result kind stays in.
        if (s.op1 == K::DW) return s.op2 != K::BT || s.result == K::WR || s.result == K::DW;
        // Here only the count is a DWORD. A DWORD result is kept for any remaining op1, a W result
        // for any but a BYTE op1, and the rest are skipped.
        return s.result == K::DW || (s.result == K::WR && s.op1 != K::BT);
    }
    return !dword;
}

std::vector<Member_case> Family_cases(const char* family, const std::string& word) {
    std::vector<Member_case> cases;
    // The turn runs on across members, so the next member starts at another dividend, divisor and
    // placement instead of repeating the same first cases.
    int turn = 0;
    for (const auto& member : Family_members(family)) {
        const Kind_signature s = Signature_of(member);
        if (!Computes(word, s)) continue;
        std::vector<uint32_t> a, b;
        if (word == "Div" || word == "Mod") {
            a = Modulus_dividends(s.op1);
            b = Modulus_divisors(s.op2);
        } else if (word == "Rev") {
            // The mask cuts the pattern to what op1 can hold: 0x78 for a BYTE, 0x5678 for a WORD.
            // A constant is cut like a WORD.
            a = s.op1 == K::BI ? std::vector<uint32_t>{1} : std::vector<uint32_t>{0x12345678u & Member_mask(s.op1 == K::NM ? K::WD : s.op1), 1};
            b = s.op2 == K::BI ? std::vector<uint32_t>{1, 0} : std::vector<uint32_t>{0, 1, 8, 16};
            if (s.op1 == K::DW && s.op2 != K::BI) b.push_back(32);
        } else {
            a = s.op1 == K::BI ? std::vector<uint32_t>{1} : s.op1 == K::BT ? std::vector<uint32_t>{207, 9} : std::vector<uint32_t>{65535, 12345};
            b = s.op2 == K::BI ? std::vector<uint32_t>{0, 1} : std::vector<uint32_t>{0, 1, 4, 5};
        }
        // A constant divisor can select different code inside one member, so all 25 are run. The
        // other cases stop at three per member.
        const std::size_t n = s.op2 == K::NM && (word == "Div" || word == "Mod") ? b.size() : std::min<std::size_t>(b.size(), 3);
        for (std::size_t i = 0; i < n; ++i, ++turn) {
            Member_case c{member, a[static_cast<std::size_t>(turn) % a.size()], b[(i + static_cast<std::size_t>(turn)) % b.size()],
                          Placement::same_bank};
            // Both i and turn advance with each case, so the rotating index moves by two and would
            // reach only half of an even-sized list. Constants are therefore taken in list order.
            if (s.op2 == K::NM) c.b = b[i];
            // Placements in turn: other banks, the result on op1 where it fits.
            const int p = turn % 3;
            if (p == 1) c.placement = Placement::cross_bank;
            // The result may replace op1 only if both are variables of whole bytes and the result
            // is at least as wide. A WORD op1 with a BYTE result fails the mask test, 255 against
            // 65535, and stays in the same bank.
            if (p == 2 && s.result != K::WR && s.op1 != K::NM && s.op1 != K::BI && s.result != K::BI &&
                Member_mask(s.result) >= Member_mask(s.op1))
                c.placement = Placement::res_is_op1;
            cases.push_back(c);
        }
    }
    return cases;
}

TEST(Division_members_14, EveryQuotientMemberOnTheChip) {
    if (!Require_chip_tools()) return;
    Run_member_cases_in_parts(Family_cases("Integer_divide", "Div"));
}

TEST(Division_members_14, EveryRemainderMemberOnTheChip) {
    if (!Require_chip_tools()) return;
    Run_member_cases_in_parts(Family_cases("Integer_modulus", "Mod"));
}

TEST(Division_members_14, EveryReversalAndDigitMemberOnTheChip) {
    if (!Require_chip_tools()) return;
    Run_member_cases_in_parts(Family_cases("Integer_reversebits", "Rev"));
    Run_member_cases_in_parts(Family_cases("Integer_dig", "Dig"));
}

}  // namespace
}  // namespace quarlo::test
