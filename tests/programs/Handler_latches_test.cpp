// A hardware interrupt handler on the 16-bit core whose code writes the
// program counter's latches (PCLATH, PCLATU): a BRANCH or BRANCHL of its
// own, the library's SIN (its sine table is a computed jump), an ASM block
// that names them. The main program jumps through a computed jump of its
// own meanwhile (a BRANCH in another 256-word block than the handler's),
// or through the library's (float multiplication and division, SIN and
// COS): an interrupt between its set-up of the latches and its write of PCL
// must find them as it left them. Timer2 interrupts every 2 x 251 cycles
// (251 a prime, so the interrupt falls on every instruction of each main
// loop in turn), at high priority or at low; every value the main program
// gets must be right with the interrupt on as with it off (the control).
// Compiled by quarlo_cc, assembled by gpasm and run in gpsim.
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

// What the handler does that writes the latches.
enum class Latch_writer { branch, branchl, sine, asm_block };
struct Latch_writer_row {
    Latch_writer writer;
    const char* what;
    Lines lines;  // the handler's lines; HN counts its BRANCH's landings
};
const Latch_writer_row Latch_writers[] = {
    {Latch_writer::branch,
     "BRANCH",
     {"  HB = 1", "  BRANCH HB, [HL0, HL1]", "HL0:", "  GOTO HDONE", "HL1:", "  HN = HN + 1", "HDONE:"}},
    {Latch_writer::branchl,
     "BRANCHL",
     {"  HB = 1", "  BRANCHL HB, [HL0, HL1]", "HL0:", "  GOTO HDONE", "HL1:", "  HN = HN + 1", "HDONE:"}},
    {Latch_writer::sine, "SIN", {"  HB = TICKS.LOWBYTE", "  HS = SIN HB", "  HN = HN + 1"}},
    {Latch_writer::asm_block,
     "an ASM block writing PCLATH and PCLATU",
     {"  ASM", "  movlw 0x5A", "  movwf PCLATH", "  movwf PCLATU", "  ENDASM", "  HN = HN + 1"}},
};

// The main program's rows. MBR stands at $2000, in another 256-word block
// than the handler; SR and CR hold SIN and COS of 37 times their index as
// the set-up worked them out with the interrupt off.
const Main_phase_row Main_rows[] = {
    {"BRANCH in another 256-word block", "MW = 7: GOSUB MBR", "MW <> 1", 1000},
    {"float multiplication and division", "MF = MA * MC: MG = MF / MC", "MF <> 4.375 OR MG <> 3.5", 300},
    {"SIN and COS", "MX = N.LOWBYTE & 7: MY = MX * 37: MS = SIN MY: MK = COS MY", "MS <> SR[MX] OR MK <> CR[MX]", 400},
};

enum class Priority { high, low };
using Part_writer_priority = std::tuple<const char*, Latch_writer, Priority>;

Lines Latch_program(const char* device, const Latch_writer_row& writer, Priority priority) {
    std::vector<const Main_phase_row*> rows;
    for (const Main_phase_row& row : Main_rows) rows.push_back(&row);
    Lines p = {"DEVICE " + std::string(device), "XTAL = 20", "DIM PHASE AS BYTE", "DIM TICKS AS WORD",
               "DIM N AS WORD", "DIM MW AS BYTE", "DIM MB AS BYTE", "DIM MX AS BYTE", "DIM MS AS BYTE",
               "DIM MK AS BYTE", "DIM MY AS BYTE", "DIM SR[8] AS BYTE", "DIM CR[8] AS BYTE", "DIM MA AS FLOAT", "DIM MC AS FLOAT",
               "DIM MF AS FLOAT", "DIM MG AS FLOAT", "DIM HB AS BYTE", "DIM HS AS BYTE", "DIM HN AS WORD"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string n = std::to_string(r);
        p.insert(p.end(), {"DIM BAD" + n + " AS WORD", "DIM CBAD" + n + " AS WORD", "DIM T" + n + " AS WORD"});
    }
    if (priority == Priority::low)
        p.insert(p.end(), {"ON_INTERRUPT HISR", "ON_LOW_INTERRUPT ISR", "GOTO START", "HISR:", "  RETFIE"});
    else
        p.insert(p.end(), {"ON_INTERRUPT ISR", "GOTO START"});
    p.insert(p.end(), {"ISR:", "  PIR1.1 = 0", "  TICKS = TICKS + 1"});
    p.insert(p.end(), writer.lines.begin(), writer.lines.end());
    p.insert(p.end(), {"  CONTEXT RESTORE", "ORG $2000", "MBR:", "  MB = 1", "  BRANCH MB, [MB0, MB1]", "MB0:",
                       "  MW = 0", "  RETURN", "MB1:", "  MW = 1", "  RETURN", "START:", "MA = 3.5", "MC = 1.25",
                       "FOR N = 0 TO 7", "  MX = N", "  MY = MX * 37", "  SR[MX] = SIN MY", "  CR[MX] = COS MY", "NEXT",
                       "PR2 = 250", "T2CON = %00000100", "PIE1.1 = 1"});
    // Low priority: priorities on (IPEN), Timer2's at low; INTCON's bits 7
    // and 6 are then GIEH and GIEL.
    if (priority == Priority::low) p.insert(p.end(), {"IPR1.1 = 0", "RCON.7 = 1"});
    Add_interrupt_phases(p, rows);
    return p;
}

class Handler_latches : public ::testing::TestWithParam<Part_writer_priority> {};

TEST_P(Handler_latches, TheMainProgramsComputedJumpsLandWhereTheyAim) {
    if (!Require_chip_tools()) return;
    const auto& [device, kind, priority] = GetParam();
    const Latch_writer_row* writer = nullptr;
    for (const Latch_writer_row& row : Latch_writers)
        if (row.writer == kind) writer = &row;
    ASSERT_NE(writer, nullptr);
    SCOPED_TRACE(std::string(device) + ", " + writer->what + " in the " +
                 (priority == Priority::low ? "low" : "high") + "-priority handler");
    std::string output;
    auto options = Simulation_options::For(device, "DONE_HERE", 30000000);
    options.timeout_seconds = 60;
    const Simulation sim = Simulate_basic(Program_text(Latch_program(device, *writer, priority)), options, &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << "the program did not finish\n"
                                               << output << sim.assembler_errors << sim.log;
    EXPECT_EQ(output.find("Warning"), std::string::npos) << output;
    for (std::size_t r = 0; r < std::size(Main_rows); ++r) {
        const std::string n = std::to_string(r);
        EXPECT_EQ(sim.value("CBAD" + n, 2), 0) << Main_rows[r].what << ", the interrupt off";
        EXPECT_EQ(sim.value("BAD" + n, 2), 0) << Main_rows[r].what << ": main-program values spoilt by the handler";
        EXPECT_GT(sim.value("T" + n, 2), Main_rows[r].loops / 10) << Main_rows[r].what << ": too few interrupts";
    }
    EXPECT_GT(sim.value("HN", 2), 0) << "the handler's own code ran";
}

std::string Part_writer_priority_name(const ::testing::TestParamInfo<Part_writer_priority>& info) {
    const char* writers[] = {"branch", "branchl", "sin", "asm"};
    return std::string("P") + std::get<0>(info.param) + "_" + writers[static_cast<int>(std::get<1>(info.param))] +
           (std::get<2>(info.param) == Priority::low ? "_low" : "_high");
}

INSTANTIATE_TEST_SUITE_P(Parts, Handler_latches,
                         ::testing::Combine(::testing::Values("18F452", "18F26K22"),
                                            ::testing::Values(Latch_writer::branch, Latch_writer::branchl,
                                                              Latch_writer::sine, Latch_writer::asm_block),
                                            ::testing::Values(Priority::high, Priority::low)),
                         Part_writer_priority_name);

// ---- the text behind it --------------------------------------------------------------

// A 16-bit handler keeps PCLATH and PCLATU (both) when its code writes one
// of them, on either priority; one that writes neither keeps neither, and
// one that changes nothing the main program uses keeps nothing. The 14-bit vector keeps PCLATH
// itself: no handler there saves it again.
TEST(Handler_latches_text, AHandlerKeepsTheLatchesWhenItsCodeWritesOne) {
    struct Case {
        const char* device;
        Lines handler;
        bool kept;
        bool keeps_nothing = false;  // nor anything else
    };
    const Case cases[] = {
        {"18F452", {"TICKS = TICKS + 1"}, false, true},
        {"18F452", {"HB = 1", "BRANCH HB, [HL0, HL1]", "HL0:", "HL1:"}, true},
        {"18F452", {"HB = 1", "BRANCHL HB, [HL0, HL1]", "HL0:", "HL1:"}, true},
        // LOOKUP reads its table through TBLPTR, no computed jump.
        {"18F452", {"HB = LOOKUP HB, [1, 2, 3]"}, false},
        {"18F452", {"HB = SIN HB"}, true},
        {"18F452", {"@ clrf PCLATU"}, true},
        {"18F452", {"ASM", "  movwf PCLATH", "ENDASM"}, true},
        {"16F877A", {"HB = 1", "BRANCH HB, [HL0, HL1]", "HL0:", "HL1:"}, false},
        {"16F877A", {"HB = SIN HB"}, false},
    };
    for (const Case& c : cases) {
        for (const bool low : {false, true}) {
            const bool core_16 = std::string(c.device) == "18F452";
            if (low && !core_16) continue;
            SCOPED_TRACE(std::string(c.device) + (low ? ", low priority: " : ": ") + c.handler[0]);
            Lines p = {"DEVICE " + std::string(c.device), "DIM TICKS AS WORD", "DIM HB AS BYTE"};
            if (low) p.insert(p.end(), {"ON_INTERRUPT HISR", "ON_LOW_INTERRUPT ISR", "GOTO START", "HISR:", "RETFIE"});
            else p.insert(p.end(), {"ON_INTERRUPT ISR", "GOTO START"});
            p.push_back("ISR:");
            p.insert(p.end(), c.handler.begin(), c.handler.end());
            p.insert(p.end(), {"CONTEXT RESTORE", "START:", "HB = SIN TICKS.LOWBYTE", "STOP"});
            Chip_program program;
            ASSERT_TRUE(program.Compile(p)) << program.Report();
            const std::string text = program.Asm(), save = low ? "LS@" : "HS@";
            for (const char* reg : {"PCLATH", "PCLATU"})
                EXPECT_EQ(text.find(save + reg) != std::string::npos, c.kept) << reg;
            if (c.keeps_nothing) EXPECT_EQ(text.find("," + save), std::string::npos) << "nothing kept";
        }
    }
}

}  // namespace
}  // namespace quarlo::test
