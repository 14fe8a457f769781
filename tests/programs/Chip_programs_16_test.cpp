// Whole programs for 16-bit core devices that lean on the library's table,
// memory, array, delay, interrupt and sleep routines, compiled by quarlo_cc,
// assembled by gpasm and run in gpsim on the 18F452 and the 18F26K22:
//   - one program per device runs many checks (arrays above address 255 and
//     across a bank, LOOKUP, LOOKUPL, LOOKDOWN, BRANCH, BRANCHL, DATA with
//     READ and RESTORE, LDATA with LREAD, CDATA with CREAD, EDATA, EREAD and
//     EWRITE, conditions, loops and nested GOSUBs); a failed check counts in
//     FAILS and leaves its number in BAD;
//   - PAUSE and PAUSEUS are timed with Timer 1 at 4, 20 and 40 MHz;
//   - high- and low-priority timer interrupts reach their handlers;
//   - NAP and SLEEP wake by the watchdog.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// ---- one program, many checks -------------------------------------------------------

struct Checks {
    Lines lines;
    int count = 0;

    // The check: the condition must hold.
    void Expect(const std::string& condition) {
        ++count;
        lines.push_back("IF " + condition + " THEN");
        lines.push_back("ELSE");
        lines.push_back("  FAILS = FAILS + 1 : BAD = " + std::to_string(count));
        lines.push_back("ENDIF");
    }
    void Add(const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); }
};

// The variables: fillers put AR across the end of bank 0 (address 255) and
// WA wholly above it.
Lines Declarations(const std::string& device) {
    return {"DEVICE " + device,   "XTAL = 20",           "DIM FAILS AS BYTE",  "DIM BAD AS BYTE",
            "DIM B AS BYTE",      "DIM B2 AS BYTE",      "DIM I AS BYTE",      "DIM W AS WORD",
            "DIM W2 AS WORD",     "DIM D AS DWORD",      "DIM SUM AS WORD",    "DIM DEPTH AS BYTE",
            "DIM FILL0[100] AS BYTE", "DIM AR[200] AS BYTE", "DIM WA[100] AS WORD", "DIM FL AS BIT"};
}

Checks Program_checks() {
    Checks c;
    // Arrays: every element written, then read back.
    c.Add({"FOR I = 0 TO 199", "  AR[I] = I ^ $5A", "NEXT", "FOR I = 0 TO 99", "  WA[I] = I * 300", "NEXT",
           "B2 = 0", "SUM = 0", "FOR I = 0 TO 199", "  IF AR[I] <> I ^ $5A THEN B2 = B2 + 1", "  SUM = SUM + AR[I]",
           "NEXT"});
    c.Expect("B2 = 0");
    int sum = 0;
    for (int i = 0; i < 200; ++i) sum += i ^ 0x5A;
    c.Expect("SUM = " + std::to_string(sum & 0xFFFF));
    c.Add({"B2 = 0", "FOR I = 0 TO 99", "  W = I * 300", "  IF WA[I] <> W THEN B2 = B2 + 1", "NEXT"});
    c.Expect("B2 = 0");
    c.Add({"I = 150", "AR[I] = 77", "B = AR[150]"});
    c.Expect("B = 77");
    c.Add({"I = 99", "WA[I] = 54321", "W = WA[99]"});
    c.Expect("W = 54321");
    // Tables.
    c.Add({"B = 3", "B2 = LOOKUP B, [10, 20, 30, 40, 50]"});
    c.Expect("B2 = 40");
    c.Add({"W2 = 4321", "B = 2", "W = LOOKUPL B, [1000, 2000, W2, 65535]"});
    c.Expect("W = 4321");
    c.Add({"B = 3", "W = LOOKUPL B, [1000, 2000, W2, 65535]"});
    c.Expect("W = 65535");
    c.Add({"B = 30", "B2 = LOOKDOWN B, [10, 20, 30, 40]"});
    c.Expect("B2 = 2");
    c.Add({"W = 2000", "B2 = LOOKDOWNL W, [1000, 2000, 3000]"});
    c.Expect("B2 = 1");
    c.Add({"B = 2", "B2 = 0", "BRANCH B, [BR0, BR1, BR2]", "GOTO BR_END", "BR0: B2 = 10 : GOTO BR_END",
           "BR1: B2 = 11 : GOTO BR_END", "BR2: B2 = 12", "BR_END:"});
    c.Expect("B2 = 12");
    c.Add({"B = 1", "B2 = 0", "BRANCHL B, [BL0, BL1, BL2]", "GOTO BL_END", "BL0: B2 = 20 : GOTO BL_END",
           "BL1: B2 = 21 : GOTO BL_END", "BL2: B2 = 22", "BL_END:"});
    c.Expect("B2 = 21");
    // DATA, READ and RESTORE; LDATA and LREAD; CDATA and CREAD.
    c.Add({"RESTORE", "READ B", "READ W", "READ B2"});
    c.Expect("B = 10");
    c.Expect("W = 300");
    c.Expect("B2 = 65");
    c.Add({"RESTORE 1", "READ B"});
    c.Expect("B = 44");
    c.Add({"B = LREAD LTAB", "W = LREAD LTAB + 1"});
    c.Expect("B = 5");
    c.Expect("W = 1798");
    c.Add({"B = CREAD CTAB", "W = CREAD CTAB + 2", "D = CREAD CTAB"});
    c.Expect("B = 1");
    c.Expect("W = 1027");
    c.Expect("D = 67305985");
    // EDATA, EREAD and EWRITE.
    c.Add({"B = EREAD 0", "W = EREAD 1"});
    c.Expect("B = 7");
    c.Expect("W = 2312");
    c.Add({"W = 51234", "EWRITE 20, [W, 99]", "W2 = EREAD 20", "B = EREAD 22"});
    c.Expect("W2 = 51234");
    c.Expect("B = 99");
    // Conditions, loops and nested GOSUBs.
    c.Add({"W = 0", "B = 0", "REPEAT", "  W = W + 3", "  B = B + 1", "UNTIL W >= 300"});
    c.Expect("B = 100");
    c.Add({"D = 0", "I = 0", "WHILE I < 50", "  D = D + 100000", "  INC I", "WEND"});
    c.Expect("D = 5000000");
    c.Add({"DEPTH = 0", "GOSUB LEVEL1"});
    c.Expect("DEPTH = 111");
    c.Add({"FL = 1", "IF FL = 1 AND W >= 300 OR B = 0 THEN B = 1 ELSE B = 2"});
    c.Expect("B = 1");
    return c;
}

Lines Checks_program(const std::string& device) {
    Lines p = Declarations(device);
    p.push_back("EDATA 7, 8, 9, 250");
    p.push_back("DATA 10, 300, \"AB\"");
    const Checks c = Program_checks();
    p.insert(p.end(), c.lines.begin(), c.lines.end());
    // The flash write stays unrun: gpsim does not carry it out on these parts.
    p.insert(p.end(), {"IF B = 200 THEN CWRITE 20000, [B, W]", "DONE_HERE:", "STOP", "LEVEL1:", "DEPTH = DEPTH + 1",
                       "GOSUB LEVEL2", "RETURN", "LEVEL2:", "DEPTH = DEPTH + 10", "GOSUB LEVEL3", "RETURN",
                       "LEVEL3:", "DEPTH = DEPTH + 100", "RETURN", "LTAB:", "LDATA 5, 6, 7", "CTAB:",
                       "CDATA 1, 2, 3, 4"});
    return p;
}

TEST(Chip_programs_16, TablesArraysDataEepromAndFlowOnTheChip) {
    if (!Require_chip_tools()) return;
    const int checks = Program_checks().count;
    for (const char* device : {"18F452", "18F26K22"}) {
        const std::string source = Program_text(Checks_program(device));
        std::string output;
        const Simulation sim = Simulate_basic(source, Simulation_options::For(device, "DONE_HERE", 3000000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_EQ(sim.byte("FAILS"), 0) << device << ": the last failing check is number " << sim.byte("BAD")
                                        << " of " << checks << "\n" << source;
        const auto ar = sim.address("AR");
        const auto wa = sim.address("WA");
        ASSERT_TRUE(ar && wa) << device;
        EXPECT_LT(*ar, 256) << device << ": AR starts in bank 0";
        EXPECT_GT(*ar + 200, 256) << device << ": AR crosses into bank 1";
        EXPECT_GE(*wa, 256) << device << ": WA lies above address 255";
    }
}

// ---- delays -------------------------------------------------------------------------

struct Timed_statement {
    std::string what;
    Lines lines;      // between the timer's start and stop
    int64_t cycles;   // expected
};

// PAUSEUS n: floor(n x XTAL / 4) cycles; a WORD amount and a constant above
// 255 load the high byte into PP0H first, one cycle more. PAUSE n: n x 250
// x XTAL cycles; through PP1H one cycle more.
std::vector<Timed_statement> Timed_statements(int64_t xtal) {
    std::vector<Timed_statement> list;
    const auto us = [&](int64_t n) { return n * xtal / 4; };
    for (int n : {1, 2, 3, 5, 9, 10, 24, 43, 44, 100, 255, 256, 1000, 6000, 50000}) {
        if (us(n) > 64000) continue;
        list.push_back({"PAUSEUS " + std::to_string(n), {"PAUSEUS " + std::to_string(n)}, us(n) + (n > 255)});
    }
    for (int n : {60, 200}) list.push_back({"PAUSEUS B, B = " + std::to_string(n), {"PAUSEUS B"}, us(n)});
    for (int n : {1, 2, 6}) {
        if (250 * xtal * n > 64000) continue;
        list.push_back({"PAUSE " + std::to_string(n), {"PAUSE " + std::to_string(n)}, 250 * xtal * n});
    }
    if (250 * xtal * 3 <= 64000) list.push_back({"PAUSE W, W = 3", {"PAUSE W"}, 250 * xtal * 3 + 1});
    if (us(700) <= 64000) list.push_back({"PAUSEUS W2, W2 = 700", {"PAUSEUS W2"}, us(700) + 1});
    return list;
}

Lines Timing_program(const std::string& device, int64_t xtal, const std::vector<Timed_statement>& list) {
    Lines p = {"DEVICE " + device, "XTAL = " + std::to_string(xtal), "DIM B AS BYTE", "DIM W AS WORD",
               "DIM W2 AS WORD",   "DIM CL[" + std::to_string(list.size() + 1) + "] AS BYTE",
               "DIM CH[" + std::to_string(list.size() + 1) + "] AS BYTE", "T1CON = 0", "W = 3", "W2 = 700"};
    const auto timed = [&](std::size_t slot, const Lines& lines, const std::string& before) {
        if (!before.empty()) p.push_back(before);
        p.insert(p.end(), {"TMR1H = 0 : TMR1L = 0", "T1CON.0 = 1"});
        for (const auto& line : lines)
            if (!line.empty()) p.push_back(line);
        p.insert(p.end(), {"T1CON.0 = 0", "CL[" + std::to_string(slot) + "] = TMR1L",
                           "CH[" + std::to_string(slot) + "] = TMR1H"});
    };
    timed(0, {}, "");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string before;
        if (list[i].what.starts_with("PAUSEUS B, B = ")) before = "B = " + list[i].what.substr(15);
        timed(i + 1, list[i].lines, before);
    }
    p.insert(p.end(), {"DONE_HERE:", "STOP"});
    return p;
}

TEST(Chip_programs_16, PauseAndPauseusTakeTheirCyclesAt4_20And40MHz) {
    if (!Require_chip_tools()) return;
    for (int64_t xtal : {4, 20, 40}) {
        const std::string label = "18F452 at " + std::to_string(xtal) + " MHz: ";
        const auto list = Timed_statements(xtal);
        const std::string source = Program_text(Timing_program("18F452", xtal, list));
        std::string output;
        const Simulation sim = Simulate_basic(source, Simulation_options::For("18F452", "DONE_HERE", 3000000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << label << output << sim.assembler_errors << sim.log;
        const auto count = [&](std::size_t slot) {
            return sim.byte("CL", static_cast<int>(slot)) + 256 * sim.byte("CH", static_cast<int>(slot));
        };
        const int64_t own = count(0);
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(count(i + 1) - own, list[i].cycles) << label << list[i].what;
    }
}

// ---- interrupts ---------------------------------------------------------------------

// Timer 0 interrupts at high priority, Timer 1 at low priority; the main
// loop counts while both handlers count their interrupts, and its own
// arithmetic and comparisons must survive them.
TEST(Chip_programs_16, HighAndLowPriorityTimerInterruptsReachTheirHandlers) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"18F452", "18F26K22"}) {
        const Lines p = {"DEVICE " + std::string(device), "XTAL = 20", "DIM HI_COUNT AS BYTE", "DIM LO_COUNT AS BYTE",
                         "DIM LOOPS AS WORD", "DIM CHECK AS WORD", "DIM BAD AS BYTE",
                         "ON_INTERRUPT HIGH_ISR", "ON_LOW_INTERRUPT LOW_ISR", "GOTO START", "HIGH_ISR:",
                         "  INTCON.2 = 0", "  HI_COUNT = HI_COUNT + 1", "  RETFIE", "LOW_ISR:", "  PIR1.0 = 0",
                         "  LO_COUNT = LO_COUNT + 1", "  RETFIE", "START:", "RCON.7 = 1", "INTCON2.2 = 1",
                         "IPR1.0 = 0", "T0CON = %11000001", "T1CON = %00000001", "PIE1.0 = 1", "INTCON.5 = 1",
                         "INTCON.6 = 1", "INTCON.7 = 1", "WHILE LO_COUNT < 3 OR HI_COUNT < 20",
                         "  LOOPS = LOOPS + 1", "  CHECK = LOOPS * 3", "  IF CHECK / 3 <> LOOPS THEN BAD = BAD + 1",
                         "WEND", "INTCON.7 = 0", "DONE_HERE:", "STOP"};
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 3000000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_GE(sim.byte("HI_COUNT"), 20) << device;
        EXPECT_GE(sim.byte("LO_COUNT"), 3) << device;
        EXPECT_EQ(sim.byte("BAD"), 0) << device << ": the main loop's values were disturbed by the handlers";
    }
}

// A main loop copies an array by index while a Timer0 handler stores into
// an array by index: the handler keeps FSR0 for the interrupted program, so
// no copy goes wrong (the 14-bit core for comparison). On the 16-bit core
// both also divide: the handler keeps the library's work bytes too.
TEST(Chip_programs_16, HandlerStoringIntoAnArrayLeavesTheMainProgramsIndexedCopyWhole) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"18F452", "16F877A"}) {
        const bool core16 = std::string(device) == "18F452";
        // The 14-bit part's watchdog has no postscaler while Timer0 takes it.
        const Lines p = {"DEVICE " + std::string(device), "XTAL = 20",
                         core16 ? "" : "CONFIG HS_OSC, WDT_OFF, PWRTE_ON, LVP_OFF", "DIM SRC[32] AS BYTE", "DIM DST[32] AS BYTE",
                         "DIM LOG[16] AS WORD", "DIM TICKS AS WORD", "DIM K AS BYTE", "DIM I AS BYTE",
                         "DIM N AS WORD", "DIM BAD AS WORD", "DIM QBAD AS WORD", "DIM W2 AS WORD", "DIM HQ AS WORD",
                         "ON_INTERRUPT ISR", "GOTO START", "ISR:", "  INTCON.2 = 0", "  TICKS = TICKS + 1",
                         "  K = TICKS & 15", "  LOG[K] = TICKS", core16 ? "  HQ = TICKS / 3" : "", core16 ? "  RETFIE" : "  CONTEXT RESTORE",
                         "START:", "FOR I = 0 TO 31 : SRC[I] = I * 7 + 3 : NEXT",
                         core16 ? "T0CON = %11000010" : "OPTION_REG = %10000010", "INTCON = %10100000",
                         "FOR N = 1 TO 300", "  FOR I = 0 TO 31 : DST[I] = SRC[I] : NEXT", "  FOR I = 0 TO 31",
                         "    IF DST[I] <> SRC[I] THEN BAD = BAD + 1", "  NEXT", core16 ? "  W2 = N * 7" : "",
                         core16 ? "  IF W2 / 7 <> N THEN QBAD = QBAD + 1" : "", "NEXT", "INTCON.7 = 0", "DONE_HERE:", "STOP"};
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 20000000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_GT(sim.value("TICKS", 2), 300) << device << ": the handler ran too seldom to show anything";
        EXPECT_EQ(sim.value("BAD", 2), 0) << device << ": copies spoilt by the handler's indexed store";
        EXPECT_EQ(sim.value("QBAD", 2), 0) << device << ": quotients spoilt by the handler's division";
    }
}

// Every way a 16-bit handler may end returns to the interrupted program:
// CONTEXT RESTORE (as RETFIE there, without a warning), RETFIE FAST and
// RETFIE 1, on both priorities.
TEST(Chip_programs_16, HandlersEndedByContextRestoreOrRetfieFastReturn) {
    if (!Require_chip_tools()) return;
    struct Ends {
        const char* high;
        const char* low;
    };
    for (const Ends ends : {Ends{"CONTEXT RESTORE", "CONTEXT RESTORE"}, Ends{"RETFIE FAST", "RETFIE"},
                            Ends{"RETFIE 1", "CONTEXT RESTORE"}}) {
        const Lines p = {"DEVICE 18F452", "XTAL = 20", "DIM HI_COUNT AS BYTE", "DIM LO_COUNT AS BYTE",
                         "DIM LOOPS AS WORD", "DIM CHECK AS WORD", "DIM BAD AS BYTE",
                         "ON_INTERRUPT HIGH_ISR", "ON_LOW_INTERRUPT LOW_ISR", "GOTO START", "HIGH_ISR:",
                         "  INTCON.2 = 0", "  HI_COUNT = HI_COUNT + 1", std::string("  ") + ends.high, "LOW_ISR:",
                         "  PIR1.0 = 0", "  LO_COUNT = LO_COUNT + 1", std::string("  ") + ends.low, "START:",
                         "RCON.7 = 1", "INTCON2.2 = 1", "IPR1.0 = 0", "T0CON = %11000001", "T1CON = %00000001",
                         "PIE1.0 = 1", "INTCON.5 = 1", "INTCON.6 = 1", "INTCON.7 = 1",
                         "WHILE LO_COUNT < 3 OR HI_COUNT < 20", "  LOOPS = LOOPS + 1", "  CHECK = LOOPS * 3",
                         "  IF CHECK / 3 <> LOOPS THEN BAD = BAD + 1", "WEND", "INTCON.7 = 0", "DONE_HERE:", "STOP"};
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For("18F452", "DONE_HERE", 3000000), &output);
        const std::string what = std::string(ends.high) + " / " + ends.low;
        ASSERT_TRUE(sim.ok() && sim.reached_label) << what << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_EQ(output.find("CONTEXT saving not required"), std::string::npos) << what << "\n" << output;
        EXPECT_GE(sim.byte("HI_COUNT"), 20) << what;
        EXPECT_GE(sim.byte("LO_COUNT"), 3) << what;
        EXPECT_EQ(sim.byte("BAD"), 0) << what;
    }
}

// Both handlers count in banked RAM (HN, LN past the access bank) and in the
// access bank (HA, LA) while the main loop works in bank 1 (MB, K1 above
// address 255): the handlers' code selects bank 0 on entry, so every tick
// counts in HN and LN as in HA and LA, and the main loop's bank comes back.
TEST(Chip_programs_16, HandlersCountInBankedRamWhileTheMainLoopWorksInBank1) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"18F452", "18F26K22"}) {
        const Lines p = {"DEVICE " + std::string(device), "XTAL = 20", "DIM HA AS BYTE", "DIM LA AS BYTE",
                         "DIM BAD AS BYTE", "DIM PAD[140] AS BYTE", "DIM HN AS BYTE", "DIM LN AS BYTE",
                         "DIM PAD2[160] AS BYTE", "DIM MB AS WORD", "DIM MS AS WORD", "DIM K1 AS BYTE",
                         "ON_INTERRUPT HIGH_ISR", "ON_LOW_INTERRUPT LOW_ISR", "GOTO START", "HIGH_ISR:",
                         "  INTCON.2 = 0", "  HA = HA + 1", "  HN = HN + 1", "  RETFIE", "LOW_ISR:", "  PIR1.1 = 0",
                         "  LA = LA + 1", "  LN = LN + 1", "  RETFIE", "START:", "RCON.7 = 1", "INTCON2.2 = 1",
                         "IPR1.1 = 0", "PR2 = 250", "T2CON = %00001100", "T0CON = %11000000", "PIE1.1 = 1",
                         "INTCON.5 = 1", "INTCON.6 = 1", "INTCON.7 = 1", "WHILE HA < 50 OR LA < 50",
                         "  MS = 0", "  FOR K1 = 1 TO 20", "    MB = MB + K1", "    MS = MS + K1", "  NEXT",
                         "  IF MS <> 210 THEN BAD = BAD + 1", "WEND", "INTCON.7 = 0", "DONE_HERE:", "STOP"};
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 3000000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        ASSERT_TRUE(sim.address("HN") && sim.address("MB") && sim.address("K1")) << sim.log;
        EXPECT_GT(*sim.address("HN"), 0x7F) << device << ": HN must lie outside the access bank";
        EXPECT_GE(*sim.address("MB"), 0x100) << device;
        EXPECT_GE(*sim.address("K1"), 0x100) << device;
        EXPECT_GE(sim.byte("HA"), 50) << device;
        EXPECT_GE(sim.byte("LA"), 50) << device;
        EXPECT_EQ(sim.byte("HN"), sim.byte("HA")) << device << ": high-priority ticks counted in another bank";
        EXPECT_EQ(sim.byte("LN"), sim.byte("LA")) << device << ": low-priority ticks counted in another bank";
        EXPECT_EQ(sim.byte("BAD"), 0) << device << ": the main loop's sums were disturbed by the handlers";
    }
}

// On the 18F4550 the access bank holds 96 bytes: a handler that divides,
// multiplies and works in FLOAT keeps some 40 work bytes, which beside the
// library's own did not fit there. The save bytes are copied with Movff and
// lie wherever RAM is free, so the program compiles, and its main loop's
// arithmetic survives the handler.
TEST(Chip_programs_16, AHandlerKeepingManyBytesCompilesAndRunsOnThe18F4550) {
    if (!Require_chip_tools()) return;
    const Lines p = {"DEVICE 18F4550", "XTAL = 20", "DIM TICKS AS WORD", "DIM HQ AS WORD", "DIM NN AS WORD",
                     "DIM MM AS WORD", "DIM PP AS WORD", "DIM QBAD AS WORD", "DIM FBAD AS WORD", "DIM NN2 AS WORD",
                     "DIM HD AS DWORD", "DIM HF AS FLOAT", "DIM DD AS DWORD", "DIM FF AS FLOAT",
                     "ON_INTERRUPT ISR", "GOTO START", "ISR:", "  INTCON.2 = 0", "  TICKS = TICKS + 1",
                     "  HQ = TICKS / 3", "  HF = HF * 1.5", "  HF = HF - 0.5", "  HD = HD * TICKS", "  RETFIE",
                     "START:", "MM = 213", "T0CON = %11000010", "INTCON = %10100000", "FOR NN = 1 TO 300",
                     "  PP = NN * MM", "  IF PP / MM <> NN THEN QBAD = QBAD + 1", "  DD = NN * 1000",
                     "  DD = DD / 3", "  FF = NN", "  FF = FF * 1.5", "  FF = FF / 3.0", "  NN2 = SQR PP",
                     "  IF FF * 2.0 <> NN THEN FBAD = FBAD + 1", "NEXT", "INTCON.7 = 0", "DONE_HERE:",
                     "HRSOUT DEC DD, \" \", DEC FF, 13", "STOP"};
    std::string output;
    const Simulation sim =
        Simulate_basic(Program_text(p), Simulation_options::For("18F4550", "DONE_HERE", 20000000), &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.assembler_errors << sim.log;
    EXPECT_GT(sim.value("TICKS", 2), 100) << "the handler ran too seldom to show anything";
    EXPECT_EQ(sim.value("QBAD", 2), 0) << "quotients spoilt by the handler";
    EXPECT_EQ(sim.value("FBAD", 2), 0) << "FLOAT results spoilt by the handler";
    EXPECT_EQ(sim.value("NN", 2), 301);
}

// On a part whose RAM holds the variables but not the handler's save bytes
// (the 18F1220's 256 bytes), the message says that the saves are what does
// not fit, and how many bytes more they need; with room for them the same
// program compiles, and a program whose own variables overflow gets the
// usual message.
TEST(Chip_programs_16_text, APartThatCannotHoldTheHandlersSavesSaysSo) {
    auto program = [](int pad) {
        return Lines{"DEVICE 18F1220", "DIM PAD[" + std::to_string(pad) + "] AS BYTE", "DIM TICKS AS WORD",
                     "DIM HQ AS WORD", "DIM HD AS DWORD", "DIM HF AS FLOAT", "DIM NN AS WORD", "DIM PP AS WORD",
                     "ON_INTERRUPT ISR", "GOTO START", "ISR:", "  INTCON.2 = 0", "  TICKS = TICKS + 1",
                     "  HQ = TICKS / 3", "  HF = HF * 1.5", "  HD = HD * TICKS", "  RETFIE", "START:",
                     "FOR NN = 1 TO 300", "  PP = NN * 213", "NEXT", "STOP"};
    };
    Chip_program fits;
    ASSERT_TRUE(fits.Compile(program(100))) << fits.Report();
    // The result file's first line: device, code size, RAM bytes used.
    const std::vector<std::string> result = fits.Result();
    ASSERT_FALSE(result.empty());
    const std::string& sizes = result[0];
    ASSERT_EQ(sizes.rfind("18F1220,", 0), 0u) << fits.Report();
    const int used = std::stoi(sizes.substr(sizes.find(',', 8) + 1));
    int saves = 0;
    const std::string library = fits.Library();
    for (std::size_t at = library.find("\nHS@"); at != std::string::npos; at = library.find("\nHS@", at + 1)) ++saves;
    ASSERT_GT(saves, 20) << library;
    ASSERT_LT(used, 256) << fits.Report();
    // The pad that leaves the saves 10 bytes short, then one that leaves the
    // variables themselves short.
    Chip_program saves_over;
    EXPECT_FALSE(saves_over.Compile(program(100 + 256 - used + 10)));
    EXPECT_NE(saves_over.Report().find("Not enough user RAM for the interrupt handler's save bytes (10 more bytes "
                                       "needed). Reduce the variables or the handler's work, or switch to a larger "
                                       "device."),
              std::string::npos)
        << saves_over.Report();
    Chip_program users_over;
    EXPECT_FALSE(users_over.Compile(program(100 + 256 - used + saves + 10)));
    EXPECT_NE(users_over.Report().find("Not enough user RAM for all the variables used. Reduce the amount, or switch "
                                       "to a larger device."),
              std::string::npos)
        << users_over.Report();
}

// The text behind it: the low vector keeps W, STATUS and BSR before it
// jumps; the low handler's RETFIE gives them back, the high handler's
// leaves that to the shadow registers; without ON_LOW_INTERRUPT every
// RETFIE is the fast one.
TEST(Chip_programs_16_text, EachHandlersRetfieRestoresWhatItsVectorKept) {
    const Lines with_low = {"DEVICE 18F452", "DIM B AS BYTE", "ON_INTERRUPT HIGH_ISR", "ON_LOW_INTERRUPT LOW_ISR",
                            "GOTO START", "HIGH_ISR:", "B = B + 1", "RETFIE", "LOW_ISR:", "B = B + 2",
                            "LOW_MORE:", "RETFIE", "START:", "STOP"};
    Chip_program chip;
    ASSERT_TRUE(chip.Compile(with_low)) << chip.Report();
    const std::string library = chip.Library();
    const std::size_t low_vector = library.find("\torg 24");
    ASSERT_NE(low_vector, std::string::npos) << library;
    for (const char* line : {"\tmovff WREG,", "\tmovff STATUS,", "\tmovff BSR,", "\tgoto LOW_ISR"})
        EXPECT_NE(library.find(line, low_vector), std::string::npos) << line << "\n" << library;
    const std::string text = chip.Asm();
    const std::size_t high = text.find("\nHIGH_ISR\r\n"), low = text.find("\nLOW_ISR\r\n"),
                      start = text.find("\nSTART\r\n");
    ASSERT_TRUE(high < low && low < start) << text;
    const std::string high_part = text.substr(high, low + 1 - high), low_part = text.substr(low, start + 1 - low);
    EXPECT_NE(high_part.find("\tRetfie 1\r\n"), std::string::npos) << high_part;
    EXPECT_EQ(high_part.find("LS@"), std::string::npos) << high_part;
    const std::string restore = "\tMovff LS@B,BSR\r\n\tMovf LS@W,W\r\n\tMovff LS@S,STATUS\r\n\tRetfie\r\n";
    EXPECT_NE(low_part.find(restore), std::string::npos) << "a label inside the handler keeps it the low one\n"
                                                          << low_part;

    Chip_program high_only;
    ASSERT_TRUE(high_only.Compile({"DEVICE 18F452", "DIM B AS BYTE", "ON_INTERRUPT ISR", "GOTO START", "ISR:",
                                   "B = B + 1", "RETFIE", "START:", "STOP"}))
        << high_only.Report();
    EXPECT_NE(high_only.Asm().find("\tRetfie 1\r\n"), std::string::npos);
    EXPECT_EQ(high_only.Library().find("movff BSR,"), std::string::npos) << high_only.Library();
}

// RETFIE takes its PIC18 forms: in a handler every form is the handler's
// return; elsewhere "0" is the plain return, "1" and FAST the fast one.
TEST(Chip_programs_16_text, RetfieTakesItsFastAndPlainForms) {
    Chip_program chip;
    ASSERT_TRUE(chip.Compile({"DEVICE 18F452", "DIM B AS BYTE", "ON_INTERRUPT ISR", "GOTO START", "ISR:",
                              "B = B + 1", "RETFIE FAST", "START:", "STOP", "OTHER:", "RETFIE 0", "MORE:",
                              "RETFIE 1", "LAST:", "RETFIE FAST"}))
        << chip.Report();
    const std::string text = chip.Asm();
    const std::size_t other = text.find("\nOTHER\r\n"), more = text.find("\nMORE\r\n"), last = text.find("\nLAST\r\n");
    ASSERT_TRUE(other < more && more < last && last != std::string::npos) << text;
    EXPECT_NE(text.substr(0, other + 1).find("\tRetfie 1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.substr(other, more + 1 - other).find("\tRetfie\r\n"), std::string::npos) << text;
    EXPECT_NE(text.substr(more, last + 1 - more).find("\tRetfie 1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.substr(last).find("\tRetfie 1\r\n"), std::string::npos) << text;
}

// ---- shifts across a bank boundary ---------------------------------------------------

// A WORD and a DWORD shifted by every constant, each result across a bank
// boundary, the DWORD across 0x100 (the counted shift loop selects the bank
// of the high bytes and must come back to the low bytes' bank for its next
// turn); one run. The 14-bit core gives the same values.
TEST(Chip_programs_16, ShiftsOfVariablesAcrossABankBoundaryByEveryConstant) {
    if (!Require_chip_tools()) return;
    constexpr uint32_t word_value = 0xB5A3, dword_value = 0x8B5A3C71;
    for (const char* device : {"18F452", "16F877A"}) {
        const bool core16 = std::string(device) == "18F452";
        auto at = [core16](const char* address) { return core16 ? std::string(" AT ") + address : std::string(); };
        Lines p = {"DEVICE " + std::string(device), "XTAL = 20", "DIM FAILS AS BYTE", "DIM BAD AS BYTE",
                   "DIM PADA[40] AS BYTE", "DIM DRES AS DWORD" + at("$FE"), "DIM WRES AS WORD" + at("$1FF"),
                   "DIM WSRC AS WORD" + at("$202"), "DIM DSRC AS DWORD" + at("$204"),
                   "WSRC = " + std::to_string(word_value), "DSRC = " + std::to_string(dword_value)};
        int n = 0;
        auto check = [&](const std::string& target, const std::string& expression, uint32_t expected) {
            ++n;
            p.push_back(target + " = " + expression);
            p.push_back("IF " + target + " <> " + std::to_string(expected) + " THEN FAILS = FAILS + 1 : BAD = " +
                        std::to_string(n));
        };
        for (int k = 1; k < 16; ++k) {
            check("WRES", "WSRC << " + std::to_string(k), (word_value << k) & 0xFFFF);
            check("WRES", "WSRC >> " + std::to_string(k), word_value >> k);
        }
        for (int k = 1; k < 32; ++k) {
            check("DRES", "DSRC << " + std::to_string(k), dword_value << k);
            check("DRES", "DSRC >> " + std::to_string(k), dword_value >> k);
        }
        p.push_back("DONE_HERE:");
        p.push_back("STOP");
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 2000000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_EQ(sim.byte("FAILS"), 0) << device << ": the last wrong shift is check " << sim.byte("BAD");
    }
}

// ---- sleep --------------------------------------------------------------------------

// NAP and SLEEP sleep until the watchdog wakes the core, then the program
// goes on.
TEST(Chip_programs_16, NapAndSleepWakeByTheWatchdog) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"18F452", "18F26K22"}) {
        const Lines p = {"DEVICE " + std::string(device), "XTAL = 4", "DIM STEPS AS BYTE", "STEPS = 1", "NAP 0",
                         "STEPS = 2", "SLEEP 3", "STEPS = 3", "DONE_HERE:", "STOP"};
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 40000000), &output);
        ASSERT_TRUE(sim.ok()) << device << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_TRUE(sim.reached_label) << device << ": stopped with STEPS = " << sim.byte("STEPS") << "\n" << sim.log;
        EXPECT_EQ(sim.byte("STEPS"), 3) << device;
    }
}

}  // namespace
}  // namespace quarlo::test
