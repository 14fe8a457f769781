// A hardware interrupt handler whose own assembler lines (an ASM block, the
// same lines as '@' lines or as mnemonic statements; each register written
// by its name, its number or another name of it) change the registers a
// handler keeps for the
// program it interrupts: FSR0 (FSR on the 14-bit core, which the vector
// keeps), PRODL/PRODH, TBLPTR and TABLAT, the library's work bytes PP0 and
// PP1, and EEADR. Timer2 interrupts every 2 x 251 cycles while the main
// program stores and reads an array element by a run-time index,
// multiplies, reads a code word, divides and reads an EEPROM word, each in
// a phase of its own hundreds of times; every value it gets must be its
// own, with the interrupt off (the control) and on. Compiled by quarlo_cc,
// assembled by gpasm and run in gpsim.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// One kept register group: the main program's statements (MW, or AR[I],
// holds what to check), the condition true when it is wrong, the loops.
struct Kept_register_group {
    const char* what;
    bool core_16_only;
    const char* main_read;
    const char* main_check;
    int loops;
};

const Kept_register_group Kept_register_groups[] = {
    {"FSR0 (an element by a run-time index)", false, "I = N & 3: NB = N: AR[I] = NB", "AR[I] <> NB", 500},
    {"PRODL and PRODH (a multiplication)", true, "MW = MA * MB", "MW <> 24723", 500},
    {"TBLPTR and TABLAT (a code word)", true, "MW = CREAD CTAB1", "MW <> 1234", 300},
    {"PP0 and PP1 (a division)", false, "MW = DV / 7", "MW <> 7142", 200},
    {"EEADR (an EEPROM word)", false, "MW = EREAD 0", "MW <> 5643", 1000},
};

struct Clobbering_part {
    const char* device;
    bool core_16;
    Lines clobbers;  // the handler's instructions, as an ASM block's lines
    // The registers they name, with the device registers' addresses (a work
    // byte's, -1, moves with the handler's save bytes: by number a mnemonic
    // statement writes it, MOVWF PP1).
    std::vector<std::pair<std::string, int>> registers;
};

// Each part's handler changes every register of the groups it has: the
// 16-bit parts' EEADR lies in the access bank, the 16F877A's in bank 2,
// the 16F628A's in bank 1.
const Clobbering_part Clobbering_parts[] = {
    {"16F877A",
     false,
     {"movlw HBUF", "movwf FSR", "movwf INDF", "clrf PP0", "clrf PP0H", "movwf PP1", "clrf PP1H", "bsf STATUS, RP1",
      "clrf EEADR", "clrf EEDATA", "bcf STATUS, RP1"},
     {{"PP0", -1}, {"PP0H", -1}, {"PP1", -1}, {"PP1H", -1}, {"EEADR", 0x10D}, {"EEDATA", 0x10C}}},
    {"16F628A",
     false,
     {"movlw HBUF", "movwf FSR", "movwf INDF", "clrf PP0", "clrf PP0H", "movwf PP1", "clrf PP1H", "bsf STATUS, RP0",
      "clrf EEADR", "clrf EEDATA", "bcf STATUS, RP0"},
     {{"PP0", -1}, {"PP0H", -1}, {"PP1", -1}, {"PP1H", -1}, {"EEADR", 0x9B}, {"EEDATA", 0x9A}}},
    {"18F452",
     true,
     {"lfsr 0, HBUF", "movlw 5", "movwf POSTINC0", "movwf POSTINC0", "clrf FSR0L", "mullw 3", "clrf TBLPTRL",
      "clrf TBLPTRH", "tblrd*+", "clrf TBLPTRL", "clrf PP0", "clrf PP0H", "movwf PP1", "clrf PP1H", "clrf EEADR",
      "clrf EEDATA"},
     {{"PP0", -1}, {"PP0H", -1}, {"PP1", -1}, {"PP1H", -1}, {"EEADR", 0xFA9}, {"EEDATA", 0xFA8}, {"FSR0L", 0xFE9},
      {"TBLPTRL", 0xFF6}}},
    {"18F26K22",
     true,
     {"lfsr 0, HBUF", "movlw 5", "movwf POSTINC0", "movwf POSTINC0", "clrf FSR0L", "mullw 3", "clrf TBLPTRL",
      "clrf TBLPTRH", "tblrd*+", "clrf TBLPTRL", "clrf PP0", "clrf PP0H", "movwf PP1", "clrf PP1H", "clrf EEADR",
      "clrf EEDATA"},
     {{"PP0", -1}, {"PP0H", -1}, {"PP1", -1}, {"PP1H", -1}, {"EEADR", 0xFA9}, {"EEDATA", 0xFA8}, {"FSR0L", 0xFE9},
      {"TBLPTRL", 0xFF6}}},
};
void PrintTo(const Clobbering_part& part, std::ostream* out) { *out << part.device; }

// How the handler writes its lines: an ASM block (from column 0, as the
// block's lines reach the assembler, one of them after a label of its own),
// '@' lines, or mnemonic statements (which write a register's number).
enum class Line_road { asm_block, at_lines, mnemonics };
const char* Line_road_name(Line_road road) {
    switch (road) {
        case Line_road::asm_block: return "an ASM block";
        case Line_road::at_lines: return "'@' lines";
        default: return "mnemonic statements";
    }
}

// How the lines name the part's registers: by name, by number, or by a
// second name the program declares (ALIAS_PP0 VAR PP0).
enum class Register_form { name, number, alias };
const char* Register_form_name(Register_form form) {
    switch (form) {
        case Register_form::name: return "by name";
        case Register_form::number: return "by number";
        default: return "by a second name";
    }
}

// A clobbering line with its register operand in the form.
std::string In_form(const Clobbering_part& part, const std::string& line, Register_form form) {
    if (form == Register_form::name) return line;
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return line;
    const std::size_t comma = line.find(',', blank);
    const std::string operand = line.substr(blank + 1, comma == std::string::npos ? std::string::npos : comma - blank - 1);
    for (const auto& [name, address] : part.registers)
        if (operand == name && (form == Register_form::alias || address >= 0))
            return line.substr(0, blank + 1) +
                   (form == Register_form::number ? std::to_string(address) : "ALIAS_" + name) +
                   (comma == std::string::npos ? "" : line.substr(comma));
    return line;
}

std::vector<const Kept_register_group*> Register_groups_of(const Clobbering_part& part) {
    std::vector<const Kept_register_group*> groups;
    for (const Kept_register_group& group : Kept_register_groups)
        if (part.core_16 || !group.core_16_only) groups.push_back(&group);
    return groups;
}

// The program: for each group a phase with the interrupt off, then one with
// it on; CBADn and BADn count the main program's wrong values, Tn the
// interrupts of the phase with it on.
Lines Clobbering_program(const Clobbering_part& part, Line_road road, Register_form form = Register_form::name) {
    const std::vector<const Kept_register_group*> groups = Register_groups_of(part);
    Lines p = {"DEVICE " + std::string(part.device), "XTAL = 20", "EDATA 11, 22, 33, 44", "DIM PHASE AS BYTE",
               "DIM TICKS AS WORD", "DIM N AS WORD", "DIM NB AS BYTE", "DIM I AS BYTE", "DIM MW AS WORD",
               "DIM MA AS BYTE", "DIM MB AS BYTE", "DIM DV AS WORD", "DIM AR[4] AS BYTE", "DIM HBUF[4] AS BYTE"};
    if (form == Register_form::alias)
        for (const auto& reg : part.registers) p.push_back("ALIAS_" + reg.first + " VAR " + reg.first);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string n = std::to_string(g);
        p.insert(p.end(), {"DIM BAD" + n + " AS WORD", "DIM CBAD" + n + " AS WORD", "DIM T" + n + " AS WORD"});
    }
    p.insert(p.end(), {"ON_INTERRUPT ISR", "GOTO START", "ISR:", "  PIR1.1 = 0", "  TICKS = TICKS + 1"});
    Lines clobbers;
    for (const std::string& line : part.clobbers) clobbers.push_back(In_form(part, line, form));
    switch (road) {
        case Line_road::asm_block:
            p.push_back("  ASM");
            for (std::size_t i = 0; i < clobbers.size(); ++i) p.push_back((i == 1 ? "HLINE " : "  ") + clobbers[i]);
            p.push_back("  ENDASM");
            break;
        case Line_road::at_lines:
            for (const std::string& line : clobbers) p.push_back("  @ " + line);
            break;
        case Line_road::mnemonics:
            for (const std::string& line : clobbers) p.push_back("  " + line);
            break;
    }
    p.insert(p.end(), {"  RETFIE", "CTAB1:", "CDATA 1234", "START:", "DV = 50000", "MA = 123", "MB = 201",
                       "PR2 = 250", "T2CON = %00001100", "PIE1.1 = 1"});
    Add_interrupt_phases(p, groups);
    return p;
}

// Runs the program and checks every group's values, the interrupt off and on.
void Check_clobbering_program(const Clobbering_part& part, Line_road road, Register_form form) {
    std::string output;
    auto options = Simulation_options::For(part.device, "DONE_HERE", 20000000);
    options.timeout_seconds = 60;
    const Simulation sim = Simulate_basic(Program_text(Clobbering_program(part, road, form)), options, &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.assembler_errors << sim.log;
    const std::vector<const Kept_register_group*> groups = Register_groups_of(part);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string n = std::to_string(g);
        EXPECT_EQ(sim.value("CBAD" + n, 2), 0) << groups[g]->what << ", the interrupt off";
        EXPECT_EQ(sim.value("BAD" + n, 2), 0) << groups[g]->what << ": main-program values spoilt by the handler";
        EXPECT_GT(sim.value("T" + n, 2), groups[g]->loops / 20) << groups[g]->what << ": too few interrupts";
    }
}

using Part_and_line_road = std::tuple<Clobbering_part, Line_road>;
class Handler_assembly : public ::testing::TestWithParam<Part_and_line_road> {};

TEST_P(Handler_assembly, TheRegistersTheHandlersOwnLinesChangeComeBack) {
    if (!Require_chip_tools()) return;
    const auto& [part, road] = GetParam();
    SCOPED_TRACE(std::string(part.device) + ", the handler's lines as " + Line_road_name(road));
    Check_clobbering_program(part, road, Register_form::name);
}

INSTANTIATE_TEST_SUITE_P(Parts, Handler_assembly,
                         ::testing::Combine(::testing::ValuesIn(Clobbering_parts),
                                            ::testing::Values(Line_road::asm_block, Line_road::at_lines)),
                         [](const ::testing::TestParamInfo<Part_and_line_road>& info) {
                             return std::string("P") + std::get<0>(info.param).device +
                                    (std::get<1>(info.param) == Line_road::asm_block ? "_block" : "_at_lines");
                         });
INSTANTIATE_TEST_SUITE_P(Mnemonics, Handler_assembly,
                         ::testing::Combine(::testing::ValuesIn(Clobbering_parts),
                                            ::testing::Values(Line_road::mnemonics)),
                         [](const ::testing::TestParamInfo<Part_and_line_road>& info) {
                             return std::string("P") + std::get<0>(info.param).device + "_mnemonics";
                         });

// The same lines with every register the part names written by its number
// or by a second name of it, on each road.
using Part_road_form = std::tuple<Clobbering_part, Line_road, Register_form>;
class Handler_assembly_forms : public ::testing::TestWithParam<Part_road_form> {};

TEST_P(Handler_assembly_forms, TheRegistersTheHandlersOwnLinesChangeByAnyNameComeBack) {
    if (!Require_chip_tools()) return;
    const auto& [part, road, form] = GetParam();
    SCOPED_TRACE(std::string(part.device) + ", the handler's lines as " + Line_road_name(road) + ", registers " +
                 Register_form_name(form));
    Check_clobbering_program(part, road, form);
}

INSTANTIATE_TEST_SUITE_P(Parts, Handler_assembly_forms,
                         ::testing::Combine(::testing::ValuesIn(Clobbering_parts),
                                            ::testing::Values(Line_road::asm_block, Line_road::at_lines,
                                                              Line_road::mnemonics),
                                            ::testing::Values(Register_form::number, Register_form::alias)),
                         [](const ::testing::TestParamInfo<Part_road_form>& info) {
                             const Line_road road = std::get<1>(info.param);
                             return std::string("P") + std::get<0>(info.param).device +
                                    (road == Line_road::asm_block  ? "_block"
                                     : road == Line_road::at_lines ? "_at_lines"
                                                                   : "_mnemonics") +
                                    (std::get<2>(info.param) == Register_form::number ? "_number" : "_alias");
                         });

}  // namespace
}  // namespace quarlo::test
