// A hardware interrupt handler whose own assembler lines (an ASM block, or
// the same lines as '@' lines) change the registers a handler keeps for the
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
};

// Each part's handler changes every register of the groups it has: the
// 16-bit parts' EEADR lies in the access bank, the 16F877A's in bank 2,
// the 16F628A's in bank 1.
const Clobbering_part Clobbering_parts[] = {
    {"16F877A",
     false,
     {"movlw HBUF", "movwf FSR", "movwf INDF", "clrf PP0", "clrf PP0H", "clrf PP1", "clrf PP1H", "bsf STATUS, RP1",
      "clrf EEADR", "bcf STATUS, RP1"}},
    {"16F628A",
     false,
     {"movlw HBUF", "movwf FSR", "movwf INDF", "clrf PP0", "clrf PP0H", "clrf PP1", "clrf PP1H", "bsf STATUS, RP0",
      "clrf EEADR", "bcf STATUS, RP0"}},
    {"18F452",
     true,
     {"lfsr 0, HBUF", "movlw 5", "movwf POSTINC0", "movwf POSTINC0", "mullw 3", "clrf TBLPTRL", "clrf TBLPTRH",
      "tblrd*+", "clrf PP0", "clrf PP0H", "clrf PP1", "clrf PP1H", "clrf EEADR"}},
    {"18F26K22",
     true,
     {"lfsr 0, HBUF", "movlw 5", "movwf POSTINC0", "movwf POSTINC0", "mullw 3", "clrf TBLPTRL", "clrf TBLPTRH",
      "tblrd*+", "clrf PP0", "clrf PP0H", "clrf PP1", "clrf PP1H", "clrf EEADR"}},
};
void PrintTo(const Clobbering_part& part, std::ostream* out) { *out << part.device; }

// How the handler writes its lines: an ASM block (from column 0, as the
// block's lines reach the assembler, one of them after a label of its own),
// or '@' lines.
enum class Line_road { asm_block, at_lines };
const char* Line_road_name(Line_road road) { return road == Line_road::asm_block ? "an ASM block" : "'@' lines"; }

std::vector<const Kept_register_group*> Register_groups_of(const Clobbering_part& part) {
    std::vector<const Kept_register_group*> groups;
    for (const Kept_register_group& group : Kept_register_groups)
        if (part.core_16 || !group.core_16_only) groups.push_back(&group);
    return groups;
}

// The program: for each group a phase with the interrupt off, then one with
// it on; CBADn and BADn count the main program's wrong values, Tn the
// interrupts of the phase with it on.
Lines Clobbering_program(const Clobbering_part& part, Line_road road) {
    const std::vector<const Kept_register_group*> groups = Register_groups_of(part);
    Lines p = {"DEVICE " + std::string(part.device), "XTAL = 20", "EDATA 11, 22, 33, 44", "DIM PHASE AS BYTE",
               "DIM TICKS AS WORD", "DIM N AS WORD", "DIM NB AS BYTE", "DIM I AS BYTE", "DIM MW AS WORD",
               "DIM MA AS BYTE", "DIM MB AS BYTE", "DIM DV AS WORD", "DIM AR[4] AS BYTE", "DIM HBUF[4] AS BYTE"};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string n = std::to_string(g);
        p.insert(p.end(), {"DIM BAD" + n + " AS WORD", "DIM CBAD" + n + " AS WORD", "DIM T" + n + " AS WORD"});
    }
    p.insert(p.end(), {"ON_INTERRUPT ISR", "GOTO START", "ISR:", "  PIR1.1 = 0", "  TICKS = TICKS + 1"});
    if (road == Line_road::asm_block) {
        p.push_back("  ASM");
        for (std::size_t i = 0; i < part.clobbers.size(); ++i)
            p.push_back((i == 1 ? "HLINE " : "  ") + part.clobbers[i]);
        p.push_back("  ENDASM");
    } else {
        for (const std::string& line : part.clobbers) p.push_back("  @ " + line);
    }
    p.insert(p.end(), {"  RETFIE", "CTAB1:", "CDATA 1234", "START:", "DV = 50000", "MA = 123", "MB = 201",
                       "PR2 = 250", "T2CON = %00001100", "PIE1.1 = 1"});
    Add_interrupt_phases(p, groups);
    return p;
}

using Part_and_line_road = std::tuple<Clobbering_part, Line_road>;
class Handler_assembly : public ::testing::TestWithParam<Part_and_line_road> {};

TEST_P(Handler_assembly, TheRegistersTheHandlersOwnLinesChangeComeBack) {
    if (!Require_chip_tools()) return;
    const auto& [part, road] = GetParam();
    SCOPED_TRACE(std::string(part.device) + ", the handler's lines as " + Line_road_name(road));
    std::string output;
    auto options = Simulation_options::For(part.device, "DONE_HERE", 20000000);
    options.timeout_seconds = 60;
    const Simulation sim = Simulate_basic(Program_text(Clobbering_program(part, road)), options, &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.assembler_errors << sim.log;
    const std::vector<const Kept_register_group*> groups = Register_groups_of(part);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string n = std::to_string(g);
        EXPECT_EQ(sim.value("CBAD" + n, 2), 0) << groups[g]->what << ", the interrupt off";
        EXPECT_EQ(sim.value("BAD" + n, 2), 0) << groups[g]->what << ": main-program values spoilt by the handler";
        EXPECT_GT(sim.value("T" + n, 2), groups[g]->loops / 20) << groups[g]->what << ": too few interrupts";
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, Handler_assembly,
                         ::testing::Combine(::testing::ValuesIn(Clobbering_parts),
                                            ::testing::Values(Line_road::asm_block, Line_road::at_lines)),
                         [](const ::testing::TestParamInfo<Part_and_line_road>& info) {
                             return std::string("P") + std::get<0>(info.param).device +
                                    (std::get<1>(info.param) == Line_road::asm_block ? "_block" : "_at_lines");
                         });

}  // namespace
}  // namespace quarlo::test
