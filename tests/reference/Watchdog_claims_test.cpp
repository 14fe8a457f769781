// The reference's sentences on the watchdog, sleep and resets, each held
// to a program on the chip (gpsim at 4 MHz, whose watchdog period is real
// time: 18 ms, 2.304 s at 1:128): how long SLEEP n sleeps and what it
// leaves in OPTION_REG, the 16-bit core's postscaler, the copy of STATUS
// or RCON that a program with WATCHDOG ON takes on its first line to tell
// a watchdog reset, the wake-ups by INT0 and by a port change on each core
// (a reset on the 12-bit core) with what RAM keeps, PULSIN's sample loop
// under a short watchdog, and XINST in a PIC18 CONFIG4L. gpsim stops at
// every reset it takes; a run that must see one runs on after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "../statements/Port_write_log.h"
#include "Reference_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

void Expect_watchdog_sentence(const std::string& sentence) {
    EXPECT_NE(Single_spaced(Plain_text(Reference_text())).find(sentence), std::string::npos)
        << "the reference does not say \"" << sentence << "\"";
}

// The program (DEVICE first) run to FIN at 4 MHz; `resets` runs more
// after the first, one for each reset gpsim stops at.
Simulation Run_watchdog_program(const Lines& program, int resets, uint64_t max_cycles, std::string* failure,
                              Lines setup = {}) {
    const std::string device = program.front().substr(std::string("DEVICE ").size());
    setup.insert(setup.begin(), "frequency 4000000");
    // A cycle limit after each run: the one a run passed stops no other.
    for (int k = 1; k <= resets; ++k) {
        setup.push_back("run");
        setup.push_back("break c " + std::to_string(max_cycles * static_cast<uint64_t>(k + 1)));
    }
    return Run_to_label(device, program, {}, "FIN", setup, max_cycles, failure);
}

// ---- SLEEP n -------------------------------------------------------------------------

// N + 1 watchdog periods of 2.304 s, N = floor(n x 28444 / 65536): SLEEP 2
// one, SLEEP 5 three, SLEEP 10 five (within 1 %, the routine's own cycles
// and gpsim's period); OPTION_REG's $C3 becomes $CF (the prescaler left on
// the watchdog at 1:128), after a NAP too.
TEST(Watchdog_claims, SleepSleepsWholeWatchdogPeriodsAndLeavesThePrescalerOnTheWatchdog) {
    Expect_watchdog_sentence("N + 1 periods of a nominal 2.304 s, where N = floor(seconds &times; 28444 / 65536). SLEEP 0, 1 "
                "and 2 sleep one period (2.3 s), SLEEP 5 three (6.9 s), SLEEP 10 five (11.5 s)");
    Expect_watchdog_sentence("(an OPTION_REG of $C3 becomes $CF)");
    if (!Require_chip_tools()) return;
    Port_write_log log;
    std::string failure;
    const Simulation sim = Run_watchdog_program(
        {"DEVICE 16F877A", "CONFIG HS_OSC, WDT_ON, LVP_OFF", "DECLARE WATCHDOG ON", "DIM AFTER_SLEEP AS BYTE",
         "DIM AFTER_NAP AS BYTE", "OPTION_REG = $C3", "PORTB = 1", "SLEEP 2", "PORTB = 2", "SLEEP 5", "PORTB = 3",
         "SLEEP 10", "PORTB = 4", "AFTER_SLEEP = OPTION_REG", "OPTION_REG = $C3", "NAP 0",
         "AFTER_NAP = OPTION_REG"},
        0, 30000000, &failure, log.Commands(6));
    ASSERT_TRUE(sim.ok()) << failure;
    const std::vector<Port_write> marks = log.Writes(6);
    ASSERT_EQ(marks.size(), 4u) << failure;
    const int periods[] = {1, 3, 5};
    for (int k = 0; k < 3; ++k) {
        const double slept = static_cast<double>(marks[k + 1].cycle - marks[k].cycle);
        EXPECT_NEAR(slept / 2304000.0, periods[k], periods[k] * 0.01) << "SLEEP " << (k == 0 ? 2 : k == 1 ? 5 : 10);
    }
    EXPECT_EQ(sim.byte("AFTER_SLEEP"), 0xCF);
    EXPECT_EQ(sim.byte("AFTER_NAP"), 0xCF);
}

// The 16-bit core's period is the configuration's postscaler: SLEEP 5 is
// three periods, 6.9 s at 1:128 and about 0.06 s at 1:1. (CONFIG2H is
// written as a number, its unused bits clear: gpsim's 18F452 ignores the
// watchdog when they are set, tests/programs/Watchdog_gpsim_faults_test.)
TEST(Watchdog_claims, OnThe16BitCoreSleepTakesThePostscalerOfTheConfiguration) {
    Expect_watchdog_sentence("the 2.304 s are the 1:128 of an unprogrammed part (CONFIG2H's WDTPS), and at 1:1 SLEEP 5 lasts "
                "three periods of 18 ms, about 0.06 s");
    if (!Require_chip_tools()) return;
    const struct {
        const char* config2h;
        double low, high;  // seconds
    } rows[] = {{"0x0E", 6.85, 7.0}, {"0x00", 0.05, 0.07}};
    for (const auto& row : rows) {
        std::string failure;
        const Simulation sim = Run_watchdog_program(
            {"DEVICE 18F452", "ASM", std::string("__CONFIG _CONFIG2H, ") + row.config2h, "ENDASM", "SLEEP 5"}, 0,
            30000000, &failure);
        ASSERT_TRUE(sim.ok()) << row.config2h << failure;
        const double seconds = static_cast<double>(sim.cycles) / 1000000.0;
        EXPECT_TRUE(seconds >= row.low && seconds <= row.high)
            << "CONFIG2H " << row.config2h << ": SLEEP 5 took " << seconds << " s";
    }
}

// ---- The reset's cause ---------------------------------------------------------------

// With WATCHDOG ON each condition clears the watchdog, setting TO and PD:
// the cause is copied on the first line and the copy tells a watchdog
// reset (TO clear, PD set), while IF STATUS.4 = 0 (RCON.3 on the PIC18)
// is never taken. The watchdog is made to time out (an 18 ms period: the
// 14-bit OPTION_REG at 1:1, the 18F452's CONFIG2H 1:1) in a loop that does
// not clear it. RAM: the 14-bit core keeps MARK across the reset, the
// PIC18's start-up clears it.
TEST(Watchdog_claims, WatchdogOnCopiesTheResetCauseFirst) {
    Expect_watchdog_sentence("copies STATUS (RCON on the 16-bit core) into a variable on its first line and tests the copy; an "
                "IF STATUS.4 = 0 is never taken there");
    Expect_watchdog_sentence("RAM after a resetkeptkeptcleared by the start-up");
    if (!Require_chip_tools()) return;
    const struct {
        Lines head;
        const char* cause;  // the register, its TO bit and its PD bit
        int to, pd;
        const char* faster;
        int mark;  // MARK after the reset
    } rows[] = {
        {{"DEVICE 16F628A", "CONFIG INTRC_OSC_NOCLKOUT, WDT_ON, LVP_OFF"}, "STATUS", 4, 3, "OPTION_REG = %11111000",
         0x5A},
        {{"DEVICE 18F452", "ASM", "__CONFIG _CONFIG2H, 0x01", "ENDASM"}, "RCON", 3, 2, "NOP", 0},
    };
    for (const auto& row : rows) {
        Lines program = row.head;
        const std::string to = std::to_string(row.to);
        program.insert(program.end(),
                       {"DECLARE WATCHDOG ON", "DIM CAUSE AS BYTE", "DIM MARK AS BYTE", "DIM DIRECT AS BYTE",
                        std::string("CAUSE = ") + row.cause,
                        std::string("IF ") + row.cause + "." + to + " = 0 THEN DIRECT = DIRECT + 1",
                        "IF CAUSE." + to + " = 0 THEN GOTO FIN", "MARK = $5A", "DIRECT = 0", row.faster, "Hang:",
                        "NOP", "GOTO Hang"});
        std::string failure;
        const Simulation sim = Run_watchdog_program(program, 1, 1000000, &failure);
        ASSERT_TRUE(sim.ok()) << row.cause << failure;
        const int cause = sim.byte("CAUSE");
        EXPECT_EQ((cause >> row.to) & 1, 0) << row.cause << " copied: " << cause;
        EXPECT_EQ((cause >> row.pd) & 1, 1) << row.cause << " copied: " << cause;
        EXPECT_EQ(sim.byte("DIRECT"), 0) << row.cause << ": the IF on the register itself was taken";
        EXPECT_EQ(sim.byte("MARK"), row.mark) << row.cause;
    }
}

// ---- Wake-ups ------------------------------------------------------------------------

// On the 14- and 16-bit cores RB0's rising edge (INT0, GIE off) and then
// a change of RB4 (RBIE) wake the part from SLEEP; each time the program
// goes on after it, RAM kept, TO set and PD clear in the copy.
TEST(Watchdog_claims, AWakeUpByIntAndByAPortChangeGoesOnWithRamKept) {
    Expect_watchdog_sentence("a wake-up by INT0 (INTCON's INTE) or by a port change (RBIE) goes on at the statement after the "
                "sleep with RAM kept, whether GIE is set or not");
    if (!Require_chip_tools()) return;
    const struct {
        Lines head;
        const char* cause;
        int to, pd;
    } rows[] = {
        {{"DEVICE 16F628A", "CONFIG INTRC_OSC_NOCLKOUT, WDT_OFF, LVP_OFF"}, "STATUS", 4, 3},
        {{"DEVICE 18F452", "ASM", "__CONFIG _CONFIG2H, 0x00", "ENDASM"}, "RCON", 3, 2},
    };
    for (const auto& row : rows) {
        Lines program = row.head;
        program.insert(program.end(),
                       {"DIM MARK AS BYTE", "DIM WAKES AS BYTE", "DIM BY_INT AS BYTE", "DIM BY_CHANGE AS BYTE",
                        "DIM X AS BYTE", "MARK = $5A", "WAKES = 0", "INTCON = %00010000", "SLEEP",
                        std::string("BY_INT = ") + row.cause, "WAKES = 1", "X = PORTB", "INTCON = %00001000", "SLEEP",
                        std::string("BY_CHANGE = ") + row.cause, "WAKES = 2"});
        Lines setup = Pin_stimulus("int0", "portb0", 0, {{20000, 1}});
        const Lines change = Pin_stimulus("rb4", "portb4", 0, {{40000, 1}});
        setup.insert(setup.end(), change.begin(), change.end());
        std::string failure;
        const Simulation sim = Run_watchdog_program(program, 0, 300000, &failure, setup);
        ASSERT_TRUE(sim.ok()) << row.cause << failure;
        EXPECT_EQ(sim.byte("WAKES"), 2) << row.cause;
        EXPECT_EQ(sim.byte("MARK"), 0x5A) << row.cause;
        EXPECT_GT(sim.cycles, 40000u) << row.cause << ": the part did not sleep until the change";
        for (const char* copy : {"BY_INT", "BY_CHANGE"}) {
            EXPECT_EQ((sim.byte(copy) >> row.to) & 1, 1) << row.cause << " " << copy;
            EXPECT_EQ((sim.byte(copy) >> row.pd) & 1, 0) << row.cause << " " << copy;
        }
    }
}

// The watchdog's wake-up from sleep: on the 14-bit core (16F628A, an 18 ms
// period) the program goes on after the sleep with TO and PD clear, but
// after NAP and SLEEP with an amount in a program with WATCHDOG ON the
// routine's return (i@nt) clears the watchdog and sets them both; a SLEEP
// without an amount leaves them clear. On the 16-bit core (18F452, 1:1)
// RCON's TO and PD are clear after each, with WATCHDOG ON or not.
TEST(Watchdog_claims, TheWatchdogsWakeUpLeavesTheResetBitsAsTheTableSays) {
    Expect_watchdog_sentence("no reset: the program goes on after the sleep, TO 0, PD 0; after NAP or SLEEP with an amount in "
                             "a program with WATCHDOG ON the routine's return clears the watchdog: TO 1, PD 1");
    Expect_watchdog_sentence("no reset: the program goes on, TO 0, PD 0 (NAP and SLEEP with an amount too)");
    if (!Require_chip_tools()) return;
    const struct {
        Lines head;
        const char* cause;
        int to, pd;
        const char* plain;  // a SLEEP without an amount
    } cores[] = {
        // Its period 18 ms (SLEEP 1 left the prescaler at 1:128).
        {{"DEVICE 16F628A", "CONFIG INTRC_OSC_NOCLKOUT, WDT_ON, LVP_OFF"}, "STATUS", 4, 3,
         "OPTION_REG = %11111000 : SLEEP"},
        {{"DEVICE 18F452", "ASM", "__CONFIG _CONFIG2H, 0x01", "ENDASM"}, "RCON", 3, 2, "SLEEP"},
    };
    for (const auto& core : cores) {
        const std::string statements[] = {"NAP 0", "SLEEP 1", core.plain};
        for (const bool watchdog : {true, false}) {
            Lines program = core.head;
            if (watchdog) program.push_back("DECLARE WATCHDOG ON");
            for (int k = 0; k < 3; ++k)
                program.insert(program.end(), {"DIM C" + std::to_string(k) + " AS BYTE", statements[k],
                                               "C" + std::to_string(k) + " = " + core.cause});
            std::string failure;
            const Simulation sim = Run_watchdog_program(program, 0, 4000000, &failure);
            ASSERT_TRUE(sim.ok()) << core.cause << failure;
            for (int k = 0; k < 3; ++k) {
                const int copy = sim.byte("C" + std::to_string(k));
                const int set = core.to == 4 && watchdog && k < 2 ? 1 : 0;
                const std::string what = std::string(core.cause) + " after " + statements[k] +
                                         (watchdog ? " with WATCHDOG ON" : "") + ": " + std::to_string(copy);
                EXPECT_EQ((copy >> core.to) & 1, set) << what;
                EXPECT_EQ((copy >> core.pd) & 1, set) << what;
            }
        }
    }
}

// On the 12-bit core a pin's wake-up is a reset: the program starts from
// its first line with RAM kept and GPWUF (STATUS bit 7) set, TO set and PD
// clear. Wake-on-change is OPTION's bit 7 cleared after reading the port.
TEST(Watchdog_claims, OnThe12BitCoreAPinsWakeUpStartsTheProgramAgainWithRamKept) {
    Expect_watchdog_sentence("a reset: GPWUF (RBWUF) 1, TO 1, PD 0");
    Expect_watchdog_sentence("The wake-up on a pin change is enabled by clearing OPTION's bit 7");
    if (!Require_chip_tools()) return;
    std::string failure;
    const Simulation sim = Run_watchdog_program(
        {"DEVICE 12F509", "CONFIG INTRC_OSC, WDT_OFF, MCLRE_OFF", "DIM CAUSE AS BYTE", "DIM MARK AS BYTE",
         "DIM X AS BYTE", "CAUSE = STATUS", "IF CAUSE.7 = 1 THEN GOTO FIN", "MARK = $5A", "OPTION_REG = %01011111",
         "X = GPIO", "SLEEP", "MARK = 0"},
        1, 300000, &failure, Pin_stimulus("gp0", "gpio0", 0, {{20000, 1}}));
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("MARK"), 0x5A) << "RAM across the wake-up's reset (0: the program ran on after SLEEP)";
    EXPECT_EQ(sim.byte("CAUSE") & 0x98, 0x90) << "GPWUF, TO and PD copied: " << sim.byte("CAUSE");
}

// On the 12-bit core the start-up goes on in NAP's or SLEEP n's routine
// only after the watchdog woke the part from that routine's own sleep; TO
// and PD clear alone do not tell it. On the 10F200 (whose model resets,
// unlike the 12F50x models' run on) the watchdog's wake-up from NAP 0 and
// from SLEEP 2 reaches the start-up's return into the routine (W@K; gpsim
// does not keep the return stack across the reset, so the run stops
// there). In a program that has the statement (never run), the program
// starts again after a SLEEP without an amount that the watchdog ends, and
// after a watchdog time-out while the program runs with PD left clear by a
// pin's wake-up. Each start counts in STARTS (0 at power-on); CAUSE keeps
// the last start's STATUS, TO and PD clear.
TEST(Watchdog_claims, OnThe12BitCoreOnlyTheLibrarysOwnSleepGoesOnAfterTheWatchdog) {
    Expect_watchdog_sentence("from the sleep of NAP or SLEEP with an amount the start-up takes it for their wake-up and the "
                "statement goes on, from any other sleep it starts the program again");
    Expect_watchdog_sentence("so does a watchdog time-out or an MCLR reset while the program runs, whatever sleep came "
                "before");
    if (!Require_chip_tools()) return;
    for (const char* statement : {"NAP 0", "SLEEP 2"}) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE 10F200", "CONFIG WDT_ON, MCLRE_OFF", statement, "END"}))
            << statement << program.Report();
        auto options = Simulation_options::For("10F200", "W@K", 3000000);
        options.setup_commands = {"frequency 4000000", "run", "break c 6000000"};
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        EXPECT_TRUE(sim.ok() && sim.reached_label) << statement << ": the wake-up started the program again\n"
                                                   << sim.log;
        EXPECT_GT(sim.cycles, 18000u) << statement << ": W@K before the watchdog's wake-up";
    }
    const struct {
        const char* what;
        const char* statement;  // the library's sleep, in the program but never run
        int starts;             // the start that reaches FIN
        Lines setup;
    } rows[] = {
        {"the watchdog ends a SLEEP without an amount", "NAP 0", 2, {}},
        {"the watchdog ends a SLEEP without an amount", "SLEEP 2", 2, {}},
        {"the watchdog times out while the program runs after a pin's wake-up", "NAP 0", 3,
         Pin_stimulus("gp0", "gpio0", 0, {{5000, 1}})},
        {"the watchdog times out while the program runs after a pin's wake-up", "SLEEP 2", 3,
         Pin_stimulus("gp0", "gpio0", 0, {{5000, 1}})},
    };
    for (const auto& row : rows) {
        std::string failure;
        const Simulation sim = Run_watchdog_program(
            {"DEVICE 10F200", "CONFIG WDT_ON, MCLRE_OFF", "DIM CAUSE AS BYTE", "DIM POWER_ON AS BYTE",
             "DIM STARTS AS BYTE", "DIM X AS BYTE", "CAUSE = STATUS", "POWER_ON = CAUSE & $18",
             "IF POWER_ON = $18 THEN STARTS = 0", "STARTS = STARTS + 1",
             std::string("IF STARTS = 200 THEN ") + row.statement,
             "IF STARTS = " + std::to_string(row.starts) + " THEN GOTO FIN",
             "OPTION_REG = %01010000",  // wake-up on a change, the watchdog at 18 ms
             "X = GPIO", "IF STARTS = 1 THEN SLEEP", "Hang:", "GOTO Hang"},
            row.starts - 1, 300000, &failure, row.setup);
        EXPECT_TRUE(sim.ok() && sim.reached_label)
            << row.what << ", " << row.statement << ": the start-up went into the library's routine\n" << failure;
        EXPECT_EQ(sim.byte("STARTS"), row.starts) << row.what << ", " << row.statement;
        EXPECT_EQ(sim.byte("CAUSE") & 0x18, 0) << row.what << ", " << row.statement << ": STATUS " << sim.byte("CAUSE");
    }
}

// ---- PULSIN --------------------------------------------------------------------------

// With WATCHDOG ON and an 18 ms watchdog, DELAYMS 700 (the library's loop
// clears it) ends, and PULSIN on a pin that never pulses is cut by the
// watchdog's reset inside its 0.66 s time-out: STAGE 2 is where the 14-bit
// part was (RAM kept), and on the PIC18 (RAM cleared) the reset came after
// the 700 ms.
TEST(Watchdog_claims, PulsinsSampleLoopDoesNotClearTheWatchdog) {
    Expect_watchdog_sentence("The sample loop (10 cycles a count) does not clear the watchdog, even with WATCHDOG ON");
    if (!Require_chip_tools()) return;
    const struct {
        Lines head;
        const char* cause;
        int to;
        const char* faster;
        int stage;
    } rows[] = {
        {{"DEVICE 16F628A", "CONFIG INTRC_OSC_NOCLKOUT, WDT_ON, LVP_OFF"}, "STATUS", 4, "OPTION_REG = %11111000", 2},
        {{"DEVICE 18F452", "ASM", "__CONFIG _CONFIG2H, 0x01", "ENDASM"}, "RCON", 3, "NOP", 0},
    };
    for (const auto& row : rows) {
        Lines program = row.head;
        const std::string to = std::to_string(row.to);
        program.insert(program.end(),
                       {"DECLARE WATCHDOG ON", "DIM CAUSE AS BYTE", "DIM STAGE AS BYTE", "DIM WIDTH AS WORD",
                        std::string("CAUSE = ") + row.cause, "IF CAUSE." + to + " = 0 THEN GOTO FIN", "STAGE = 1",
                        row.faster, "DELAYMS 700", "STAGE = 2", "PULSIN PORTB.0, 1, WIDTH", "STAGE = 3"});
        std::string failure;
        const Simulation sim = Run_watchdog_program(program, 1, 3000000, &failure);
        ASSERT_TRUE(sim.ok()) << row.cause << failure;
        EXPECT_EQ((sim.byte("CAUSE") >> row.to) & 1, 0) << row.cause << ": no watchdog reset";
        EXPECT_EQ(sim.byte("STAGE"), row.stage) << row.cause;
        EXPECT_GT(sim.cycles, 700000u) << row.cause << ": the reset came inside DELAYMS";
        EXPECT_LT(sim.cycles, 760000u) << row.cause;
    }
}

// ---- The configuration written in assembler -------------------------------------------

// Each form the reference names, in an ASM block and on an @ line, read as
// CONFIG is: the watchdog off, CLRWDT is not warned of, and on the 12- and
// 14-bit cores a NAP is (it never wakes; the PIC18's routine sets SWDTEN);
// a byte or setting other than the watchdog's leaves it on (CLRWDT
// warned); an expression leaves it unknown (CLRWDT alone warned).
TEST(Watchdog_claims, TheConfigurationWrittenInAssemblerIsReadAsConfigIs) {
    Expect_watchdog_sentence("The configuration a program writes in assembler, in an ASM block or on an @ line, is "
                             "read the same way: __CONFIG _WDT_OFF & _XT_OSC (with two words, __CONFIG _CONFIG1, ...), "
                             "on the 16-bit core, which has no CONFIG statement, the watchdog's configuration byte "
                             "(__CONFIG _CONFIG2H, _WDT_OFF_2H on the 18F452, the byte named or its address, 0x300003) "
                             "or its setting (CONFIG WDT = OFF); the other bytes and settings leave it as it was.");
    Expect_watchdog_sentence("A fuse written as an expression (__CONFIG (_WDT_OFF & _CP_OFF)) leaves the watchdog "
                             "unknown: nothing is warned of then but CLRWDT.");
    struct Form {
        const char* device;
        const char* line;  // the assembler line
        bool nap_warned, clrwdt_warned;
    };
    const Form forms[] = {
        {"16F628A", "__CONFIG _WDT_OFF & _XT_OSC", true, false},
        {"16F88", "__CONFIG _CONFIG1, _WDT_OFF & _XT_OSC", true, false},
        {"16F88", "__CONFIG _CONFIG2, _IESO_OFF", false, true},
        {"16F628A", "__CONFIG (_WDT_OFF & _CP_OFF)", false, true},
        {"18F452", "__CONFIG _CONFIG2H, _WDT_OFF_2H", false, false},
        {"18F452", "__CONFIG 0x300003, _WDT_OFF_2H", false, false},
        {"18F452", "CONFIG WDT = OFF", false, false},
        {"18F452", "__CONFIG _CONFIG1H, _HS_OSC_1H", false, true},
        {"18F452", "CONFIG WDTPS = 128", false, true},
    };
    for (const Form& form : forms) {
        for (const bool at_line : {false, true}) {
            const std::string where = std::string(form.device) + " " + (at_line ? "@ " : "ASM ") + form.line;
            Lines lines = {"DEVICE " + std::string(form.device)};
            if (at_line) {
                lines.push_back("@ " + std::string(form.line));
            } else {
                lines.insert(lines.end(), {"ASM", "\t" + std::string(form.line), "ENDASM"});
            }
            lines.insert(lines.end(), {"NAP 0", "CLRWDT"});
            Chip_program program;
            ASSERT_TRUE(program.Compile(lines)) << where << program.Report();
            bool nap = false, clrwdt = false;
            for (const std::string& warning : program.Result_lines_starting("Warning")) {
                nap = nap || warning.find("ends this NAP is off") != std::string::npos;
                clrwdt = clrwdt || warning.find("CLRWDT writes nothing") != std::string::npos;
            }
            EXPECT_EQ(nap, form.nap_warned) << where << ": the NAP";
            EXPECT_EQ(clrwdt, form.clrwdt_warned) << where << ": the CLRWDT";
        }
    }
}

// ---- XINST ---------------------------------------------------------------------------

// The reference's 18F4550 CONFIG names XINST off; CONFIG4L written with
// _LVP_OFF_4L alone turns the extended set on and the program's variables
// come out wrong.
TEST(Watchdog_claims, ThePic18ConfigExampleSetsXinstOff) {
    Expect_watchdog_sentence("__CONFIG _CONFIG4L, _LVP_OFF_4L & _XINST_OFF_4L");
    if (!Require_chip_tools()) return;
    for (const bool xinst_off : {true, false}) {
        std::string failure;
        const Simulation sim = Run_watchdog_program(
            {"DEVICE 18F4550", "ASM", "__CONFIG _CONFIG1H, _FOSC_HS_1H", "__CONFIG _CONFIG2H, _WDT_OFF_2H",
             std::string("__CONFIG _CONFIG4L, _LVP_OFF_4L") + (xinst_off ? " & _XINST_OFF_4L" : ""), "ENDASM",
             "DIM FIRST AS BYTE", "DIM SUM AS BYTE", "DIM W1 AS WORD", "DIM ARR[10] AS BYTE", "DIM I AS BYTE",
             "FIRST = 5", "SUM = FIRST + 3", "W1 = 1000", "W1 = W1 * 3", "FOR I = 0 TO 9", "ARR[I] = I + 1", "NEXT",
             "SUM = SUM + ARR[7]"},
            0, 200000, &failure);
        const bool right = sim.ok() && sim.byte("SUM") == 16 && sim.value("W1", 2) == 3000;
        EXPECT_EQ(right, xinst_off) << (xinst_off ? "with" : "without") << " _XINST_OFF_4L" << failure;
    }
}

}  // namespace
}  // namespace quarlo::test
