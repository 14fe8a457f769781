// A hardware interrupt handler that uses a peripheral the main program is
// using in the middle of a library routine (EEPROM and code memory through
// EEADR and EECON1, the A/D converter through ADCON0 and ADRES): compiled by
// quarlo_cc, assembled by gpasm and run in gpsim. Timer2 interrupts every
// 2 x 251 cycles (251 a prime, so the interrupt falls on every instruction
// of each main loop in turn) while the main program reads one EEPROM word,
// code word or channel hundreds of times, or writes and reads back an EEPROM
// word, and the handler reads another, in its own lines or in a subroutine
// it calls, or through variables placed AT the EEPROM's registers. Every
// value the main program reads must be its own; the same program with the
// interrupt off is the control.
// The rows of a part whose handler reaches its reads by one road run in one
// program, phase after phase: a handler keeps what any of its phases
// reaches, so each road has a program of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <utility>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "library/common/Requirement_table.h"
#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"
#include "writer/Handler_context.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// How the handler reaches its read: in its own lines, or in a subroutine
// it calls (GOSUB, two GOSUBs down, one standing before the handler's
// label, CALL, a call in an ASM block), or in its own lines through
// variables placed AT the peripheral's registers, the registers' numbers
// (POKE, PEEK) or a run-time index into an array AT a register below them;
// or in code after a subroutine's own code that does not leave for good
// (an IF ... THEN RETURN or IF ... THEN GOTO not taken, a WHILE ... WEND,
// a REPEAT ... UNTIL), or in code it jumps to (GOTO, BRANCH, BRANCHL, DJZ)
// without a call of its own; or in the body of a macro it invokes (in its
// own lines, in a subroutine it GOSUBs, through a macro that invokes the
// macro, defined after it); or through hand-written assembly: a call or a
// jump to a label an ASM block writes from column 0, a GOTO to a label a
// macro's body writes, gpasm's LCALL and LGOTO, a computed jump that writes
// PCL by its number or by a BASIC store (PCL = HL), a call in a macro's body
// of its label parameter (the invocation's argument).
enum class Road {
    own,
    gosub,
    two_gosubs,
    before_label,
    call,
    at_address,
    early_return,
    if_goto,
    while_loop,
    repeat_loop,
    goto_shared,
    branch,
    branchl,
    bit_jump,
    asm_call,
    by_number,
    array_index,
    macro_own,
    macro_gosub,
    macro_nested,
    asm_label_call,
    asm_label_goto,
    macro_label,
    long_call,
    long_goto,
    pcl_number,
    pcl_store,
    macro_parameter
};
// The roads run in groups, a test each: the roads through macros on every
// part, those through hand-written assembly on the 16F877A and the 18F452.
enum class Road_group { calls, flow, jumps, macros, assembly };
struct Road_name {
    Road road;
    Road_group group;
    const char* text;
};
constexpr Road_name Roads[] = {
    {Road::own, Road_group::calls, "in the handler"},
    {Road::gosub, Road_group::calls, "behind GOSUB"},
    {Road::two_gosubs, Road_group::calls, "two GOSUBs down"},
    {Road::before_label, Road_group::calls, "in a subroutine before the handler"},
    {Road::call, Road_group::calls, "behind CALL"},
    {Road::at_address, Road_group::calls, "through variables AT the registers"},
    {Road::early_return, Road_group::flow, "after an IF ... THEN RETURN"},
    {Road::if_goto, Road_group::flow, "after an IF ... THEN GOTO"},
    {Road::while_loop, Road_group::flow, "after a WHILE ... WEND"},
    {Road::repeat_loop, Road_group::flow, "after a REPEAT ... UNTIL"},
    {Road::asm_call, Road_group::flow, "behind a call in an ASM block"},
    {Road::goto_shared, Road_group::jumps, "behind GOTO"},
    {Road::branch, Road_group::jumps, "behind BRANCH"},
    {Road::branchl, Road_group::jumps, "behind BRANCHL"},
    {Road::bit_jump, Road_group::jumps, "behind DJZ (a jump on the Z flag)"},
    {Road::by_number, Road_group::jumps, "through the registers' numbers"},
    {Road::array_index, Road_group::jumps, "through a run-time index into arrays AT registers below"},
    {Road::macro_own, Road_group::macros, "in a macro the handler invokes"},
    {Road::macro_gosub, Road_group::macros, "in a macro a subroutine the handler GOSUBs invokes"},
    {Road::macro_nested, Road_group::macros, "in a macro invoked by a macro the handler invokes"},
    {Road::asm_label_call, Road_group::assembly, "behind an ASM call to an ASM block's label"},
    {Road::asm_label_goto, Road_group::assembly, "behind an ASM goto to an ASM block's label"},
    {Road::macro_label, Road_group::assembly, "behind GOTO to a label a macro writes"},
    {Road::long_call, Road_group::assembly, "behind an ASM lcall"},
    {Road::long_goto, Road_group::assembly, "behind an ASM lgoto"},
    {Road::pcl_number, Road_group::assembly, "behind a write of PCL by its number"},
    {Road::pcl_store, Road_group::assembly, "behind PCL = HL"},
    {Road::macro_parameter, Road_group::assembly, "behind a call of a macro's label parameter"}};

// The roads whose rows include a division: those that reach the library's
// routines without a call written in the handler's own lines, and a
// macro's body in a subroutine.
bool Divides(Road road) {
    switch (road) {
        case Road::goto_shared: case Road::branch: case Road::branchl: case Road::bit_jump: case Road::asm_call:
        case Road::macro_own: case Road::macro_gosub: case Road::macro_nested: case Road::asm_label_call:
        case Road::asm_label_goto: case Road::macro_label: case Road::long_call: case Road::long_goto:
        case Road::pcl_number: case Road::pcl_store: case Road::macro_parameter:
            return true;
        default: return false;
    }
}
// gpasm has LCALL and LGOTO on the 12- and 14-bit cores only.
bool Road_on_part(Road road, const char* device) {
    return (road != Road::long_call && road != Road::long_goto) || std::string_view(device).substr(0, 2) != "18";
}

// One row: what the main program reads in its loop (a WORD: two reads on
// EREAD, so EEADR must also keep the address between them), the value it
// must get, and what the handler reads meanwhile, with its value.
struct Peripheral_row {
    const char* what;
    const char* main_read;  // the main loop's statements; MW holds the value to check
    const char* main_check;  // a condition true when MW is wrong
    int loops;
    const char* handler_read;   // the handler's statements into HW
    const char* handler_check;  // a condition true when HW is wrong
    bool needs_code_memory;
    bool needs_converter;
    Road road = Road::own;  // the rows read along every call road have none of their own
};

// EEPROM bytes 0.. hold 11, 22, .. 88: the word at 0 is 22 x 256 + 11 =
// 5643, at 4 it is 66 x 256 + 55 = 16951, at 6 88 x 256 + 77 = 22605.
// CTAB1 and CTAB2 are code words.
// AN0 is held at 1 V (205 of 1023 at 5 V), AN1 at 4 V (818).
// EA, ED and EC are the part's EEADR, EEDATA and EECON1 as variables placed
// AT their addresses: the handler reads EEPROM byte 4 through them.
const Peripheral_row Peripheral_rows[] = {
    {"EREAD", "MW = EREAD 0", "MW <> 5643", 1000, "HW = EREAD 4", "HW <> 16951", false, false},
    {"CREAD", "MW = CREAD CTAB1", "MW <> 1234", 1000, "HW = CREAD CTAB2", "HW <> 4321", true, false},
    {"EREAD against CREAD", "MW = EREAD 0", "MW <> 5643", 1000, "HW = CREAD CTAB2", "HW <> 4321", true, false},
    {"EWRITE against EREAD", "EWRITE 16, [N]: MW = EREAD 16", "MW <> N", 200, "HW = EREAD 6", "HW <> 22605", false,
     false},
    {"ADIN", "MW = ADIN 0", "MW < 195 OR MW > 215", 200, "HW = ADIN 1", "HW < 808 OR HW > 828", false, true},
    {"EEADR, EEDATA and EECON1", "MW = EREAD 0", "MW <> 5643", 500, "EA = 4: EC = 1: HW = ED", "HW <> 55", false,
     false, Road::at_address},
};
// The handler's reads along each road through a subroutine it calls.
const Peripheral_row Called_rows[] = {
    {"EREAD", "MW = EREAD 0", "MW <> 5643", 500, "HW = EREAD 4", "HW <> 16951", false, false},
    {"CREAD", "MW = CREAD CTAB1", "MW <> 1234", 500, "HW = CREAD CTAB2", "HW <> 4321", true, false},
    {"ADIN", "MW = ADIN 0", "MW < 195 OR MW > 215", 100, "HW = ADIN 1",
     "HW.HIGHBYTE <> 3 OR HW.LOWBYTE < 40 OR HW.LOWBYTE > 60", false, true},
};
// The library's own work: DV holds 50000, HV 40000, HW starts at 13333; the
// handler divides at every other interrupt, so that the main program goes
// on between.
const Peripheral_row Division_rows[] = {
    {"division", "MW = DV / 7", "MW <> 7142", 300, "IF TICKS.0 = 1 THEN HW = HV / 3", "HW <> 13333", false, false},
};
// The registers by their numbers ({EEADR} and the like, the part's, in
// hexadecimal, decimal and through the SYMBOL EEDN), and through arrays
// AT the register below EEDATA (EX: EEDATA, EEADR at 1 and 2) and below
// EECON1 (EK: EECON1 at 1), indexed at run time; ADCON0 by its number set
// to channel 1 while the main program converts channel 0.
const Peripheral_row Register_number_rows[] = {
    {"EEADR, EEDATA and EECON1 by number", "MW = EREAD 0", "MW <> 5643", 500,
     "POKE {EEADR}, 4: POKE {EECON1}, 1: HW = PEEK EEDN", "HW <> 55", false, false, Road::by_number},
    {"ADCON0 by number", "MW = ADIN 0", "MW < 195 OR MW > 215", 200, "POKE {ADCON0}, {ADCH1}: HW = 1", "HW <> 1",
     false, true, Road::by_number},
    {"EEADR, EEDATA and EECON1 by index", "MW = EREAD 0", "MW <> 5643", 500,
     "HI = 2: EX[HI] = 4: HI = 1: EK[HI] = 1: HW = EX[HI]", "HW <> 55", false, false, Road::array_index},
};

struct Peripheral_part {
    const char* device;
    bool code_memory;  // CREAD: the part reads its own program memory
    bool converter;
    const char* analogue_setup;  // right-justified results, AN0 and AN1 analogue
    int eeadr, eedata, eecon1;   // the EEPROM registers' addresses
    int adcon0, channel1;        // ADCON0's address, its value converting AN1
};

// A row's text with the part's register numbers in place.
std::string With_register_numbers(const Peripheral_part& part, std::string text) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%X", part.eeadr);
    const std::pair<std::string, std::string> numbers[] = {{"{EEADR}", hex},
                                                           {"{EECON1}", std::to_string(part.eecon1)},
                                                           {"{ADCON0}", std::to_string(part.adcon0)},
                                                           {"{ADCH1}", std::to_string(part.channel1)}};
    for (const auto& [name, number] : numbers)
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name))
            text.replace(at, name.size(), number);
    return text;
}
void PrintTo(const Peripheral_part& part, std::ostream* out) { *out << part.device; }
const char* Group_name(Road_group group) {
    switch (group) {
        case Road_group::calls: return "calls";
        case Road_group::flow: return "flow";
        case Road_group::jumps: return "jumps";
        case Road_group::macros: return "macros";
        case Road_group::assembly: return "assembly";
    }
    return "";
}
void PrintTo(Road_group group, std::ostream* out) { *out << Group_name(group); }

// The program: for each row a phase with the interrupt off, then one with
// it on; BADn counts the main program's wrong values in phase n, HBADn the
// handler's, Tn its interrupts in the phase with the interrupt on. Row n's
// subroutines are HSn (and HTn two levels down), its macros HMn (HOn
// invoking it, HKn writing the label HLn), its ASM blocks' labels HAn.
Lines Peripheral_program(const Peripheral_part& part, const std::vector<const Peripheral_row*>& rows) {
    Lines p = {"DEVICE " + std::string(part.device), "XTAL = 20", "DECLARE ADIN_STIME 10", "DECLARE ADIN_TAD 2",
               "EDATA 11, 22, 33, 44, 55, 66, 77, 88", "DIM PHASE AS BYTE", "DIM TICKS AS WORD", "DIM N AS WORD",
               "DIM MW AS WORD", "DIM HW AS WORD", "DIM EA AS BYTE AT " + std::to_string(part.eeadr),
               "DIM ED AS BYTE AT " + std::to_string(part.eedata), "DIM EC AS BYTE AT " + std::to_string(part.eecon1),
               "DIM EX[3] AS BYTE AT " + std::to_string(part.eedata - 1),
               "DIM EK[2] AS BYTE AT " + std::to_string(part.eecon1 - 1), "SYMBOL EEDN = " + std::to_string(part.eedata),
               "DIM HZ AS BYTE", "DIM HN AS BYTE", "DIM HI AS BYTE", "DIM HL AS BYTE", "DIM DV AS WORD",
               "DIM HV AS WORD"};
    const bool core_16 = std::string_view(part.device).substr(0, 2) == "18";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string n = std::to_string(r);
        p.insert(p.end(), {"DIM BAD" + n + " AS WORD", "DIM CBAD" + n + " AS WORD", "DIM HBAD" + n + " AS WORD",
                           "DIM T" + n + " AS WORD"});
    }
    Lines macros;         // the macros, defined before the handler's label
    Lines before, after;  // the subroutines before and after the handler
    Lines handler = {"ISR:", "  PIR1.1 = 0", "  TICKS = TICKS + 1"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Peripheral_row& row = *rows[r];
        const std::string n = std::to_string(r);
        handler.push_back("  IF PHASE = " + std::to_string(r + 1) + " THEN");
        const std::string handler_read = With_register_numbers(part, row.handler_read);
        const Lines read = {"  " + handler_read, "  RETURN"};
        // What runs before the read in the subroutine, and does not leave it.
        Lines lead;
        switch (row.road) {
            case Road::early_return: lead = {"  IF HZ = 1 THEN RETURN"}; break;
            case Road::if_goto: lead = {"  IF HZ = 1 THEN GOTO HX" + n}; break;
            case Road::while_loop: lead = {"  HN = 2", "  WHILE HN > 0", "    HN = HN - 1", "  WEND"}; break;
            case Road::repeat_loop: lead = {"  HN = 0", "  REPEAT", "    HN = HN + 1", "  UNTIL HN > 1"}; break;
            default: break;
        }
        switch (row.road) {
            case Road::own:
            case Road::at_address:
            case Road::by_number:
            case Road::array_index: handler.push_back("    " + handler_read); break;
            case Road::early_return:
            case Road::if_goto:
            case Road::while_loop:
            case Road::repeat_loop:
                handler.push_back("    GOSUB HS" + n);
                after.push_back("HS" + n + ":");
                after.insert(after.end(), lead.begin(), lead.end());
                after.push_back("HR" + n + ":");
                after.insert(after.end(), read.begin(), read.end());
                if (row.road == Road::if_goto) after.insert(after.end(), {"HX" + n + ":", "  RETURN"});
                break;
            case Road::goto_shared:
            case Road::branch:
            case Road::branchl:
            case Road::bit_jump:
                if (row.road == Road::bit_jump) handler.push_back("    HN = 1");
                handler.push_back(row.road == Road::goto_shared ? "    GOTO HJ" + n
                                  : row.road == Road::branch    ? "    BRANCH HZ, [HJ" + n + "]"
                                  : row.road == Road::branchl   ? "    BRANCHL HZ, [HJ" + n + "]"
                                                                : "    DJZ HN, HJ" + n);
                handler.push_back("HB" + n + ":");
                after.insert(after.end(), {"HJ" + n + ":", "  " + handler_read, "  GOTO HB" + n});
                break;
            case Road::asm_call:
            case Road::long_call:
                handler.insert(handler.end(),
                               {"    ASM", (row.road == Road::long_call ? "    lcall HS" : "    call HS") + n, "    ENDASM"});
                after.push_back("HS" + n + ":");
                after.insert(after.end(), read.begin(), read.end());
                break;
            case Road::gosub:
            case Road::before_label:
            case Road::call: {
                handler.push_back(std::string(row.road == Road::call ? "    CALL HS" : "    GOSUB HS") + n);
                Lines& place = row.road == Road::before_label ? before : after;
                place.push_back("HS" + n + ":");
                place.insert(place.end(), read.begin(), read.end());
                break;
            }
            case Road::two_gosubs:
                handler.push_back("    GOSUB HS" + n);
                after.insert(after.end(), {"HS" + n + ":", "  GOSUB HT" + n, "  RETURN", "HT" + n + ":"});
                after.insert(after.end(), read.begin(), read.end());
                break;
            case Road::macro_own:
                macros.insert(macros.end(), {"HM" + n + " MACRO", "  " + handler_read, "ENDM"});
                handler.push_back("    HM" + n);
                break;
            case Road::macro_gosub:
                macros.insert(macros.end(), {"HM" + n + " MACRO", "  " + handler_read, "ENDM"});
                handler.push_back("    GOSUB HS" + n);
                after.insert(after.end(), {"HS" + n + ":", "  HM" + n, "  RETURN"});
                break;
            case Road::macro_nested:
                // The macro that invokes stands before the one it invokes.
                macros.insert(macros.end(), {"HO" + n + " MACRO", "  HM" + n, "ENDM", "HM" + n + " MACRO",
                                             "  " + handler_read, "ENDM"});
                handler.push_back("    HO" + n);
                break;
            case Road::asm_label_call:
            case Road::asm_label_goto:
                // The label's code stands where no label of the program
                // opens a region: after GOTO START.
                handler.insert(handler.end(), {"    ASM",
                                               std::string(row.road == Road::asm_label_call ? "    call" : "    goto") +
                                                   " HA" + n,
                                               "    ENDASM"});
                before.insert(before.end(), {"ASM", "HA" + n, "ENDASM"});
                if (row.road == Road::asm_label_call) {
                    before.insert(before.end(), read.begin(), read.end());
                } else {
                    handler.push_back("HB" + n + ":");
                    before.insert(before.end(), {"  " + handler_read, "  GOTO HB" + n});
                }
                break;
            case Road::macro_label:
                macros.insert(macros.end(),
                              {"HK" + n + " MACRO", "HL" + n + ":", "  " + handler_read, "  GOTO HB" + n, "ENDM"});
                before.push_back("  HK" + n);
                handler.insert(handler.end(), {"    GOTO HL" + n, "HB" + n + ":"});
                break;
            case Road::macro_parameter:
                macros.insert(macros.end(), {"HC" + n + " MACRO LBL", "ASM", "  call LBL", "ENDASM", "ENDM"});
                handler.push_back("    HC" + n + " HS" + n);
                after.push_back("HS" + n + ":");
                after.insert(after.end(), read.begin(), read.end());
                break;
            case Road::long_goto:
            case Road::pcl_number:
            case Road::pcl_store:
                handler.push_back("    ASM");
                if (row.road == Road::long_goto) {
                    handler.push_back("    lgoto HJ" + n);
                } else {
                    if (core_16) handler.insert(handler.end(), {"    movlw upper HJ" + n, "    movwf PCLATU"});
                    handler.insert(handler.end(), {"    movlw high HJ" + n, "    movwf PCLATH", "    movlw low HJ" + n});
                    if (row.road == Road::pcl_number) handler.push_back(core_16 ? "    movwf 0xFF9" : "    movwf 2");
                    else handler.push_back("    movwf HL");
                }
                handler.push_back("    ENDASM");
                if (row.road == Road::pcl_store) handler.push_back("    PCL = HL");
                handler.push_back("HB" + n + ":");
                after.insert(after.end(), {"HJ" + n + ":", "  " + handler_read, "  GOTO HB" + n});
                break;
        }
        handler.insert(handler.end(), {std::string("    IF ") + row.handler_check + " THEN HBAD" + n + " = HBAD" + n + " + 1",
                                       "  ENDIF"});
    }
    handler.push_back("  RETFIE");
    p.insert(p.end(), macros.begin(), macros.end());
    p.insert(p.end(), {"ON_INTERRUPT ISR", "GOTO START"});
    p.insert(p.end(), before.begin(), before.end());
    p.insert(p.end(), handler.begin(), handler.end());
    p.insert(p.end(), after.begin(), after.end());
    p.insert(p.end(), {"CTAB1:", "CDATA 1234", "CTAB2:", "CDATA 4321", "START:"});
    if (part.converter) p.push_back(part.analogue_setup);
    p.insert(p.end(), {"HZ = 0", "DV = 50000", "HV = 40000", "HW = 13333", "PR2 = 250", "T2CON = %00001100", "PIE1.1 = 1"});
    Add_interrupt_phases(p, rows);
    return p;
}

using Part_and_group = std::tuple<Peripheral_part, Road_group>;
class Handler_peripherals : public ::testing::TestWithParam<Part_and_group> {};

TEST_P(Handler_peripherals, TheMainProgramsReadsAreItsOwnWhileTheHandlerUsesThePeripheral) {
    if (!Require_chip_tools()) return;
    const Peripheral_part& part = std::get<0>(GetParam());
    const Lines analogue = Voltage_sources({{"porta0", 1.0}, {"porta1", 4.0}});
    for (const auto& [road, group, road_text] : Roads) {
        if (group != std::get<1>(GetParam())) continue;
        SCOPED_TRACE(road_text);
        std::vector<Peripheral_row> road_rows;
        for (const Peripheral_row& row : Peripheral_rows)
            if (row.road == road) road_rows.push_back(row);
        for (const Peripheral_row& row : Register_number_rows)
            if (row.road == road) road_rows.push_back(row);
        auto add_rows = [&](const auto& rows) {
            for (Peripheral_row row : rows) {
                row.road = road;
                road_rows.push_back(row);
            }
        };
        const bool by_address = road == Road::own || road == Road::at_address || road == Road::by_number ||
                                road == Road::array_index;
        if (!by_address) add_rows(Called_rows);
        if (Divides(road)) add_rows(Division_rows);
        if (!Road_on_part(road, part.device)) continue;
        std::vector<const Peripheral_row*> rows;
        for (const Peripheral_row& row : road_rows)
            if ((!row.needs_code_memory || part.code_memory) && (!row.needs_converter || part.converter))
                rows.push_back(&row);
        std::string output;
        auto options = Simulation_options::For(part.device, "DONE_HERE", 20000000);
        if (part.converter) options.setup_commands = analogue;
        options.timeout_seconds = 60;
        const Simulation sim = Simulate_basic(Program_text(Peripheral_program(part, rows)), options, &output);
        if (!sim.ok() || !sim.reached_label) {
            ADD_FAILURE() << rows.front()->what << ": the program did not finish\n"
                          << output << sim.assembler_errors << sim.log;
            continue;
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string n = std::to_string(r);
            EXPECT_EQ(sim.value("CBAD" + n, 2), 0) << rows[r]->what << ", the interrupt off";
            EXPECT_EQ(sim.value("BAD" + n, 2), 0) << rows[r]->what << ": main-program values spoilt by the handler";
            EXPECT_EQ(sim.value("HBAD" + n, 2), 0) << rows[r]->what << ": the handler's own values";
            EXPECT_GT(sim.value("T" + n, 2), rows[r]->loops / 20) << rows[r]->what << ": too few interrupts";
        }
    }
}

const Peripheral_part Handler_parts[] = {
    {"16F877A", true, true, "ADCON1 = %10000100", 0x10D, 0x10C, 0x18C, 0x1F, 0x89},
    {"16F628A", false, false, "", 0x9B, 0x9A, 0x9C, 0, 0},
    {"18F452", true, true, "ADCON1 = %10000100", 0xFA9, 0xFA8, 0xFA6, 0xFC2, 0x89},
    {"18F26K22", true, true, "ADCON2.7 = 1", 0xFA9, 0xFA8, 0xFA6, 0xFC2, 0x05},
};

std::string Part_and_group_name(const ::testing::TestParamInfo<Part_and_group>& info) {
    return std::string("P") + std::get<0>(info.param).device + "_" + Group_name(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Parts, Handler_peripherals,
                         ::testing::Combine(::testing::ValuesIn(Handler_parts),
                                            ::testing::Values(Road_group::calls, Road_group::flow, Road_group::jumps,
                                                              Road_group::macros)),
                         Part_and_group_name);
// Hand-written assembly: on a part of each core with interrupts.
INSTANTIATE_TEST_SUITE_P(Assembly, Handler_peripherals,
                         ::testing::Combine(::testing::Values(Handler_parts[0], Handler_parts[2]),
                                            ::testing::Values(Road_group::assembly)),
                         Part_and_group_name);

// A handler that reaches no peripheral keeps none, wherever the program
// uses them: in the code after the handler's return, in a subroutine
// beside the one the handler calls, in the main program. Its code is the
// same as in the twin program whose peripheral statements stand before
// every label, where nothing can reach them (the same statements, so the
// same work bytes): no save of a peripheral register, the same saves of
// the rest.
struct Unreached_case {
    const char* what;
    Lines before;   // subroutines before the handler's label
    Lines handler;  // after ISR:, up to and with its return
    Lines after;    // subroutines after the handler
};

TEST(Handler_peripherals_text, AHandlerThatReachesNoPeripheralKeepsNone) {
    const Unreached_case cases[] = {
        {"own lines, a division among them", {}, {"TICKS = TICKS + 1", "HQ = TICKS / 3", "RETFIE"}, {}},
        {"a loop on a label of its own", {}, {"HN = 0", "HL:", "HN = HN + 1", "IF HN < 3 THEN GOTO HL", "RETFIE"}, {}},
        {"a jump to its return", {}, {"IF TICKS = 0 THEN GOTO HDONE", "TICKS = TICKS + 1", "HDONE:", "RETFIE"}, {}},
        {"GOSUB to a subroutine after it", {}, {"GOSUB HSUB", "RETFIE"}, {"HSUB:", "HN = HN + 1", "RETURN"}},
        {"GOSUB to a subroutine before it", {"HSUB:", "HN = HN + 1", "RETURN"}, {"GOSUB HSUB", "RETFIE"}, {}},
        {"CALL to a subroutine that returns early",
         {},
         {"CALL HSUB", "RETFIE"},
         {"HSUB:", "IF HN = 0 THEN RETURN", "HN = 2", "RETURN"}},
        {"GOSUB to a subroutine with an early RETURN and a loop before its next label",
         {},
         {"GOSUB HSUB", "RETFIE"},
         {"HSUB:", "IF HN = 0 THEN RETURN", "WHILE HN > 0", "HN = HN - 1", "WEND", "HSUB2:", "HN = 2", "RETURN"}},
        {"GOTO and BRANCHL to code after its return that jumps back",
         {},
         {"GOTO HJ", "HB:", "BRANCHL HN, [HK]", "HC:", "RETFIE"},
         {"HJ:", "HN = HN + 1", "GOTO HB", "HK:", "HN = 0", "GOTO HC"}},
        {"a macro it invokes whose body reaches none", {"HINC MACRO", "HN = HN + 1", "ENDM"}, {"HINC", "RETFIE"}, {}},
        // A macro's body counts where it is invoked, not where it stands.
        {"a macro defined in its lines with the peripherals in its body, invoked elsewhere",
         {},
         {"TICKS = TICKS + 1", "HUSE MACRO", "MW = EREAD 0", "MW = ADIN 0", "ENDM", "RETFIE"},
         {"HX:", "HUSE", "RETURN"}},
        {"GOSUB to a subroutine that a macro's RETURN ends",
         {"HRET MACRO", "RETURN", "ENDM"},
         {"GOSUB HSUB", "RETFIE"},
         {"HSUB:", "HN = HN + 1", "HRET"}},
        {"GOSUB to two subroutines that one macro's RETURN ends",
         {"HRET MACRO", "HN = 0", "RETURN", "ENDM"},
         {"GOSUB HSUB", "GOSUB HSUB3", "RETFIE"},
         {"HSUB:", "HN = HN + 1", "HRET", "HSUB3:", "HN = 2", "HRET"}},
        {"GOSUB to a subroutine that a macro's GOTO leaves for a RETURN before it",
         {"HJMP MACRO", "GOTO HTAIL", "ENDM", "HTAIL:", "RETURN"},
         {"GOSUB HSUB", "RETFIE"},
         {"HSUB:", "HN = HN + 1", "HJMP"}},
        {"GOSUB to a subroutine that a macro ends by invoking a macro's RETURN",
         {"HRETI MACRO", "RETURN", "ENDM", "HRETO MACRO", "HRETI", "ENDM"},
         {"GOSUB HSUB", "RETFIE"},
         {"HSUB:", "HN = HN + 1", "HRETO"}},
        {"GOSUB to a subroutine followed by a macro's definition",
         {},
         {"GOSUB HSUB", "RETFIE"},
         {"HSUB:", "HN = HN + 1", "RETURN", "HDEF MACRO", "HN = 0", "ENDM"}},
        {"an ASM block's loop on a label of its own",
         {},
         {"ASM", "  movlw 3", "  movwf HN", "HLOOP", "  decfsz HN,F", "  goto HLOOP", "ENDASM", "RETFIE"},
         {}},
    };
    // The main program's and its subroutine's reads, and where the twin
    // has them.
    const Lines uses = {"MW = ADIN 0", "MW = EREAD 0", "EWRITE 5, [MW]", "MW = CREAD CTAB1"};
    auto program = [&](const char* device, const Unreached_case& c, bool reachable) {
        Lines p = {"DEVICE " + std::string(device), "DIM TICKS AS WORD", "DIM HQ AS WORD", "DIM HN AS BYTE",
                   "DIM MW AS WORD"};
        if (!reachable) p.insert(p.end(), uses.begin(), uses.end());
        p.insert(p.end(), {"ON_INTERRUPT ISR", "GOTO START"});
        // A subroutine of the main program right before and after the handler.
        Lines msub = {"MSUB:"};
        if (reachable) msub.insert(msub.end(), uses.begin(), uses.end());
        msub.push_back("RETURN");
        p.insert(p.end(), c.before.begin(), c.before.end());
        p.insert(p.end(), msub.begin(), msub.end());
        p.push_back("ISR:");
        p.insert(p.end(), c.handler.begin(), c.handler.end());
        p.insert(p.end(), c.after.begin(), c.after.end());
        for (Lines::iterator line = msub.begin(); line != msub.end(); ++line)
            if (*line == "MSUB:") *line = "MSUB2:";
        p.insert(p.end(), msub.begin(), msub.end());
        p.push_back("START:");
        if (reachable) p.insert(p.end(), uses.begin(), uses.end());
        p.insert(p.end(), {"GOSUB MSUB", "GOSUB MSUB2", "STOP", "CTAB1:", "CDATA 1234"});
        return p;
    };
    // From the handler's label to its first return, without the line markers.
    auto handler_text = [](const std::string& text) {
        const std::size_t isr = text.find("\nISR\r\n");
        const std::size_t end = text.find("\tRetfie", isr);
        if (isr == std::string::npos || end == std::string::npos) return text;
        std::string span = text.substr(isr, end - isr);
        for (std::size_t at = span.find("\nF1_"); at != std::string::npos; at = span.find("\nF1_", at))
            span.erase(at + 1, span.find('\n', at + 1) - at);
        return span;
    };
    for (const char* device : {"16F877A", "18F452"}) {
        for (const Unreached_case& c : cases) {
            SCOPED_TRACE(std::string(device) + ": " + c.what);
            Chip_program used, twin;
            ASSERT_TRUE(used.Compile(program(device, c, true))) << used.Report();
            ASSERT_TRUE(twin.Compile(program(device, c, false))) << twin.Report();
            const std::string text = handler_text(used.Asm());
            for (const char* reg : {"EEADR", "EEDATA", "EECON1", "ADCON0", "ADRESL"})
                EXPECT_EQ(text.find(std::string("HS@") + reg), std::string::npos) << reg << "\n" << text;
            EXPECT_EQ(text, handler_text(twin.Asm()));
        }
    }
}

// Every flag a peripheral row of the handler's table names is one of the
// requirement table's: a flag renamed there cannot leave a row that no
// statement sets.
TEST(Handler_peripherals_text, EachPeripheralRowNamesFlagsOfTheRequirementTable) {
    for (const ::quarlo::Peripheral_row& row : ::quarlo::Peripheral_rows()) {
        EXPECT_FALSE(row.requests.empty());
        for (std::string_view request : row.requests)
            EXPECT_NE(Find_requirement_field(request), nullptr) << request;
    }
}

// A macro's body counts in every region that invokes it, as many times as
// it is invoked: a macro the main program and the handler both invoke, and
// one the handler invokes twice, keep what they reach; the same macros
// invoked by the main program alone keep nothing.
TEST(Handler_peripherals_text, AMacroCountsWhereverItIsInvoked) {
    for (const char* device : {"16F877A", "18F452"}) {
        for (const bool in_handler : {false, true}) {
            Lines p = {"DEVICE " + std::string(device), "DIM MW AS WORD", "DIM HB AS BYTE", "HEE MACRO",
                       "  HB = EREAD 1", "ENDM", "HAD MACRO", "  MW = ADIN 0", "ENDM", "ON_INTERRUPT ISR", "GOTO START",
                       "ISR:"};
            if (in_handler) p.insert(p.end(), {"HEE", "HAD", "HAD"});
            p.insert(p.end(), {"RETFIE", "START:", "HEE", "HAD", "STOP"});
            Chip_program program;
            ASSERT_TRUE(program.Compile(p)) << program.Report();
            const std::string text = program.Asm();
            for (const char* reg : {"EEADR", "ADCON0"})
                EXPECT_EQ(text.find(std::string("HS@") + reg) != std::string::npos, in_handler)
                    << device << (in_handler ? ", invoked in the handler: " : ", invoked in the main program: ")
                    << reg;
        }
    }
}

// Every word of the assembler that sends the program to a label (a jump, a
// call, a conditional branch, gpasm's pseudo-instructions and the
// library's page macros), written in the handler's ASM block, takes the
// handler to the label's code: EREAD there keeps EEADR. The same block
// with a Nop keeps nothing (the label's code stands after RETFIE).
TEST(Handler_peripherals_text, EveryWordThatTransfersTakesTheHandlerToItsLabel) {
    const std::pair<const char*, std::vector<const char*>> parts[] = {
        {"16F877A", {"goto", "call", "b", "lgoto", "lcall", "bz", "bnz", "bc", "bnc", "bdc", "bndc", "F@Jump",
                     "F@Call"}},
        {"18F452", {"goto", "call", "bra", "rcall", "bz", "bnz", "bc", "bnc", "bn", "bnn", "bov", "bnov", "F@Jump",
                    "F@Call"}}};
    for (const auto& [device, words] : parts) {
        std::vector<const char*> lines = words;
        lines.push_back("nop");
        for (const char* word : lines) {
            const bool transfers = std::string_view(word) != "nop";
            const Lines p = {"DEVICE " + std::string(device), "DIM HB AS BYTE", "ON_INTERRUPT ISR", "GOTO START",
                             "ISR:", "ASM", std::string("  ") + word + (transfers ? " HJ" : ""), "ENDASM", "RETFIE",
                             "HJ:", "HB = EREAD 1", "RETURN", "START:", "HB = EREAD 0", "STOP"};
            Chip_program program;
            ASSERT_TRUE(program.Compile(p)) << device << " " << word << "\n" << program.Report();
            EXPECT_EQ(program.Asm().find("HS@EEADR") != std::string::npos, transfers) << device << " " << word;
        }
    }
}

// What the handler's own lines reach by a number, or by a write to PCL or a
// jump whose end is not known (in a BASIC line, an ASM block, an @ line;
// PCL by its name, a number, a constant worked out from others, a variable
// AT it, an alias), is kept; a number of a RAM byte keeps nothing.
TEST(Handler_peripherals_text, NumbersAndUnknownJumpsKeepWhatTheyMayReach) {
    struct Case {
        const char* device;
        Lines handler;
        std::vector<const char*> kept;    // HS@ + register
        std::vector<const char*> unkept;
    };
    const Case cases[] = {
        {"16F877A", {"POKE $10D, HB"}, {"EEADR", "EECON1"}, {"ADCON0"}},
        {"16F877A", {"POKE 269, HB"}, {"EEADR"}, {"ADCON0"}},
        {"16F877A", {"HB = PEEK EEDN"}, {"EEDATA"}, {"ADCON0"}},
        {"16F877A", {"POKE $1F, HB"}, {"ADCON0", "ADRESL"}, {"EEADR"}},
        {"16F877A", {"POKE $20, HB", "HB = PEEK $21"}, {}, {"EEADR", "ADCON0"}},
        {"16F877A", {"ASM", "  movwf PCL", "ENDASM"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"18F452", {"POKE $FA9, HB"}, {"EEADR", "EECON1"}, {"ADCON0"}},
        {"18F452", {"POKE $FC2, HB"}, {"ADCON0"}, {"EEADR"}},
        {"18F452", {"HB = PEEK $20"}, {}, {"EEADR", "ADCON0"}},
        {"18F452", {"ASM", "  addwf PCL,F", "ENDASM"}, {"EEADR", "ADCON0", "FSR0L"}, {}},
        // PCL by its number (in another bank on the 14-bit core, by the
        // access bank on the 16-bit core), by a variable AT it, an alias, a
        // BASIC store or POKE; a jump to a number.
        {"16F877A", {"ASM", "  movwf 2", "ENDASM"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"ASM", "  movwf 0x82", "ENDASM"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"MOVWF 2"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"MOVWF 5 - 3"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"@ movwf 2"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"ASM", "  movwf PCN", "ENDASM"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"PCL = HB"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"PX = HB"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"PA = HB"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"INC PCL"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"POKE 2, HB"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"16F877A", {"ASM", "  goto 0x300", "ENDASM"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"18F452", {"ASM", "  movwf 0xFF9", "ENDASM"}, {"EEADR", "ADCON0", "FSR0L"}, {}},
        {"18F452", {"ASM", "  movwf 0xF9,A", "ENDASM"}, {"EEADR", "ADCON0", "FSR0L"}, {}},
        {"18F452", {"PCL = HB"}, {"EEADR", "ADCON0", "FSR0L"}, {}},
        {"18F452", {"PX = HB"}, {"EEADR", "ADCON0", "FSR0L"}, {}},
        {"18F452", {"ASM", "  call 0x300", "ENDASM"}, {"EEADR", "ADCON0", "FSR0L"}, {}},
        // The same in a macro's body, where the handler invokes it; the
        // body alone, defined in the handler's lines, lays nothing there.
        {"16F877A", {"HPC MACRO", "ASM", "  movwf 2", "ENDASM", "ENDM", "HPC"}, {"EEADR", "ADCON0", "PP0"}, {}},
        {"18F452", {"HPC MACRO", "PCL = HB", "ENDM", "HPC"}, {"EEADR", "ADCON0", "FSR0L"}, {}},
        {"16F877A", {"HPC MACRO", "ASM", "  movwf 2", "ENDASM", "ENDM"}, {}, {"EEADR", "ADCON0", "PP0"}},
        // A line that reads PCL, or writes a RAM byte whose low address
        // byte is PCL's, goes nowhere.
        {"16F877A", {"ASM", "  addwf PCL,W", "ENDASM"}, {}, {"EEADR", "ADCON0", "PP0"}},
        {"18F452", {"ASM", "  movf PCL,W", "ENDASM"}, {}, {"EEADR", "ADCON0", "FSR0L"}},
        {"18F452", {"ASM", "  movwf 0x1F9", "ENDASM"}, {}, {"EEADR", "ADCON0", "FSR0L"}},
        {"18F452", {"POKE $F9, HB"}, {}, {"EEADR", "ADCON0", "FSR0L"}},
    };
    for (const Case& c : cases) {
        const bool core_16 = std::string(c.device) == "18F452";
        Lines p = {"DEVICE " + std::string(c.device), "DIM MW AS WORD", "DIM HB AS BYTE",
                   std::string("SYMBOL EEDN = ") + (core_16 ? "$FA8" : "$10C"),
                   std::string("DIM PX AS BYTE AT ") + (core_16 ? "$FF9" : "$82"), "PA VAR PCL",
                   "SYMBOL PNX = 2", "SYMBOL PCN = -PNX + 4",
                   "ON_INTERRUPT ISR", "GOTO START", "ISR:"};
        p.insert(p.end(), c.handler.begin(), c.handler.end());
        p.insert(p.end(), {"RETFIE", "START:", "MW = EREAD 0", "MW = ADIN 0", "MW = MW / 3", "STOP"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(p)) << program.Report();
        const std::string text = program.Asm();
        for (const char* reg : c.kept)
            EXPECT_NE(text.find(std::string("HS@") + reg), std::string::npos) << c.device << " " << c.handler[0] << ": " << reg;
        for (const char* reg : c.unkept)
            EXPECT_EQ(text.find(std::string("HS@") + reg), std::string::npos) << c.device << " " << c.handler[0] << ": " << reg;
    }
}

}  // namespace
}  // namespace quarlo::test
