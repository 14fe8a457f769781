// MAX and MIN members on the 14-bit chip one by one: each member's own text
// (operands in bank 0 or in banks 1 to 3) runs against the library's MAX and
// MIN blocks, with comparison routines written here to their contract (W
// into PP1, PP0H:PP0 against PP1H:PP1 unsigned, W = 1 and the zero flag
// clear when the relation holds, else W = 0 and the zero flag set). Each
// case checks its result in the program itself against the model.
#include <gtest/gtest.h>

#include "../statements/Chip_program.h"
#include "Operator_test_support.h"
#include "library/Library_macros.h"
#include "library/Library_writer_14.h"
#include "library/Max_min_sqr_routines.h"
#include "library/Requirement_table.h"
#include "operators/Operator_generators_III.h"

namespace quarlo::test {
namespace {

using K = Kind_word_code;

const char* const Comparisons =
    "t@lt\tmovwf PP1\n\tmovf PP1H,w\n\tsubwf PP0H,w\n\tbtfss STATUS,2\n\tgoto $ + 3\n\tmovf PP1,w\n\tsubwf PP0,w\n"
    "\tclrw\n\tbtfss STATUS,0\n\tiorlw 1\n\tgoto i@nt\n"
    "t@gt\tmovwf PP1\n\tmovf PP0H,w\n\tsubwf PP1H,w\n\tbtfss STATUS,2\n\tgoto $ + 3\n\tmovf PP0,w\n\tsubwf PP1,w\n"
    "\tclrw\n\tbtfss STATUS,0\n\tiorlw 1\n\tgoto i@nt\n";

struct Extremum_case {
    std::string member;
    uint32_t a, b;
    bool cross;
};

uint32_t Mask(K kind) {
    switch (kind) {
        case K::BI: return 1;
        case K::BT: case K::WR: return 255;
        case K::WD: return 65535;
        default: return 0xFFFFFFFFu;
    }
}

void Run_extremum_cases(const std::vector<Extremum_case>& cases) {
    Start_op_device(Op_device::pic16f877a_one_page);
    int32_t at = 0x27;
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "GPR"}) Add_op_symbol(name, at++);
    Install_operator_generators_III();
    Library.reset();
    Requirement_flags.reset();
    for (const char* flag : {"Min_required"}) Set_flag(flag);
    Write_max_byte_block_14();
    Write_max_word_block_14();
    Write_max_block_14();
    Write_min_byte_block_14();
    Write_min_word_block_14();
    Write_min_block_14();
    Write_max_min_block_14();
    Write_interrupt_exit();
    const std::string routines = Library.Lines.text() + Comparisons;

    std::string body;
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        const Kind_signature s = Signature_of(c.member);
        const std::string n1 = c.cross ? "X1" : "S1", n2 = c.cross ? "X2" : "S2", nr = c.cross ? "X3" : "S3";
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
        set(s.op1, n1, c.a, Bit1);
        set(s.op2, n2, c.b, Bit2);
        body += "\tbanksel " + nr + "\n\tmovlw 255\n\tmovwf " + nr + "\n\tbcf STATUS,5\n\tbcf STATUS,6\n";
        Lists.Output_list.clear();
        Bank.Current_bank = 0;
        Generator_call call;
        call.signature = s;
        call.op1 = s.op1 == K::NM ? std::to_string(c.a) : n1;
        call.bit1 = Bit1;
        call.op2 = s.op2 == K::NM ? std::to_string(c.b) : n2;
        call.bit2 = Bit2;
        call.res = nr;
        call.bitr = Bitr;
        const Generator_function member = Installed_generator(c.member);
        ASSERT_NE(member, nullptr) << c.member;
        member(call);
        for (const auto& line : Lists.Output_list.lines()) body += line + "\n";
        const bool max = c.member.starts_with("Max");
        const uint32_t v = (max ? std::max(c.a, c.b) : std::min(c.a, c.b)) & Mask(s.result);
        const std::string fail = "\tmovlw " + std::to_string(id) + "\n\tbtfss STATUS,2\n\tmovwf FAILED\n";
        if (s.result == K::WR) {
            body += "\txorlw " + std::to_string(v & 255) + "\n" + fail;
        } else if (s.result == K::BI) {
            body += "\tbanksel " + nr + "\n\tmovf " + nr + ",w\n\tandlw " + std::to_string(1 << Bitr) + "\n\txorlw " +
                    std::to_string(v ? 1 << Bitr : 0) + "\n\tbcf STATUS,5\n\tbcf STATUS,6\n" + fail;
        } else {
            const int bytes = s.result == K::BT ? 1 : s.result == K::WD ? 2 : 4;
            for (int i = 0; i < bytes; ++i)
                body += "\tbanksel " + nr + "\n\tmovf " + Byte_name(nr, i) + ",w\n\txorlw " +
                        std::to_string((v >> (8 * i)) & 255) + "\n\tbcf STATUS,5\n\tbcf STATUS,6\n" + fail;
        }
    }
    std::string text = "\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\n";
    for (const auto& entry : Symbols.Variable_table) text += entry.name + " equ " + std::to_string(entry.address) + "\n";
    text += "ram_bank = 0\n\torg 0\n\tgoto main\n" + routines + "main\tbcf STATUS,5\n\tbcf STATUS,6\n\tclrf FAILED\n\tclrf CASES\n" +
            body + "done\tgoto done\n\tend\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For("16F877A", "done", 2000000));
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("CASES"), static_cast<int>(cases.size() & 255));
    const int failed = sim.byte("FAILED");
    if (failed > 0 && failed <= static_cast<int>(cases.size())) {
        const auto& c = cases[static_cast<std::size_t>(failed - 1)];
        ADD_FAILURE() << c.member << "(" << c.a << ", " << c.b << ")" << (c.cross ? " in other banks" : "");
    } else {
        EXPECT_EQ(failed, 0);
    }
}

TEST(Extremum_members_14, EveryWordMemberOnTheChip) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    auto values = [](K k) -> std::vector<uint32_t> {
        switch (k) {
            case K::BT: return {5, 200, 255, 0};
            case K::WD: return {0x1234, 0x2234, 300, 65535};
            case K::BI: return {0, 1};
            default: return {1000, 5, 65535, 70000};
        }
    };
    for (const char* family : {"Integer_maximum", "Integer_minimum"}) {
        std::vector<Extremum_case> cases;
        int turn = 0;
        for (const auto& member : Family_members(family)) {
            const Kind_signature s = Signature_of(member);
            if (s.op1 == K::DW || s.op2 == K::DW || (s.op1 == K::NM && s.op2 == K::NM)) continue;
            const auto a = values(s.op1), b = values(s.op2);
            for (std::size_t i = 0; i < 3; ++i, ++turn)
                cases.push_back({member, a[(i + turn) % a.size()], b[(i + 1 + turn) % b.size()], turn % 2 == 1});
            if (s.op1 == s.op2) cases.push_back({member, a[0], a[0], false});
        }
        // Programs that stay within the first code page.
        for (std::size_t first = 0; first < cases.size(); first += 20)
            Run_extremum_cases(std::vector<Extremum_case>(
                cases.begin() + static_cast<long>(first), cases.begin() + static_cast<long>(std::min(cases.size(), first + 20))));
    }
}

}  // namespace
}  // namespace quarlo::test
