// A hardware interrupt handler whose label an ASM block writes from column
// 0, or whose CONTEXT RESTORE stands in the body of a macro it invokes at
// its end: the handler saves what it keeps right after its label and gives
// it back at the restore, as a handler with a BASIC label and its own
// CONTEXT RESTORE does, at high priority and at low. Timer2 interrupts every
// 2 x 251 cycles while the main program divides 2,000 times and stores to
// an array by a run-time index; the handler divides and stores to an array
// of its own by a run-time index (the library's work bytes, FSR0). Every
// main-line value must be right with the interrupt on as with it off (the
// control), and no warning is given. Compiled by quarlo_cc, assembled by
// gpasm and run in gpsim.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// How the handler begins and ends.
enum class Handler_form { asm_label, macro_restore, asm_label_and_macro_restore };
struct Ending_case {
    const char* device;
    Handler_form form;
    bool low;  // the low-priority handler (ON_LOW_INTERRUPT)
};

const Main_phase_row Ending_rows[] = {
    {"division", "MW = DV / 7", "MW <> 7142", 2000},
    {"an array element by a run-time index", "MI = N.LOWBYTE & 3: NB = N.LOWBYTE: AR[MI] = NB", "AR[MI] <> NB", 500},
};

std::string Form_text(Handler_form form) {
    switch (form) {
        case Handler_form::asm_label: return "the label in an ASM block";
        case Handler_form::macro_restore: return "CONTEXT RESTORE in a macro";
        case Handler_form::asm_label_and_macro_restore: return "the label in an ASM block, CONTEXT RESTORE in a macro";
    }
    return "";
}

Lines Ending_program(const Ending_case& c) {
    std::vector<const Main_phase_row*> rows;
    for (const Main_phase_row& row : Ending_rows) rows.push_back(&row);
    Lines p = {"DEVICE " + std::string(c.device), "XTAL = 20", "DIM PHASE AS BYTE", "DIM TICKS AS WORD",
               "DIM N AS WORD", "DIM MW AS WORD", "DIM DV AS WORD", "DIM MI AS BYTE", "DIM NB AS BYTE",
               "DIM AR[4] AS BYTE", "DIM HQ AS WORD", "DIM HI AS BYTE", "DIM HA[4] AS BYTE"};
    // The watchdog off: the runs are longer than its period.
    if (std::string(c.device).starts_with("18")) p.insert(p.end(), {"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"});
    else p.push_back("CONFIG HS_OSC, WDT_OFF, PWRTE_ON, LVP_OFF");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string n = std::to_string(r);
        p.insert(p.end(), {"DIM BAD" + n + " AS WORD", "DIM CBAD" + n + " AS WORD", "DIM T" + n + " AS WORD"});
    }
    const bool asm_label = c.form != Handler_form::macro_restore;
    const bool macro = c.form != Handler_form::asm_label;
    // The macro's body: the restore alone, or after an invocation of it.
    if (macro) p.insert(p.end(), {"HBACK MACRO", "  CONTEXT RESTORE", "ENDM", "HEND MACRO", "  HBACK", "ENDM"});
    if (c.low)
        p.insert(p.end(), {"ON_INTERRUPT HISR", "ON_LOW_INTERRUPT ISR", "GOTO START", "HISR:", "  RETFIE"});
    else
        p.insert(p.end(), {"ON_INTERRUPT ISR", "GOTO START"});
    if (asm_label) p.insert(p.end(), {"ASM", "ISR", "ENDASM"});
    else p.push_back("ISR:");
    p.insert(p.end(), {"  PIR1.1 = 0", "  TICKS = TICKS + 1", "  IF TICKS.0 = 1 THEN HQ = TICKS / 3", "  HI = TICKS.LOWBYTE & 3",
                       "  HA[HI] = 5", macro ? "  HEND" : "  CONTEXT RESTORE", "START:", "DV = 50000", "PR2 = 250",
                       "T2CON = %00000100", "PIE1.1 = 1"});
    if (c.low) p.insert(p.end(), {"IPR1.1 = 0", "RCON.7 = 1"});
    Add_interrupt_phases(p, rows);
    return p;
}

TEST(Handler_endings, AHandlerLabelledInAsmOrRestoredByAMacroGivesBackWhatItKept) {
    if (!Require_chip_tools()) return;
    const Ending_case cases[] = {
        {"16F877A", Handler_form::asm_label, false},
        {"18F452", Handler_form::asm_label, false},
        {"18F452", Handler_form::asm_label, true},
        {"16F877A", Handler_form::macro_restore, false},
        {"18F452", Handler_form::macro_restore, false},
        {"18F452", Handler_form::macro_restore, true},
        {"18F452", Handler_form::asm_label_and_macro_restore, true},
    };
    for (const Ending_case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ", " + Form_text(c.form) + (c.low ? ", low priority" : ""));
        std::string output;
        auto options = Simulation_options::For(c.device, "DONE_HERE", 60000000);
        options.timeout_seconds = 60;
        const Simulation sim = Simulate_basic(Program_text(Ending_program(c)), options, &output);
        if (!sim.ok() || !sim.reached_label) {
            ADD_FAILURE() << "the program did not finish\n" << output << sim.assembler_errors << sim.log;
            continue;
        }
        EXPECT_EQ(output.find("Warning"), std::string::npos) << output;
        for (std::size_t r = 0; r < std::size(Ending_rows); ++r) {
            const std::string n = std::to_string(r);
            EXPECT_EQ(sim.value("CBAD" + n, 2), 0) << Ending_rows[r].what << ", the interrupt off";
            EXPECT_EQ(sim.value("BAD" + n, 2), 0) << Ending_rows[r].what << ": main-program values spoilt by the handler";
            EXPECT_GT(sim.value("T" + n, 2), Ending_rows[r].loops / 20) << Ending_rows[r].what << ": too few interrupts";
        }
    }
}

// ---- the text behind it --------------------------------------------------------------

// The handler's saves follow its ASM label as they follow a BASIC label
// (the label's own instruction after them), and a macro's CONTEXT RESTORE
// writes the handler's return where the macro is invoked: the text from
// the label to the return is the BASIC-labelled handler's, its own CONTEXT
// RESTORE's.
TEST(Handler_endings_text, AnAsmLabelAndAMacrosRestoreWriteWhatTheBasicFormsWrite) {
    auto program = [](const char* device, bool low, const Lines& label, const Lines& end) {
        Lines p = {"DEVICE " + std::string(device), "DIM TICKS AS WORD", "DIM HQ AS WORD",
                   "HBACK MACRO", "  CONTEXT RESTORE", "ENDM"};
        if (low) p.insert(p.end(), {"ON_INTERRUPT HISR", "ON_LOW_INTERRUPT ISR", "GOTO START", "HISR:", "  RETFIE"});
        else p.insert(p.end(), {"ON_INTERRUPT ISR", "GOTO START"});
        p.insert(p.end(), label.begin(), label.end());
        p.insert(p.end(), {"  TICKS = TICKS + 1", "  HQ = TICKS / 3"});
        p.insert(p.end(), end.begin(), end.end());
        p.insert(p.end(), {"START:", "TICKS = TICKS / HQ", "STOP"});
        return p;
    };
    // From the handler's label to its return, without line markers,
    // comments and the macro's invocation line.
    auto handler_text = [](const std::string& text) {
        const std::size_t isr = text.find("\nISR\r\n");
        const std::size_t end = text.find("etfie", isr);
        if (isr == std::string::npos || end == std::string::npos) return text;
        std::string span, line;
        for (std::size_t at = isr + 1; at < end; at = text.find('\n', at) + 1) {
            line = text.substr(at, text.find('\n', at) - at);
            if (line.starts_with("F1_") || line.starts_with(";") || line.starts_with("\tHBACK") ||
                line.starts_with("Variable ")) continue;
            span += line + "\n";
        }
        return span;
    };
    for (const char* device : {"16F877A", "18F452"}) {
        for (const bool low : {false, true}) {
            if (low && std::string(device) == "16F877A") continue;
            SCOPED_TRACE(std::string(device) + (low ? ", low priority" : ", high priority"));
            Chip_program basic, assembly, macro;
            ASSERT_TRUE(basic.Compile(program(device, low, {"ISR:"}, {"  CONTEXT RESTORE"}))) << basic.Report();
            ASSERT_TRUE(assembly.Compile(program(device, low, {"ASM", "ISR", "ENDASM"}, {"  CONTEXT RESTORE"})))
                << assembly.Report();
            ASSERT_TRUE(macro.Compile(program(device, low, {"ISR:"}, {"  HBACK"}))) << macro.Report();
            const std::string expected = handler_text(basic.Asm());
            ASSERT_NE(expected.find("S@PP"), std::string::npos) << expected;
            // ENDASM's return to bank 0 after the saves writes nothing more:
            // the handler's code starts in bank 0.
            EXPECT_EQ(handler_text(assembly.Asm()), expected);
            EXPECT_EQ(handler_text(macro.Asm()), expected);
            for (const Chip_program* compiled : {&basic, &assembly, &macro})
                EXPECT_EQ(compiled->Report().find("Warning"), std::string::npos) << compiled->Report();
        }
    }
}

// An ASM label of the handler with an instruction on its line: the saves
// stand between the label and the instruction.
TEST(Handler_endings_text, TheInstructionOnAnAsmHandlerLabelsLineFollowsTheSaves) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 18F452", "DIM TICKS AS WORD", "DIM HQ AS WORD", "ON_INTERRUPT ISR",
                                 "GOTO START", "ASM", "ISR: nop", "ENDASM", "HQ = TICKS / 3", "CONTEXT RESTORE",
                                 "START:", "STOP"}))
        << program.Report();
    const std::string text = program.Asm();
    const std::size_t label = text.find("\nISR\r\n"), save = text.find("HS@", label), nop = text.find("\tnop", label);
    ASSERT_NE(label, std::string::npos) << text;
    EXPECT_LT(save, nop) << text.substr(label, 400);
}

// Code after CONTEXT RESTORE in a macro's body would run before the
// handler's return, which the invocation writes: refused on the ENDM line.
TEST(Handler_endings_text, CodeAfterAMacrosContextRestoreIsRefused) {
    const std::string error =
        Only_error({"DEVICE 18F452", "DIM TICKS AS WORD", "HBACK MACRO", "  CONTEXT RESTORE", "  TICKS = 0", "ENDM",
                    "ON_INTERRUPT ISR", "GOTO START", "ISR:", "  HBACK", "START:", "STOP"});
    EXPECT_NE(error.find("Line [6]"), std::string::npos) << error;
    EXPECT_TRUE(Has_error_text(error, "CONTEXT RESTORE must end the body of macro 'HBACK': the handler's return is "
                                      "written where the macro is invoked, after its body. Move the code after it "
                                      "out of the macro"))
        << error;
}

// A handler's label that neither the program nor an ASM block writes is
// refused on the line of ON_INTERRUPT or ON_LOW_INTERRUPT.
TEST(Handler_endings_text, AHandlerLabelNoLineWritesIsRefusedOnItsStatementsLine) {
    for (const char* statement : {"ON_INTERRUPT NOWHERE", "ON_LOW_INTERRUPT NOWHERE"}) {
        const std::string error = Only_error({"DEVICE 18F452", "DIM B AS BYTE", statement, "B = 1", "STOP"});
        EXPECT_NE(error.find("Line [3]"), std::string::npos) << statement << ": " << error;
        EXPECT_TRUE(Has_error_text(error, "Label 'NOWHERE' not found")) << statement << ": " << error;
    }
}

}  // namespace
}  // namespace quarlo::test
