// A bench for the division, modulus, MAX, MIN, REV and DIG members on the
// 14-bit chip one by one: each member's own text (operands in bank 0, in
// banks 1 to 3, or the result on op1) runs against the library's routine
// blocks (d@vd, l@div from DIV32_SRC.INC, dig, r@bs, r@bs32, the MAX and MIN
// entries, with comparison routines written here to their contract: W into
// PP1, PP0H:PP0 against PP1H:PP1 unsigned, W = 1 and the zero flag clear
// when the relation holds, else W = 0 and the zero flag set). Each case
// checks its result in the program itself against the model.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "Operator_test_support.h"
#include "library/core14/Bit_routines.h"
#include "library/core14/Division_routines.h"
#include "library/core14/Library_macros.h"
#include "library/core14/Library_writer_14.h"
#include "library/core14/Max_min_sqr_routines.h"
#include "library/common/Requirement_table.h"
#include "operators/Operator_generators_III.h"

namespace quarlo::test {

inline const char* const Test_comparisons =
    "t@lt\tmovwf PP1\n\tmovf PP1H,w\n\tsubwf PP0H,w\n\tbtfss STATUS,2\n\tgoto $ + 3\n\tmovf PP1,w\n\tsubwf PP0,w\n"
    "\tclrw\n\tbtfss STATUS,0\n\tiorlw 1\n\tgoto i@nt\n"
    "t@gt\tmovwf PP1\n\tmovf PP0H,w\n\tsubwf PP1H,w\n\tbtfss STATUS,2\n\tgoto $ + 3\n\tmovf PP0,w\n\tsubwf PP1,w\n"
    "\tclrw\n\tbtfss STATUS,0\n\tiorlw 1\n\tgoto i@nt\n";

struct Member_case {
    std::string member;
    uint32_t a, b;
    Placement placement = Placement::same_bank;
};

inline uint32_t Member_mask(Kind_word_code kind) {
    switch (kind) {
        case Kind_word_code::BI: return 1;
        case Kind_word_code::BT:
        case Kind_word_code::WR: return 255;
        case Kind_word_code::WD: return 65535;
        default: return 0xFFFFFFFFu;
    }
}

// The model of a member: operands unsigned (constants as 32-bit values), the
// result truncated to its width. Divisors are never 0 here.
inline uint32_t Member_model(const Member_case& c) {
    const std::string word = c.member.substr(0, c.member.find('_'));
    uint32_t v = 0;
    if (word == "Div") v = c.a / c.b;
    else if (word == "Mod") v = c.a % c.b;
    else if (word == "Max") v = std::max(c.a, c.b);
    else if (word == "Min") v = std::min(c.a, c.b);
    else if (word == "Rev") {
        for (uint32_t i = 0; i < (c.b & 255u) && i < 32; ++i)
            if (c.a & (1u << i)) v |= 1u << ((c.b & 255u) - 1 - i);
    } else {
        uint32_t x = c.a;
        for (uint32_t i = 0; i < (c.b & 255u); ++i) x /= 10;
        v = x % 10;
    }
    return v & Member_mask(Signature_of(c.member).result);
}

inline std::string Member_case_words(const Member_case& c) {
    return c.member + "(" + std::to_string(c.a) + ", " + std::to_string(c.b) + ") " + Placement_text(c.placement);
}

// One program of cases on the one-page 16F877A (all in the first code page).
inline void Run_member_cases(const std::vector<Member_case>& cases) {
    using K = Kind_word_code;
    Start_op_device(Op_device::pic16f877a_one_page);
    int32_t at = 0x40;
    for (const char* base : {"PP0", "PPZ"})
        for (const char* suffix : {"", "H", "HH", "HHH"}) Add_op_symbol(std::string(base) + suffix, at++);
    for (const char* name : {"PP1", "PP1H", "GPR"}) Add_op_symbol(name, at++);
    Install_operator_generators_III();
    Library.reset();
    Library.Inc_path = Bin_folder() + "/INC/";
    Requirement_flags.reset();
    Set_flag("Min_required");
    Write_dig_block_14();
    Write_long_divide_block_14();
    Write_divide_block_14();
    Write_reverse32_block_14();
    Write_reverse_block_14();
    Write_max_byte_block_14();
    Write_max_word_block_14();
    Write_max_block_14();
    Write_min_byte_block_14();
    Write_min_word_block_14();
    Write_min_block_14();
    Write_max_min_block_14();
    Write_interrupt_exit();
    const std::string routines = Library.Lines.text() + Test_comparisons;

    std::string body;
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        const Kind_signature s = Signature_of(c.member);
        const bool cross = c.placement == Placement::cross_bank;
        const std::string n1 = cross ? "X1" : "S1", n2 = cross ? "X2" : "S2";
        const std::string nr = c.placement == Placement::res_is_op1 ? n1 : cross ? "X3" : "S3";
        body += "\tbcf STATUS,5\n\tbcf STATUS,6\n\tincf CASES,f\n";
        auto set = [&](K kind, const std::string& name, uint32_t value, uint8_t bit) {
            if (kind == K::NM) return;
            body += "\tbanksel " + name + "\n";
            if (kind == K::BI) {
                body += "\tmovlw " + std::to_string(value ? 0x5A | (1 << bit) : 0x5A & ~(1 << bit)) + "\n\tmovwf " + name + "\n";
                return;
            }
            for (int i = 0; i < 4; ++i)
                body += "\tmovlw " + std::to_string(i < Kind_bytes(kind) ? (value >> (8 * i)) & 255 : 0xA5) + "\n\tmovwf " +
                        Byte_name(name, i) + "\n";
        };
        if (nr != n1) body += "\tbanksel " + nr + "\n\tmovlw 255\n\tmovwf " + nr + "\n";
        set(s.op1, n1, c.a, Bit1);
        set(s.op2, n2, c.b, Bit2);
        body += "\tbcf STATUS,5\n\tbcf STATUS,6\n";
        const Generator_function member = Installed_generator(c.member);
        ASSERT_NE(member, nullptr) << c.member;
        body += Member_text(member, Member_call(s, c.a, c.b, n1, n2, nr, Bitr));
        const uint32_t v = Member_model(c);
        const std::string fail = "\tmovlw " + std::to_string(id) + "\n\tbtfss STATUS,2\n\tmovwf FAILED\n";
        const std::string bank0 = "\tbcf STATUS,5\n\tbcf STATUS,6\n";
        if (s.result == K::WR) {
            body += "\txorlw " + std::to_string(v & 255) + "\n" + bank0 + fail;
        } else if (s.result == K::BI) {
            body += "\tbanksel " + nr + "\n\tmovf " + nr + ",w\n\tandlw " + std::to_string(1 << Bitr) + "\n\txorlw " +
                    std::to_string(v ? 1 << Bitr : 0) + "\n" + bank0 + fail;
        } else {
            const int bytes = s.result == K::BT ? 1 : s.result == K::WD ? 2 : 4;
            for (int i = 0; i < bytes; ++i)
                body += "\tbanksel " + nr + "\n\tmovf " + Byte_name(nr, i) + ",w\n\txorlw " +
                        std::to_string((v >> (8 * i)) & 255) + "\n" + bank0 + fail;
        }
    }
    std::string text = "\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\n";
    for (const auto& entry : Symbols.Variable_table) text += entry.name + " equ " + std::to_string(entry.address) + "\n";
    text += "ram_bank = 0\n\torg 0\n\tgoto main\n" + routines + "main\tbcf STATUS,5\n\tbcf STATUS,6\n\tclrf FAILED\n\tclrf CASES\n" +
            body + "done\tgoto done\n\tend\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For("16F877A", "done", 5000000));
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("CASES"), static_cast<int>(cases.size() & 255));
    const int failed = sim.byte("FAILED");
    if (failed > 0 && failed <= static_cast<int>(cases.size())) {
        const auto& c = cases[static_cast<std::size_t>(failed - 1)];
        ADD_FAILURE() << Member_case_words(c) << ": expected " << Member_model(c);
    } else {
        EXPECT_EQ(failed, 0);
    }
}

// Runs the cases in programs that stay within the first code page.
inline void Run_member_cases_in_parts(const std::vector<Member_case>& cases, std::size_t part = 16) {
    for (std::size_t first = 0; first < cases.size(); first += part)
        Run_member_cases(std::vector<Member_case>(cases.begin() + static_cast<long>(first),
                                                  cases.begin() + static_cast<long>(std::min(cases.size(), first + part))));
}

}  // namespace quarlo::test
