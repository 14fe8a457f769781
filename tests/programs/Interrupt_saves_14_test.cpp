// Hardware interrupt handlers on the 14-bit core that use the library,
// compiled by quarlo_cc, assembled by gpasm and run in gpsim: a handler keeps,
// for the interrupted program, the library's work bytes and the compiler's
// temporaries its lines use (all of them when it calls a routine), in save
// bytes of its own, so the main program's arithmetic comes out whole; a
// handler that uses neither costs what it cost before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// A Timer0 handler (every 512 cycles) runs one library-using statement
// while the main program multiplies N by a variable for N = 1 to 300 and
// checks each product against a running sum, and divides it back.
struct Handler_case {
    const char* what;
    const char* device;
    Lines handler;  // the handler's statements after the flag is cleared
};

Lines Handler_program(const Handler_case& c) {
    Lines p = {"DEVICE " + std::string(c.device), "XTAL = 20", "CONFIG HS_OSC, WDT_OFF, PWRTE_ON, LVP_OFF",
               "DIM PAD[40] AS BYTE", "DIM ARR[100] AS BYTE", "DIM TICKS AS WORD", "DIM K AS BYTE",
               "DIM HQ AS WORD", "DIM HW AS WORD", "DIM HB AS BYTE", "DIM NN AS WORD", "DIM MM AS WORD",
               "DIM PP AS WORD", "DIM SS AS WORD", "DIM BAD AS WORD", "DIM QBAD AS WORD", "DIM XBAD AS WORD",
               "DIM XV AS BYTE", "DIM XR AS BYTE", "DIM HC AS BYTE", "ON_INTERRUPT ISR",
               "GOTO START", "ISR:", "  INTCON.2 = 0", "  TICKS = TICKS + 1"};
    for (const std::string& line : c.handler) p.push_back("  " + line);
    const Lines main = {"  CONTEXT RESTORE", "START:", "MM = 213", "SS = 0", "OPTION_REG = %10000000",
                        "INTCON = %10100000", "FOR NN = 1 TO 300", "  PP = NN * MM", "  SS = SS + MM",
                        "  IF PP <> SS THEN BAD = BAD + 1", "  IF PP / MM <> NN THEN QBAD = QBAD + 1", "  XV = NN & 63",
                        "  XR = 5 + XV * 2", "  IF XR <> 5 + XV + XV THEN XBAD = XBAD + 1", "NEXT",
                        "INTCON.7 = 0", "DONE_HERE:", "STOP"};
    p.insert(p.end(), main.begin(), main.end());
    return p;
}

TEST(Interrupt_saves_14, HandlersUsingTheLibraryLeaveTheMainProgramsArithmeticWhole) {
    if (!Require_chip_tools()) return;
    const Handler_case cases[] = {
        {.what = "a store into a bank-crossing array",
         .device = "16F877A",
         .handler = {"K = (TICKS & 63) + 30", "ARR[K] = TICKS"}},
        {.what = "a division", .device = "16F877A", .handler = {"HQ = TICKS / 3"}},
        {.what = "a WORD comparison",
         .device = "16F877A",
         .handler = {"HW = TICKS * 5", "IF HW >= 1000 THEN HB = HB + 1"}},
        {.what = "a store into a bank-crossing array",
         .device = "16F628A",
         .handler = {"K = (TICKS & 63) + 30", "ARR[K] = TICKS"}},
    };
    for (const Handler_case& c : cases) {
        const std::string what = std::string(c.device) + ", " + c.what;
        std::string output;
        const Simulation sim = Simulate_basic(Program_text(Handler_program(c)),
                                              Simulation_options::For(c.device, "DONE_HERE", 3000000), &output);
        ASSERT_TRUE(sim.assembled) << what << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_TRUE(sim.reached_label) << what << ": the main program did not finish";
        EXPECT_GT(sim.value("TICKS", 2), 100) << what << ": the handler ran too seldom to show anything";
        EXPECT_EQ(sim.value("NN", 2), 301) << what;
        EXPECT_EQ(sim.value("BAD", 2), 0) << what << ": products spoilt by the handler";
        EXPECT_EQ(sim.value("QBAD", 2), 0) << what << ": quotients spoilt by the handler";
        EXPECT_EQ(sim.value("XBAD", 2), 0) << what << ": sums spoilt by the handler";
    }
}

// A handler that divides ended by RETFIE, on the 16F877A and on the 12F675
// (64 bytes of RAM: the saves that RETFIE now gives back must fit beside the
// program): RETFIE inside the handler gives back what the handler kept and
// what the vector saved, as CONTEXT RESTORE does, so the main program's
// products and quotients come out whole.
TEST(Interrupt_saves_14, AHandlerEndedByRetfieGivesBackWhatItKept) {
    if (!Require_chip_tools()) return;
    struct Device_case {
        const char* device;
        const char* config;
        const char* xtal;
    };
    for (const Device_case& c : {Device_case{"16F877A", "CONFIG HS_OSC, WDT_OFF, PWRTE_ON, LVP_OFF", "XTAL = 20"},
                                 Device_case{"12F675", "CONFIG INTRC_OSC_NOCLKOUT, WDT_OFF, MCLRE_OFF", "XTAL = 4"}}) {
        const Lines p = {"DEVICE " + std::string(c.device), c.xtal, c.config, "DIM TICKS AS WORD", "DIM HQ AS WORD",
                         "DIM NN AS WORD", "DIM MM AS WORD", "DIM PP AS WORD", "DIM SS AS WORD", "DIM BAD AS WORD",
                         "DIM QBAD AS WORD", "ON_INTERRUPT ISR", "GOTO START", "ISR:", "  INTCON.2 = 0",
                         "  TICKS = TICKS + 1", "  HQ = TICKS / 3", "  RETFIE", "START:", "MM = 213", "SS = 0",
                         "OPTION_REG = %10000000", "INTCON = %10100000", "FOR NN = 1 TO 300", "  PP = NN * MM",
                         "  SS = SS + MM", "  IF PP <> SS THEN BAD = BAD + 1",
                         "  IF PP / MM <> NN THEN QBAD = QBAD + 1", "NEXT", "INTCON.7 = 0", "DONE_HERE:", "STOP"};
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(c.device, "DONE_HERE", 3000000), &output);
        ASSERT_TRUE(sim.assembled) << c.device << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_EQ(output.find("Warning"), std::string::npos) << c.device << "\n" << output;
        EXPECT_TRUE(sim.reached_label) << c.device << ": the main program did not finish";
        EXPECT_GT(sim.value("TICKS", 2), 100) << c.device << ": the handler ran too seldom to show anything";
        EXPECT_EQ(sim.value("NN", 2), 301) << c.device;
        EXPECT_EQ(sim.value("BAD", 2), 0) << c.device << ": products spoilt by the handler";
        EXPECT_EQ(sim.value("QBAD", 2), 0) << c.device << ": quotients spoilt by the handler";
    }
}

// A part without RAM common to its banks (16F873A: 0x20-0x7F and 0xA0-0xFF,
// banks 2 and 3 mirroring 0 and 1) saves W at 0x7F or 0xFF, whichever bank
// the interrupted code selected: the handler fires while the main program
// spins in bank 1 with its own variables there, AT every byte of bank 1's top
// up to the kept 0xFF. Each pass loads W and checks it two instructions on,
// and checks the Z flag an xorlw set; the handler counts the times it found
// bank 1 selected (STATUS as the vector saved it) and divides through the
// library. W, STATUS and the variables of both banks come back whole.
TEST(Interrupt_saves_14, APartWithoutCommonRamSavesWInTheBankTheMainProgramSelected) {
    if (!Require_chip_tools()) return;
    const Lines p = {
        "DEVICE 16F873A", "XTAL = 20", "CONFIG HS_OSC, WDT_OFF, PWRTE_ON, LVP_OFF", "DIM TICKS AS WORD",
        "DIM HQ AS WORD", "DIM I AS BYTE", "DIM GBAD AS BYTE", "DIM IN_BANK1 AS WORD", "DIM G0[16] AS BYTE",
        "DIM G1[8] AS BYTE AT 0xF0", "DIM COUNTH AS BYTE AT 0xF8", "DIM COUNTL AS BYTE AT 0xF9",
        "DIM H1 AS BYTE AT 0xFA", "DIM WBAD AS BYTE AT 0xFB", "DIM OUTER AS BYTE AT 0xFC", "DIM SPIN AS BYTE AT 0xFD",
        "DIM TOP1 AS BYTE AT 0xFE", "ON_INTERRUPT ISR", "GOTO START", "ISR:", "  INTCON.2 = 0", "  TICKS = TICKS + 1",
        "  IF SSAVE.5 = 1 THEN IN_BANK1 = IN_BANK1 + 1", "  H1 = H1 + 1", "  HQ = TICKS / 3", "  CONTEXT RESTORE",
        "START:", "FOR I = 0 TO 15", "  G0[I] = I * 7 + 3", "NEXT", "FOR I = 0 TO 7", "  G1[I] = I * 5 + 1", "NEXT",
        "TOP1 = $5C", "OPTION_REG = %10000000", "INTCON = %10100000",
        // 20 x 256 passes in bank 1.
        "ASM", "\tbsf STATUS,5", "\tmovlw 20", "\tmovwf OUTER", "outer@", "\tclrf SPIN", "spin@", "\tmovlw 0xA5",
        "\tnop", "\txorlw 0xA5", "\tbtfss STATUS,2", "\tincf WBAD,F", "\tmovlw 0x3C", "\txorlw 0x3C",
        "\tbtfss STATUS,2", "\tincf WBAD,F", "\tincf COUNTL,F", "\tbtfsc STATUS,2", "\tincf COUNTH,F",
        "\tdecfsz SPIN,F", "\tgoto spin@", "\tdecfsz OUTER,F", "\tgoto outer@", "\tbcf STATUS,5", "ENDASM",
        "INTCON.7 = 0", "GBAD = 0", "FOR I = 0 TO 15", "  IF G0[I] <> I * 7 + 3 THEN GBAD = GBAD + 1", "NEXT",
        "FOR I = 0 TO 7", "  IF G1[I] <> I * 5 + 1 THEN GBAD = GBAD + 1", "NEXT", "DONE_HERE:", "STOP"};
    std::string output;
    const Simulation sim =
        Simulate_basic(Program_text(p), Simulation_options::For("16F873A", "DONE_HERE", 3000000), &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.assembler_errors << sim.log;
    const int64_t ticks = sim.value("TICKS", 2);
    EXPECT_GT(ticks, 100) << "the handler ran too seldom to show anything";
    EXPECT_GT(sim.value("IN_BANK1", 2), ticks * 9 / 10) << "the handler was seldom entered from bank 1";
    EXPECT_EQ(sim.byte("WBAD"), 0) << "W or Z spoilt by the handler";
    EXPECT_EQ(sim.byte("COUNTH") * 256 + sim.byte("COUNTL"), 20 * 256) << "the bank-1 loop lost its way";
    EXPECT_EQ(sim.byte("H1"), ticks & 255) << "the handler's bank-1 count";
    EXPECT_EQ(sim.value("HQ", 2), ticks / 3);
    EXPECT_EQ(sim.byte("TOP1"), 0x5C) << "the byte below the kept 0xFF";
    EXPECT_EQ(sim.byte("GBAD"), 0) << "guard bytes of bank 0 or bank 1 spoilt";
    EXPECT_EQ(sim.address("WSAVE#1").value_or(-1), 0xFF);
}

// What one interrupt costs (vector, handler and return) in cycles: the run
// with Timer0's flag set by the program less the same run without it
// (Timer0 counts its pin, so nothing else interrupts). `before` is what the
// handler cost when the vector's registers were all a handler kept. A
// handler that uses no library routine, work byte or temporary costs what
// it cost before; one whose own lines work through the temporary PP7 (see
// the test below for why) keeps its two bytes: four cycles each.
struct Cost_case {
    const char* what;
    Lines handler;
    uint64_t before;
    uint64_t after;
};

uint64_t Cycles_to_done(const Lines& handler, bool interrupt, std::string* report) {
    Lines p = {"DEVICE 16F877A", "XTAL = 20", "DIM TICKS AS WORD", "DIM HB AS BYTE", "DIM HC AS BYTE",
               "ON_INTERRUPT ISR", "GOTO START", "ISR:", "  INTCON.2 = 0"};
    for (const std::string& line : handler) p.push_back("  " + line);
    const Lines main = {"  CONTEXT RESTORE", "START:", "HC = 7", interrupt ? "INTCON = %10100100" : "INTCON = %10100000",
                        "NOP", "INTCON.7 = 0", "DONE_HERE:", "STOP"};
    p.insert(p.end(), main.begin(), main.end());
    const Simulation sim = Run_to_done_here("16F877A", p, report);
    EXPECT_TRUE(sim.ok() && sim.reached_label) << *report;
    EXPECT_EQ(sim.byte("TICKS") != 0, interrupt) << "the handler ran as often as asked\n" << *report;
    return sim.cycles;
}

TEST(Interrupt_saves_14, AHandlerWithoutLibraryRoutinesCostsWhatItCostBefore) {
    if (!Require_chip_tools()) return;
    const Cost_case cases[] = {
        {.what = "a WORD count", .handler = {"TICKS = TICKS + 1"}, .before = 27, .after = 27},
        {.what = "WORD and byte statements without a routine",
         .handler = {"TICKS = TICKS + 1", "TICKS = TICKS + 3", "IF TICKS > 1000 THEN TICKS = 0", "HB = HC << 1",
                     "IF HB = HC THEN HB = 0", "PORTB = HB", "TOGGLE PORTB.1"},
         .before = 55,
         .after = 55},
        {.what = "byte arithmetic through PP7",
         .handler = {"TICKS = TICKS + 1", "HB = HB + HC * 2", "IF HB > 100 THEN HB = 0", "PORTB = HB"},
         .before = 43,
         .after = 51},
    };
    for (const Cost_case& c : cases) {
        std::string report;
        const uint64_t with = Cycles_to_done(c.handler, true, &report);
        const uint64_t without = Cycles_to_done(c.handler, false, &report);
        EXPECT_EQ(with - without, c.after) << c.what << " (before: " << c.before << ")\n" << report;
    }
}

// A handler that calls no routine but works through the compiler's
// temporary PP7, while the main program does the same in a tight loop:
// the handler keeps PP7 for it.
TEST(Interrupt_saves_14, AHandlersOwnTemporariesAreKeptForTheMainProgram) {
    if (!Require_chip_tools()) return;
    const Lines p = {"DEVICE 16F877A", "XTAL = 20", "CONFIG HS_OSC, WDT_OFF, PWRTE_ON, LVP_OFF", "DIM TICKS AS WORD",
                     "DIM HB AS BYTE", "DIM HC AS BYTE", "DIM XV AS BYTE", "DIM XR AS BYTE", "DIM NN AS WORD",
                     "DIM XBAD AS WORD", "ON_INTERRUPT ISR", "GOTO START", "ISR:", "  INTCON.2 = 0",
                     "  TICKS = TICKS + 1", "  HB = HB + HC * 2", "  CONTEXT RESTORE", "START:", "HC = 77",
                     "OPTION_REG = %10001000", "INTCON = %10100000", "FOR NN = 1 TO 4000", "  XV = NN & 63",
                     "  XR = 5 + XV * 2", "  IF XR <> 5 + XV + XV THEN XBAD = XBAD + 1", "NEXT", "INTCON.7 = 0",
                     "DONE_HERE:", "STOP"};
    std::string output;
    const Simulation sim =
        Simulate_basic(Program_text(p), Simulation_options::For("16F877A", "DONE_HERE", 3000000), &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.assembler_errors << sim.log;
    EXPECT_GT(sim.value("TICKS", 2), 300);
    EXPECT_EQ(sim.value("XBAD", 2), 0) << "sums spoilt by the handler's use of PP7";
}

// ---- the text behind it --------------------------------------------------------------

// A 14-bit part has no PRODL, TBLPTR, TABLAT, FSR1 or POSTINC0: variables of
// those names are the program's own, and a handler that writes them while the
// main line runs keeps every value it wrote (CONTEXT RESTORE gives none of
// them back, nor does the assembler meet a save of FSR1L). The 18F452's own
// registers refuse the names, as before.
TEST(Interrupt_saves_14, VariablesNamedLikePic18RegistersKeepWhatTheHandlerWrote) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16F628A"}) {
        const Lines p = {"DEVICE " + std::string(device), "XTAL = 4", "DIM PROD AS WORD", "DIM PRODL AS BYTE",
                         "DIM TBLPTR AS WORD", "DIM TABLAT AS BYTE", "DIM FSR1 AS BYTE", "DIM POSTINC0 AS BYTE",
                         "DIM TICKS AS BYTE", "DIM SPIN AS WORD", "ON_INTERRUPT ISR", "GOTO START", "ISR:",
                         "  INTCON.2 = 0", "  TICKS = TICKS + 1", "  PROD = 392", "  PRODL = 77", "  TBLPTR = 1000",
                         "  TABLAT = 78", "  FSR1 = 5", "  POSTINC0 = 6", "  CONTEXT RESTORE", "START:",
                         "OPTION_REG = %10000000", "INTCON = %10100000", "WHILE TICKS < 3", "  SPIN = SPIN + 1", "WEND",
                         "INTCON.7 = 0", "DONE_HERE:", "STOP"};
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 100000), &output);
        ASSERT_TRUE(sim.assembled) << device << "\n" << output << sim.assembler_errors << sim.log;
        ASSERT_TRUE(sim.reached_label) << device << ": the main program did not finish";
        EXPECT_GT(sim.value("SPIN", 2), 0) << device << ": the main line ran between the interrupts";
        EXPECT_EQ(sim.value("PROD", 2), 392) << device;
        EXPECT_EQ(sim.byte("PRODL"), 77) << device;
        EXPECT_EQ(sim.value("TBLPTR", 2), 1000) << device;
        EXPECT_EQ(sim.byte("TABLAT"), 78) << device;
        EXPECT_EQ(sim.byte("FSR1"), 5) << device;
        EXPECT_EQ(sim.byte("POSTINC0"), 6) << device;
    }
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 18F452", "DIM PROD AS WORD", "DIM FSR1 AS BYTE"}));
    const Lines errors = program.Result_lines_starting("Error at");
    ASSERT_EQ(errors.size(), 2u) << program.Report();
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string name = i == 0 ? "PROD" : "FSR1";
        EXPECT_NE(errors[i].find("Line [" + std::to_string(i + 2) + "]"), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find("*** '" + name +
                                 "' is a name the 18F452 assembler header already defines. Choose another name! ***"),
                  std::string::npos)
            << errors[i];
    }
}

// The handler's saves stand right after its label, before its first
// statement; CONTEXT RESTORE gives the bytes back in the reverse order,
// before FSR, PCLATH, STATUS and W. A handler ended by its own RETFIE ends
// there: the main program's multiplication after it is not the handler's.
TEST(Interrupt_saves_14_text, SavesFollowTheLabelAndComeBackInReverseBeforeTheVectorsRegisters) {
    Chip_program chip;
    ASSERT_TRUE(chip.Compile({"DEVICE 16F877A", "DIM TICKS AS WORD", "DIM HQ AS WORD", "ON_INTERRUPT ISR",
                              "GOTO START", "ISR:", "INTCON.2 = 0", "HQ = TICKS / 3", "CONTEXT RESTORE", "START:",
                              "TICKS = TICKS * HQ", "STOP"}))
        << chip.Report();
    const std::string text = chip.Asm();
    const std::size_t isr = text.find("\nISR\r\n"), first = text.find("INTCON.2 = 0", isr),
                      restore = text.find("CONTEXT RESTORE\r\n", isr), start = text.find("\nSTART\r\n");
    ASSERT_TRUE(isr < first && first < restore && restore < start && start != std::string::npos) << text;
    // The saves: "Movfw X" and "Movwf HS@X" pairs.
    std::vector<std::string> saved;
    const std::string save = "\tMovwf HS@";
    for (std::size_t at = text.find(save, isr); at < first; at = text.find(save, at + 1))
        saved.push_back(text.substr(at + save.size(), text.find('\r', at) - at - save.size()));
    ASSERT_GE(saved.size(), 4u) << text.substr(isr, first - isr);
    std::string restores;
    for (auto reg = saved.rbegin(); reg != saved.rend(); ++reg)
        restores += "\tMovfw HS@" + *reg + "\r\n\tMovwf " + *reg + "\r\n";
    restores += "\tMovfw FSRSAVE\r\n\tMovwf FSR\r\n\tMovfw PSAVE\r\n\tMovwf PCLATH\r\n\tMovfw SSAVE\r\n"
                "\tMovwf STATUS\r\n\tSwapf WSAVE,F\r\n\tSwapf WSAVE,W\r\n\tRetfie\r\n";
    EXPECT_NE(text.substr(restore, start + 1 - restore).find(restores), std::string::npos)
        << text.substr(isr, start - isr);

    Chip_program own_return;
    ASSERT_TRUE(own_return.Compile({"DEVICE 16F877A", "DIM TICKS AS WORD", "DIM HQ AS WORD", "ON_INTERRUPT ISR",
                                    "GOTO START", "ISR:", "INTCON.2 = 0", "TICKS = TICKS + 1", "RETFIE", "START:",
                                    "TICKS = TICKS * HQ", "HQ = TICKS / 3", "STOP"}))
        << own_return.Report();
    EXPECT_EQ(own_return.Asm().find("HS@"), std::string::npos) << own_return.Asm();
}

// RETFIE inside the handler writes what CONTEXT RESTORE writes: the
// handler's saves back in reverse order, then FSR, PCLATH, STATUS and W. A
// handler that saves bytes and ends only in an ASM block's own retfie gives
// nothing back: the compiler warns, naming CONTEXT RESTORE; a handler that
// saves nothing gets no warning whatever ends it.
TEST(Interrupt_saves_14_text, RetfieInsideTheHandlerGivesBackAsContextRestoreDoes) {
    auto program = [](const Lines& end) {
        Lines p = {"DEVICE 16F877A", "DIM TICKS AS WORD", "DIM HQ AS WORD", "ON_INTERRUPT ISR", "GOTO START", "ISR:",
                   "INTCON.2 = 0", "HQ = TICKS / 3"};
        p.insert(p.end(), end.begin(), end.end());
        p.insert(p.end(), {"START:", "TICKS = TICKS * HQ", "STOP"});
        return p;
    };
    auto handler_text = [](const std::string& text) {
        const std::size_t isr = text.find("\nISR\r\n"), start = text.find("\nSTART\r\n");
        return isr < start && start != std::string::npos ? text.substr(isr, start - isr) : text;
    };
    Chip_program restore;
    ASSERT_TRUE(restore.Compile(program({"CONTEXT RESTORE"}))) << restore.Report();
    Chip_program retfie;
    ASSERT_TRUE(retfie.Compile(program({"RETFIE"}))) << retfie.Report();
    auto without_line_markers = [](std::string text) {
        for (std::size_t at = text.find("\nF1_"); at != std::string::npos; at = text.find("\nF1_", at))
            text.erase(at + 1, text.find('\n', at + 1) - at);
        return text;
    };
    const std::string by_restore = without_line_markers(handler_text(restore.Asm()));
    ASSERT_NE(by_restore.find("\tMovwf HS@"), std::string::npos) << by_restore;
    EXPECT_EQ(without_line_markers(handler_text(retfie.Asm())), by_restore);
    EXPECT_EQ(retfie.Report().find("Warning"), std::string::npos) << retfie.Report();

    const std::string warning = "Interrupt handler 'ISR' saves registers for the interrupted program that only RETFIE "
                                "or CONTEXT RESTORE give back: end the handler with one of them";
    Chip_program own;
    ASSERT_TRUE(own.Compile(program({"ASM", "movf FSRSAVE,W", "movwf FSR", "movf PSAVE,W", "movwf PCLATH",
                                     "movf SSAVE,W", "movwf STATUS", "swapf WSAVE,F", "swapf WSAVE,W", "retfie",
                                     "ENDASM"})))
        << own.Report();
    EXPECT_NE(own.Report().find(warning), std::string::npos) << own.Report();
    // The handler is named as its label is written.
    Lines written = program({"ASM", "retfie", "ENDASM"});
    std::replace(written.begin(), written.end(), std::string("ISR:"), std::string("Isr:"));
    Chip_program as_written;
    ASSERT_TRUE(as_written.Compile(written)) << as_written.Report();
    const std::string named = "Interrupt handler 'Isr' saves registers for the interrupted program that only RETFIE "
                              "or CONTEXT RESTORE give back: end the handler with one of them";
    EXPECT_NE(as_written.Report().find(named), std::string::npos) << as_written.Report();

    Chip_program nothing_kept;
    ASSERT_TRUE(nothing_kept.Compile({"DEVICE 16F877A", "DIM TICKS AS WORD", "ON_INTERRUPT ISR", "GOTO START", "ISR:",
                                      "INTCON.2 = 0", "TICKS = TICKS + 1", "ASM", "retfie", "ENDASM", "START:",
                                      "STOP"}))
        << nothing_kept.Report();
    EXPECT_EQ(nothing_kept.Report().find("Warning"), std::string::npos) << nothing_kept.Report();
}

// The save bytes are RAM like any other: on a part that holds the program
// without them, the saves of a handler that divides give the compiler's
// error for too little RAM.
TEST(Interrupt_saves_14_text, APartWhoseRamCannotHoldTheSavesGivesTheNotEnoughRamError) {
    auto program = [](bool divides) {
        return Lines{"DEVICE 12F675", "DIM TICKS AS WORD", "DIM HQ AS WORD", "DIM NN AS WORD", "DIM MM AS WORD",
                     "DIM PP AS WORD", "DIM PADS[30] AS BYTE", "ON_INTERRUPT ISR", "GOTO START", "ISR:",
                     "INTCON.2 = 0", "TICKS = TICKS + 1", divides ? "HQ = TICKS / 3" : "", "CONTEXT RESTORE",
                     "START:", "MM = 213", "FOR NN = 1 TO 300", "PP = NN * MM", "IF PP / MM <> NN THEN STOP", "NEXT",
                     "STOP"};
    };
    Chip_program fits;
    EXPECT_TRUE(fits.Compile(program(false))) << fits.Report();
    Chip_program too_big;
    EXPECT_FALSE(too_big.Compile(program(true)));
    const std::string report = too_big.Report();
    EXPECT_NE(report.find("Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger "
                          "device."),
              std::string::npos)
        << report;
}

}  // namespace
}  // namespace quarlo::test
