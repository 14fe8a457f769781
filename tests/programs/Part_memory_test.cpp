// Where the part's memory ends or has a hole, on the chip:
//   - one limit per part, the program memory less 2 words (bytes on a
//     PIC18: 8190 words on the 16F877A), whatever shape the code takes: a
//     program whose own code ends on the last word that fits runs; one
//     word more is refused with the fit message naming the limit, and so is
//     code that runs on over the configuration word a CONFIG line wrote
//     (never gpasm's own "overwriting" error). On the 8K-word 14-bit parts
//     the code is pushed there by a LOOKUPL table that its page guard moves
//     to the last page, by an ORG, and by plain NOPs counted; on a PIC18 by
//     an ORG, with and without configuration words of its own; on the
//     12-bit core by an ORG, the reset vector and the GOSUB return stubs
//     standing above the limit;
//   - AT on bytes that hold nothing (no RAM, no register), past the data
//     memory, on the bytes kept for the interrupt's context save and the
//     USB block, and 0x and 0b addresses past 32 bits: one error on the DIM
//     line, naming the address; where the bytes exist the variable runs;
//   - a PIC18 array lies where a constant index and a run-time index both
//     reach its elements, on the parts whose kept bytes split bank 0's RAM
//     (the 18F452 has none: the control); no variable lies on the USB
//     block's bytes;
//   - on the 12-bit core a variable AT the byte a pin-direction copy would
//     take moves the copy, and every write of the copy in the library file
//     names the address of its equate; the pins go where the program says;
//   - a program whose own instructions already pass the end of program
//     memory is refused before the assembler runs, and one that fits by a
//     word is assembled and checked by its listing;
//   - the check that stops the compile when the library reaches one of its
//     own bytes elsewhere than its equate says;
//   - a program whose variables fit by count, but not round an AT claim
//     that splits the RAM, is told why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "library/common/Library_file.h"
#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"
#include "symbols/Part_memory.h"
#include "symbols/Variable_arranger.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"

namespace quarlo::test::part_memory {
namespace {

using Lines = std::vector<std::string>;

const std::string Fit_text =
    "The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device. ";

// ---- Code to the last word -------------------------------------------------

enum class Shape { Org, Lookupl };

struct Fit_device {
    const char* device;
    int end;          // one past the last program address
    int unit;         // addresses a NOP takes: 1 word, or 2 bytes on the 16-bit core
    const char* org;  // where the tail of the ORG program starts
    Lines config;     // the lines that write configuration words
};

// The program: its tail placed by ORG (the tail counts POS up to 6) or a
// LOOKUPL whose table the page guard moves to the last 256-word page (R
// reads entry 2, 13); `pad` NOPs end the tail, then FIN loops.
Lines Fit_program(const Fit_device& d, Shape shape, const Lines& config, int pad) {
    Lines lines = {"DEVICE " + std::string(d.device)};
    lines.insert(lines.end(), config.begin(), config.end());
    if (shape == Shape::Org) {
        lines.insert(lines.end(), {"DIM POS AS BYTE", "POS = 0", "GOTO TAIL", "ORG " + std::string(d.org), "TAIL:"});
        for (int i = 0; i < 6; ++i) lines.push_back("POS = POS + 1");
    } else {
        std::string entries;
        for (int i = 11; i <= 70; ++i) entries += (entries.empty() ? "" : ",") + std::to_string(i);
        lines.insert(lines.end(), {"DIM R AS BYTE", "DIM I AS BYTE", "I = 2", "GOTO TAIL", "ORG $1EC0", "TAIL:",
                                   "R = LOOKUPL I, [" + entries + "]"});
    }
    for (int i = 0; i < pad; ++i) lines.push_back("NOP");
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

// The part's one limit: program memory less 2 words, or 2 bytes.
int Limit(const Fit_device& d) { return d.end - 2; }

// Code past the last word that fits: the refusal names the limit.
std::string Needs_text(const Fit_device& d, int needs) {
    const char* unit = d.unit == 2 ? " bytes" : " words";
    return Fit_text + "The program needs " + std::to_string(needs) + unit + "; at most " + std::to_string(Limit(d)) +
           unit + " are available.";
}

// Compiles the program that must be refused: the fit message alone, no HEX.
// `needs` 0: the figure is only more than the program memory (gpasm lists
// no word that it refused to lay over the configuration word).
void Expect_refused(const Fit_device& d, const Lines& lines, int needs, const std::string& where) {
    Chip_program program;
    EXPECT_FALSE(program.Compile(lines)) << where;
    const Lines result = program.Result();
    if (needs > 0) {
        EXPECT_EQ(result, (Lines{"ERROR", Needs_text(d, needs)})) << where << program.Report();
    } else {
        std::smatch figure;
        ASSERT_EQ(result.size(), 2u) << where << program.Report();
        EXPECT_EQ(result[0], "ERROR") << where;
        ASSERT_TRUE(std::regex_match(result[1], figure, std::regex(Fit_text + "The program needs ([0-9]+) words.*")))
            << where << program.Report();
        EXPECT_GT(std::stoi(figure[1]), d.end) << where;
    }
    EXPECT_FALSE(File_exists(Compile_fixture::Output(program.source, ".HEX"))) << where;
}

// The symbol of the listing whose name begins with the prefix, or -1.
int64_t First_symbol_with(const Simulation& sim, const std::string& prefix) {
    for (const auto& [name, value] : sim.symbols)
        if (name.rfind(prefix, 0) == 0) return value;
    return -1;
}

void Expect_fit_at_the_last_word(const Fit_device& d, Shape shape) {
    const std::string what = std::string(d.device) + (shape == Shape::Org ? " ORG" : " LOOKUPL");
    // The code's end without padding tells how many NOPs end it on the last
    // word that fits.
    int exact = 0;
    {
        Chip_program program;
        ASSERT_TRUE(program.Compile(Fit_program(d, shape, {}, 0))) << what << program.Report();
        ASSERT_LT(Compile.Own_code_end, Limit(d)) << what;
        exact = (Limit(d) - Compile.Own_code_end) / d.unit;
    }
    for (const Lines& config : {Lines{}, d.config}) {
        const std::string where = what + (config.empty() ? "" : " with configuration words");
        Chip_program program;
        ASSERT_TRUE(program.Compile(Fit_program(d, shape, config, exact))) << where << program.Report();
        EXPECT_EQ(Compile.Own_code_end, Limit(d)) << where << ": the last word is the last that fits";
        EXPECT_EQ(Compile.Code_end, Limit(d)) << where;
        const Simulation sim = program.Run(d.device, "FIN", 20000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
        if (shape == Shape::Org) {
            EXPECT_EQ(sim.byte("POS"), 6) << where;
        } else {
            EXPECT_EQ(First_symbol_with(sim, "SO@LB"), 0x1F00) << where << ": the guard moves the table";
            EXPECT_EQ(sim.byte("_R"), 13) << where;
        }
        // One word more: on the 16F877A the code ends on address 8190, and
        // needs 8191 words.
        Expect_refused(d, Fit_program(d, shape, config, exact + 1), Limit(d) + d.unit, where + ", one word past");
        // On past the end of program memory, over the ID words onto the
        // configuration word (0x2007) that the CONFIG line wrote.
        if (!config.empty() && d.unit == 1)
            Expect_refused(d, Fit_program(d, shape, config, exact + d.end - Limit(d) + 8), 0,
                           where + ", eight words past the end");
    }
}

const Fit_device Fit_16f877a{"16F877A", 0x2000, 1, "$1FF0", {"CONFIG HS_OSC, WDT_OFF, LVP_OFF"}};
const Fit_device Fit_16f887{"16F887", 0x2000, 1, "$1FF0", {"CONFIG HS_OSC, WDT_OFF, LVP_OFF"}};
// The 16-bit core has no CONFIG statement: the assembler's CONFIG directive
// in an ASM block writes its configuration bytes.
const Fit_device Fit_18f452{"18F452", 0x8000, 2, "$7FE0", {"ASM", "\tCONFIG OSC = HS, WDT = OFF", "ENDASM"}};

TEST(Part_memory, CodeEndsOnTheLastWordOfThe16F877A) {
    if (!Require_chip_tools()) return;
    Expect_fit_at_the_last_word(Fit_16f877a, Shape::Org);
    Expect_fit_at_the_last_word(Fit_16f877a, Shape::Lookupl);
}

TEST(Part_memory, CodeEndsOnTheLastWordOfThe16F887) {
    if (!Require_chip_tools()) return;
    Expect_fit_at_the_last_word(Fit_16f887, Shape::Org);
    Expect_fit_at_the_last_word(Fit_16f887, Shape::Lookupl);
}

TEST(Part_memory, CodeEndsOnTheLastWordOfA18F452) {
    if (!Require_chip_tools()) return;
    Expect_fit_at_the_last_word(Fit_18f452, Shape::Org);
}

// ---- Told before the assembler runs ------------------------------------------

// `nops` NOPs, then FIN loops.
Lines Nop_program(const std::string& device, int nops) {
    Lines lines = {"DEVICE " + device};
    lines.insert(lines.end(), static_cast<std::size_t>(nops), "NOP");
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

struct Nop_device {
    const char* device;
    int end;   // program memory: words, bytes on the 16-bit core
    int unit;  // addresses a NOP takes
    const char* units;
};

std::string Fit_figures(const Nop_device& d, const std::string& needs) {
    return Fit_text + "The program needs " + needs + d.units + "; at most " + std::to_string(d.end - 2) + d.units +
           " are available.";
}

// A program whose own instructions pass the end of program memory is
// refused by the count of the words the compiler wrote, before gpasm runs:
// the fit message alone, with the least the program needs, and none of
// gpasm's outputs (no listing, no error file with a page error for each
// word on the 16F628A's second page on, no HEX, no .cod).
TEST(Part_memory, CodeFarPastTheEndIsRefusedWithoutRunningTheAssembler) {
    const std::pair<Nop_device, int> cases[] = {{{"10F200", 256, 1, " words"}, 300},
                                                {{"16F628A", 2048, 1, " words"}, 2300},
                                                {{"18F1220", 4096, 2, " bytes"}, 2100}};
    for (const auto& [d, nops] : cases) {
        SCOPED_TRACE(d.device);
        Chip_program program;
        EXPECT_FALSE(program.Compile(Nop_program(d.device, nops)));
        EXPECT_GE(Compile.Code_size_at_least, nops * d.unit);
        EXPECT_EQ(program.Result(),
                  (Lines{"ERROR", Fit_figures(d, "at least " + std::to_string(Compile.Code_size_at_least))}))
            << program.Report();
        for (const char* output : {".LST", ".ERR", ".HEX", ".cod"})
            EXPECT_FALSE(File_exists(Compile_fixture::Output(program.source, output))) << output;
    }
}

// The count never refuses a program that fits: a program whose last word
// is the last that fits (program memory less 2 words, or 2 bytes) compiles,
// its size read from gpasm's listing, and runs. One word more is refused:
// where the count of the compiler's words is exact (NOPs, and a library the
// count reads whole), before gpasm runs; on the 12F509, whose count stays
// a word short of the listing's, by the listing.
TEST(Part_memory, AProgramJustInsideIsAssembledAndCheckedByItsListing) {
    if (!Require_chip_tools()) return;
    const std::pair<Nop_device, bool> cases[] = {{{"10F200", 256, 1, " words"}, true},
                                                 {{"16F84", 1024, 1, " words"}, true},
                                                 {{"18F1220", 4096, 2, " bytes"}, true},
                                                 {{"12F509", 1024, 1, " words"}, false}};
    for (const auto& [d, told_early] : cases) {
        SCOPED_TRACE(d.device);
        int exact = 0;
        {
            Chip_program program;
            ASSERT_TRUE(program.Compile(Nop_program(d.device, 0))) << program.Report();
            exact = (d.end - 2 - Compile.Code_size) / d.unit;
        }
        {
            Chip_program program;
            ASSERT_TRUE(program.Compile(Nop_program(d.device, exact))) << program.Report();
            EXPECT_EQ(Compile.Code_size, d.end - 2) << "the listing's size";
            EXPECT_LE(Compile.Code_size_at_least, Compile.Code_size);
            const Simulation sim = program.Run(d.device, "FIN", 20000);
            EXPECT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        }
        Chip_program program;
        EXPECT_FALSE(program.Compile(Nop_program(d.device, exact + 1)));
        const std::string needs = std::to_string(d.end - 2 + d.unit);
        EXPECT_EQ(program.Result(), (Lines{"ERROR", Fit_figures(d, (told_early ? "at least " : "") + needs)}))
            << program.Report();
        EXPECT_EQ(File_exists(Compile_fixture::Output(program.source, ".ERR")), !told_early) << "gpasm ran";
        EXPECT_FALSE(File_exists(Compile_fixture::Output(program.source, ".HEX")));
    }
}

// NOPs counted on the 16F877A: a program of 8190 words runs, one of 8191
// words is refused with the limit the ORG and LOOKUPL code that ends on
// address 8190 gets (above). Its GOTO to the last page takes page-select
// words: the NOPs that fill it are found from the listing's count.
TEST(Part_memory, The16F877AsCountIsHeldAgainstTheSameLimit) {
    if (!Require_chip_tools()) return;
    const Nop_device d{"16F877A", 8192, 1, " words"};
    int nops = 8000;
    {
        Chip_program program;
        ASSERT_TRUE(program.Compile(Nop_program(d.device, nops))) << program.Report();
        nops += d.end - 2 - Compile.Code_size;
    }
    {
        Chip_program program;
        ASSERT_TRUE(program.Compile(Nop_program(d.device, nops))) << program.Report();
        ASSERT_EQ(Compile.Code_size, 8190) << "the listing's size";
        const Simulation sim = program.Run(d.device, "FIN", 20000);
        EXPECT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    }
    Chip_program program;
    EXPECT_FALSE(program.Compile(Nop_program(d.device, nops + 1)));
    // Told by the listing, or before gpasm runs by the compiler's own count.
    const bool assembled = File_exists(Compile_fixture::Output(program.source, ".ERR"));
    EXPECT_EQ(program.Result(), (Lines{"ERROR", Fit_figures(d, (assembled ? "" : "at least ") + std::string("8191"))}))
        << program.Report();
    EXPECT_FALSE(File_exists(Compile_fixture::Output(program.source, ".HEX")));
}

// Code placed high by ORG and followed by code an ORG puts back down: its
// highest word decides, not the last one laid. A subroutine at 8189 ends on
// the last word that fits and runs; ORG 8190 is refused on its own line, as
// no code placed there can fit.
TEST(Part_memory, CodeOrgedBackDownIsHeldByItsHighestWord) {
    if (!Require_chip_tools()) return;
    const auto program_at = [](const std::string& top) {
        return Lines{"DEVICE 16F877A", "DIM POS AS BYTE", "POS = 0", "GOTO MAIN", "ORG " + top, "TOP:", "RETURN",
                     "ORG $100",       "MAIN:",           "GOSUB TOP", "POS = 9", "FIN:", "GOTO FIN"};
    };
    {
        Chip_program program;
        ASSERT_TRUE(program.Compile(program_at("$1FFD"))) << program.Report();
        EXPECT_EQ(Compile.Own_code_end, 8190);
        const Simulation sim = program.Run("16F877A", "FIN", 20000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("POS"), 9);
    }
    Chip_program program;
    EXPECT_FALSE(program.Compile(program_at("$1FFE")));
    EXPECT_EQ(program.Result(),
              (Lines{"ERROR", "Error at Line [5]\tIn file [prog.bas]\t\t*** ORG address 8190 is past the program "
                              "memory a program may take: at most 8190 words. Only 0 to 8189 allowed! ***"}))
        << program.Report();
    EXPECT_FALSE(File_exists(Compile_fixture::Output(program.source, ".HEX")));
}

// ---- The 12-bit core's top ------------------------------------------------------

// The 12F509's last word is its reset vector (SET_OSCCAL with a value lays
// its movlw there), and the return stubs of its GOSUBs lie below it: two
// GOSUBs take the 8 words from 1015 on. The program's tail, placed by ORG,
// adds 5 to POS, and 1 more by each GOSUB; `pad` NOPs end it, then FIN
// loops.
Lines Twelve_bit_top_program(bool gosubs, int pad) {
    Lines lines = {"DEVICE 12F509", "SET_OSCCAL 36", "DIM POS AS BYTE", "POS = 0"};
    if (gosubs) lines.push_back("GOSUB ADD");
    lines.push_back("GOTO TAIL");
    if (gosubs) lines.insert(lines.end(), {"ADD:", "POS = POS + 1", "RETURN"});
    lines.insert(lines.end(), {"ORG $3E0", "TAIL:", "POS = POS + 5"});
    if (gosubs) lines.push_back("GOSUB ADD");
    for (int i = 0; i < pad; ++i) lines.push_back("NOP");
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

// The reset vector and the stubs are no code of the program's own: a
// program whose own code ends on the last word that fits (1022), or on the
// stubs' first word, runs with them above it. One word more is refused: on
// the last word that fits, naming the limit; on the stubs, past the end of
// program memory (the stubs need their words again).
TEST(Part_memory, TwelveBitCodeFitsBelowTheResetVectorAndTheGosubStubs) {
    if (!Require_chip_tools()) return;
    const Fit_device d{"12F509", 1024, 1, "$3E0", {}};
    for (const bool gosubs : {false, true}) {
        const std::string where = gosubs ? "with GOSUB stubs" : "the reset vector alone";
        const int own_end = gosubs ? 1015 : Limit(d);
        int exact = 0;
        {
            Chip_program program;
            ASSERT_TRUE(program.Compile(Twelve_bit_top_program(gosubs, 0))) << where << program.Report();
            ASSERT_LT(Compile.Own_code_end, own_end) << where;
            exact = own_end - Compile.Own_code_end;
        }
        {
            Chip_program program;
            ASSERT_TRUE(program.Compile(Twelve_bit_top_program(gosubs, exact))) << where << program.Report();
            EXPECT_EQ(Compile.Own_code_end, own_end) << where;
            EXPECT_EQ(Compile.Code_end, d.end) << where << ": the reset vector on the last word";
            const Simulation sim = program.Run(d.device, "FIN", 20000);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
            EXPECT_EQ(sim.byte("POS"), gosubs ? 7 : 5) << where;
        }
        Expect_refused(d, Twelve_bit_top_program(gosubs, exact + 1), gosubs ? 0 : Limit(d) + 1,
                       where + ", one word past");
    }
}

// ---- Code below the float routines at the top ---------------------------------

// A 16F877A program whose library is too large for the float routines to
// stand in page 0: the library moves them to the top of program memory
// (org 8192 - 1023). Program code may take every word below them; the
// float routines' own words count against nothing else. `pad` NOPs end the
// code, then FIN loops.
Lines Float_top_program(int pad) {
    Lines lines = {"DEVICE 16F877A", "DECLARE XTAL 20", "ALL_DIGITAL ON", "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD",
                   "DIM F AS FLOAT", "DIM G AS FLOAT", "DIM RESULT AS WORD", "DIM BIG[20] AS BYTE",
                   "F = 7", "G = F * 1.5", "G = G / 2", "G = G + 0.75", "G = G - 1", "RESULT = G",
                   "GOTO MAIN_CODE",
                   // Routines the library writes for statements that never run.
                   "PRINT AT 1, 1, \"Hi\", DEC W, HEX B, BIN B, SDEC W, REP \"-\"\\3, DEC D, F", "CLS",
                   "RSOUT \"Hi\", DEC W, HEX B, STR BIG\\3, REP \"x\"\\2, F", "B = RSIN", "RSIN B",
                   "SEROUT PORTB.0, 84, [STR BIG\\3, DEC W, HEX B, BIN B]", "SERIN PORTB.1, 84, [B]",
                   "SEROUT2 PORTB.0, 84, [B]", "SERIN2 PORTB.1, 84, [B]", "DEBUG B", "DEBUGIN B",
                   "HSEROUT [\"Hi\", DEC W, F]", "HSERIN [B]", "HRSOUT \"A\", DEC B", "B = HRSIN",
                   "BUSOUT $A0, 5, [B]", "BUSIN $A0, 5, [B]", "HBUSOUT $A0, 5, [B]", "HBUSIN $A0, 5, [B]",
                   "SHOUT PORTB.2, PORTB.3, MSBFIRST, [B]", "SHIN PORTB.2, PORTB.3, MSBPRE, [B]",
                   "OWRITE PORTB.4, 1, [B]", "OREAD PORTB.4, 1, [B]", "XOUT PORTB.5, PORTB.6, [W\\B]",
                   "XIN PORTB.5, PORTB.6, [W]", "PULSOUT PORTB.7, 100", "W = PULSIN PORTB.7, 1",
                   "PWM PORTB.7, 100, 10", "HPWM 1, 128, 2000", "B = POT PORTB.7, 255", "W = RCIN PORTB.7, 1",
                   "W = COUNT PORTB.7, 100", "FREQOUT PORTB.7, 100, 1000",
                   "SOUND PORTB.7, [100, 10]", "SOUND2 PORTB.7, PORTB.6, [500\\600\\10]", "B = ADIN 0",
                   "EWRITE 0, [B]", "B = EREAD 0", "B = INKEY", "SERVO PORTB.7, 100", "BIN2BCD D, BIG",
                   "BCD2BIN BIG, D", "D = D * W", "D = D / W", "B = SQR W",
                   "MAIN_CODE:"};
    for (int i = 0; i < pad; ++i) lines.push_back("NOP");
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

TEST(Part_memory, CodeEndsOnTheLastWordBelowTheFloatRoutinesAtTheTop) {
    if (!Require_chip_tools()) return;
    constexpr int top = 8192 - 1023;  // the float routines' first word
    int exact = 0;
    {
        Chip_program program;
        ASSERT_TRUE(program.Compile(Float_top_program(0))) << program.Report();
        ASSERT_NE(program.Library().find("\torg " + std::to_string(top) + "\r\n"), std::string::npos)
            << "the float routines are not moved to the top";
        ASSERT_LT(Compile.Own_code_end, top);
        exact = top - Compile.Own_code_end;
    }
    {
        Chip_program program;
        ASSERT_TRUE(program.Compile(Float_top_program(exact))) << program.Report();
        EXPECT_EQ(Compile.Own_code_end, top) << "the last word below the float routines";
        EXPECT_GT(Compile.Code_size, 7169 + 300) << "every word gpasm counts, the float routines too";
        const Simulation sim = program.Run("16F877A", "FIN", 40000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.value("RESULT", 2), 5) << "7 x 1.5 / 2 + 0.75 - 1 by the float routines at the top";
    }
    Chip_program program;
    EXPECT_FALSE(program.Compile(Float_top_program(exact + 1)));
    EXPECT_EQ(program.Result(), (Lines{"ERROR", Fit_text + "The program needs " + std::to_string(top + 1) +
                                                    " words; at most " + std::to_string(top) +
                                                    " words are available."}))
        << program.Report();
    EXPECT_FALSE(File_exists(Compile_fixture::Output(program.source, ".HEX")));
}

// The count of the compiler's words against the listing's size, on
// programs that take most of the library's routines: never above it (it
// never refuses what fits), and two thirds of it at the least (it tells a
// program far too large). The 16F877A's float routines lie at the top of
// its memory.
TEST(Part_memory, TheCountOfTheCompilersWordsIsNeverAboveTheListingsSize) {
    if (!Require_chip_tools()) return;
    Lines pic18 = Float_top_program(0);
    pic18[0] = "DEVICE 18F452";
    const Lines small = {"DEVICE 12F509", "DIM A AS BYTE", "DIM W AS WORD", "DIM T[8] AS BYTE", "W = W * A",
                         "W = W / 7", "A = LOOKUPL A, [1, 2, 300]", "T[A] = W", "GOSUB SUB", "DELAYMS 10",
                         "RSOUT DEC W", "NAP 1", "CLEAR", "FIN:", "GOTO FIN", "SUB:", "RETURN"};
    for (const Lines& lines : {Float_top_program(0), pic18, small}) {
        SCOPED_TRACE(lines[0]);
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        EXPECT_LE(Compile.Code_size_at_least, Compile.Code_size);
        EXPECT_GE(Compile.Code_size_at_least * 3, Compile.Code_size * 2);
    }
}

// ---- AT on bytes that hold nothing -----------------------------------------

// Each declaration is one error on its DIM line (line 2), naming the address.
TEST(Part_memory, AtOnBytesThatHoldNothingIsOneErrorOnItsLine) {
    struct At_case {
        const char* device;
        std::string declaration;
        std::string error;
    };
    const std::string all_ram = ". Choose an address whose 2 bytes are all RAM";
    const At_case cases[] = {
        {"10F200", "DIM X AS BYTE AT $0A", "AT address 10 holds neither RAM nor a register of the 10F200. Its RAM is 16 to 31"},
        {"10F200", "DIM X AS WORD AT $0F", "AT address 15 holds neither RAM nor a register of the 10F200. Its RAM is 16 to 31"},
        {"10F200", "DIM X AS WORD AT $1F",
         "WORD Variable 'X' AT address 31 runs past the end of the device's data memory (address 31)" + all_ram},
        {"16F628A", "DIM X AS BYTE AT $150",
         "AT address 336 holds neither RAM nor a register of the 16F628A. Its RAM is 32 to 127, 160 to 239, 288 to 335"},
        {"16F628A", "DIM A[20] AS BYTE AT $140",
         "BYTE array 'A' AT address 320 runs onto address 336, which holds neither RAM nor a register of the 16F628A. "
         "Choose an address whose 20 bytes are all RAM"},
        {"16F877A", "DIM X AS DWORD AT $1FE",
         "DWORD Variable 'X' AT address 510 runs past the end of the device's data memory (address 511). Choose an "
         "address whose 4 bytes are all RAM"},
        {"18F452", "DIM X AS BYTE AT $700", "AT address 1792 holds neither RAM nor a register of the 18F452. Its RAM is 0 to 1535"},
        {"18F452", "DIM X AS WORD AT $FFF",
         "WORD Variable 'X' AT address 4095 runs past the end of the device's data memory (address 4095)" + all_ram},
        {"18F452", "DIM X AS WORD AT $5FF",
         "WORD Variable 'X' AT address 1535 runs onto address 1536, which holds neither RAM nor a register of the "
         "18F452" + all_ram},
        {"18F452", "DIM X AS BYTE AT 0x100000000", "AT address 0x100000000 is outside the device's RAM. Only 0 to 4095 allowed"},
        {"18F452", "DIM X AS BYTE AT 0b1" + std::string(32, '0'),
         "AT address 0b1" + std::string(32, '0') + " is outside the device's RAM. Only 0 to 4095 allowed"},
    };
    for (const At_case& c : cases) {
        const std::string name = c.declaration.substr(4, c.declaration.find_first_of(" [", 4) - 4);
        const std::string use = name + (c.declaration.find('[') != std::string::npos ? "[1] = 5" : " = 5");
        const std::string error = Only_error({"DEVICE " + std::string(c.device), c.declaration, use, "END"});
        EXPECT_EQ(error, "Error at Line [2]\tIn file [prog.bas]\t\t*** " + c.error + "! ***")
            << c.device << ": " << c.declaration;
    }
}

// The six save bytes at the end of a USB part's bank 0 (250 to 255) are
// kept only for a program with a USB statement, whose support saves its
// registers there: without one (and with no interrupt) AT 255 is a byte of
// the program's, which holds what it writes. Where the bytes are kept the
// one error names what takes them (the USB support; on a 16F877A with a
// handler, the interrupt), and a line that uses the refused variable adds
// none (the 18F4550's second error names the USB files the test lacks).
TEST(Part_memory, TheSaveBytesAreKeptOnlyForWhatTakesThem) {
    if (!Require_chip_tools()) return;
    Chip_program own;
    ASSERT_TRUE(own.Compile({"DEVICE 18F4550", "XB VAR BYTE AT 255", "DIM YW AS WORD AT 250", "XB = 77",
                             "YW = 4660", "FIN:", "GOTO FIN"}))
        << own.Report();
    const Simulation sim = own.Run("18F4550", "FIN", 200000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.at(255), 77) << "XB AT 255";
    EXPECT_EQ(sim.at(250) + 256 * sim.at(251), 4660) << "YW AT 250";

    Chip_program usb;
    EXPECT_FALSE(usb.Compile({"DEVICE 18F4550", "DECLARE USB_DESCRIPTOR \"DESC.ASM\"", "XB VAR BYTE AT 255", "XB = 5",
                              "USBINIT", "END"}));
    const auto errors = usb.Result_lines_starting("Error at");
    ASSERT_EQ(errors.size(), 2u) << usb.Report();
    EXPECT_EQ(errors[0], "Error at Line [3]\tIn file [prog.bas]\t\t*** AT address 255 is one of the USB support's save "
                         "bytes (250 to 255): the USB support of USBINIT, USBIN and USBOUT saves its registers there. "
                         "Choose another address! ***");
    EXPECT_NE(errors[1].find("Error at Line [5]"), std::string::npos) << errors[1];

    EXPECT_EQ(Only_error({"DEVICE 16F877A", "ON_INTERRUPT GOTO ISR", "XB VAR BYTE AT 127", "XB = 5", "ISR:",
                          "CONTEXT RESTORE", "END"}),
              "Error at Line [3]\tIn file [prog.bas]\t\t*** AT address 127 is one of the interrupt's save bytes (124 "
              "to 127): the interrupt saves its registers there. Choose another address! ***");
}

// Where every byte exists the variable holds what the program writes: the
// last byte of a bank's RAM, a WORD that ends on the last byte of the
// RAM.
TEST(Part_memory, AtWhereTheBytesExistHoldsTheValue) {
    if (!Require_chip_tools()) return;
    struct Run_case {
        const char* device;
        Lines lines;
        std::vector<std::pair<std::string, int>> values;  // (variable, value, two bytes for a WORD)
    };
    const Run_case cases[] = {
        {"16F628A", {"DIM X AS BYTE AT $14F", "DIM Y AS BYTE AT $EF", "X = 5", "Y = 6"}, {{"_X", 5}, {"_Y", 6}}},
        {"18F452", {"DIM X AS BYTE AT $5FF", "DIM W AS WORD AT $5FD", "X = 5", "W = 4660"}, {{"_X", 5}, {"_W", 4660}}},
        {"10F200", {"DIM X AS BYTE AT $1F", "X = 5"}, {{"_X", 5}}},
    };
    for (const Run_case& c : cases) {
        Chip_program program;
        Lines lines = {"DEVICE " + std::string(c.device)};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
        ASSERT_TRUE(program.Compile(lines)) << c.device << program.Report();
        const Simulation sim = program.Run(c.device, "FIN", 20000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << c.device << sim.log;
        for (const auto& [name, value] : c.values)
            EXPECT_EQ(value > 255 ? sim.value(name, 2) : sim.byte(name), value) << c.device << ": " << name;
    }
}

// An array AT a register outside bank 0 lies at the written address, its
// elements the registers from there on, for a constant index and a run-time
// one; the variable AT the next bank's first RAM byte stays apart.
TEST(Part_memory, AnArrayAtARegisterLiesAtTheWrittenAddress) {
    struct Text_case {
        const char* device;
        const char* declaration;
        const char* equate;
    };
    const Text_case texts[] = {
        {"16F877A", "DIM EX[2] AS BYTE AT $10C", "EX Equ 268"},
        {"16F877A", "DIM EX[2] AS BYTE AT $8C", "EX Equ 140"},
        {"16F877A", "DIM EX[2] AS BYTE AT $18C", "EX Equ 396"},
        {"16F877A", "DIM EX[1] AS WORD AT $10E", "EX Equ 270"},
        {"16F628A", "DIM EX[2] AS BYTE AT $8C", "EX Equ 140"},
        {"16F628A", "DIM EX[1] AS WORD AT $9A", "EX Equ 154"},
        {"16F887", "DIM EX[2] AS BYTE AT $10C", "EX Equ 268"},
        {"16F887", "DIM EX[2] AS WORD AT $8C", "EX Equ 140"},
    };
    for (const Text_case& c : texts) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(c.device), c.declaration, "EX[0] = 1", "STOP"}))
            << c.device << program.Report();
        EXPECT_NE(program.Asm().find(std::string("\n") + c.equate + "\r"), std::string::npos)
            << c.device << ": " << c.declaration << "\n" << program.Asm().substr(0, 600);
    }
    if (!Require_chip_tools()) return;
    // EEDATA, EEADR at $10C; EEDATH, EEADRH at $10E; PIE1 at $8C; TRISB at
    // $186 (past bank 3's low byte $70, where a RAM array's run-time index
    // would step over the shared bytes); bank 2's and bank 1's first RAM
    // bytes at $110 and $A0.
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM EX[2] AS BYTE AT $10C", "DIM EW[1] AS WORD AT $10E",
                                 "DIM EP[2] AS BYTE AT $8C", "DIM R2 AS BYTE AT $110", "DIM R1 AS BYTE AT $A0",
                                 "DIM ET[1] AS BYTE AT $186", "DIM I AS BYTE", "DIM J AS BYTE", "DIM BACK AS BYTE",
                                 "R2 = 11", "R1 = 22", "EX[0] = 77", "I = 1", "EX[I] = 4", "EW[0] = $0102",
                                 "EP[0] = $21", "J = 0", "ET[J] = $0F", "BACK = EX[I]", "FIN:", "GOTO FIN"}))
        << program.Report();
    const Simulation sim = program.Run("16F877A", "FIN", 20000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    const std::pair<int, int> bytes[] = {{0x10C, 77}, {0x10D, 4}, {0x10E, 2}, {0x10F, 1}, {0x8C, 0x21},
                                         {0x186, 0x0F}, {0x110, 11}, {0xA0, 22}};
    for (const auto& [address, value] : bytes)
        EXPECT_EQ(sim.ram[static_cast<std::size_t>(address)], value) << "at " << address;
    EXPECT_EQ(sim.byte("BACK"), 4);
}

// ---- The 18F2450: banks 0, 1 and 4 ---------------------------------------------

// The arrangement lays variables in every bank the part has, bank 4 too
// (past the USB block at its start), so the result offers the 768 bytes it
// lays in; an AT claim in bank 4 is a byte the arrangement goes round.
TEST(Part_memory, The18F2450LaysVariablesInBankFour) {
    const Lines program = {"DEVICE 18F2450",         "DIM A[200] AS BYTE", "DIM B[200] AS BYTE",
                           "DIM C[200] AS BYTE",     "DIM D[20] AS BYTE",  "DIM X AS BYTE AT $4FF",
                           "DIM I AS BYTE",          "FOR I = 0 TO 199",   "A[I] = I",
                           "B[I] = I",               "C[I] = I",           "NEXT",
                           "D[19] = 3",              "X = 4",              "END"};
    Chip_program compile;
    ASSERT_TRUE(compile.Compile(program)) << compile.Report();
    const Lines result = compile.Result();
    ASSERT_GE(result.size(), 3u);
    EXPECT_NE(result[2].find(" Variables used in the 18F2450 from a possible 768"), std::string::npos) << result[2];
    const Variable_layout c = Layout_of_array("C");
    ASSERT_TRUE(c.Known());
    EXPECT_TRUE(c.Contiguous());
    for (std::size_t n = 0; n < c.Size(); ++n) {
        const int32_t address = static_cast<int32_t>(c.Address_of_byte(n));
        EXPECT_EQ(address / 256, 4) << "C byte " << n << " at " << address;
        EXPECT_EQ(Data_place_of(address), Data_place::Ram) << "C byte " << n;
        EXPECT_FALSE(Is_kept_byte(address)) << "C byte " << n << ": the USB block";
        EXPECT_NE(address, 0x4FF) << "C byte " << n << ": the AT claim";
    }
    // More than the part has: refused, naming the RAM it offers.
    Chip_program larger;
    Lines more = program;
    more[4] = "DIM D[120] AS BYTE";
    EXPECT_FALSE(larger.Compile(more));
    EXPECT_NE(larger.Report().find("Not enough user RAM for all the variables used"), std::string::npos)
        << larger.Report();
}

// ---- Arrays AT the end of a bank's own RAM ---------------------------------

// The last byte of each bank's own RAM on the 16F877A, 16F887 and 16F88:
// past it lies the shared-RAM mirror (banks 1 to 3) or the next bank's
// registers (bank 0).
constexpr int Bank_ends[] = {0x7F, 0xEF, 0x16F, 0x1EF};

// One array AT the last bytes of each bank's RAM (A0 to A3: 17 BYTEs, or 9
// WORDs), or `past` bytes further (banks 0 to 2: the array is laid over
// the gap into the next bank); each filled by a run-time index with
// distinct values, then read back by a run-time index into a sum and by a
// constant index.
Lines Bank_end_program(const std::string& device, bool words, int past) {
    const int bytes = words ? 18 : 17;
    const int elements = words ? 9 : 17;
    const int banks = past > 0 ? 3 : 4;
    Lines lines = {"DEVICE " + device, "DIM I AS BYTE", "DIM SUM AS WORD"};
    for (int bank = 0; bank < banks; ++bank)
        lines.push_back("DIM A" + std::to_string(bank) + "[" + std::to_string(elements) + "] AS " +
                        (words ? "WORD" : "BYTE") + " AT " + std::to_string(Bank_ends[bank] - bytes + 1 + past));
    for (int bank = 0; bank < banks; ++bank) {
        lines.push_back("DIM LAST" + std::to_string(bank) + " AS WORD");
        lines.push_back("DIM FIRST" + std::to_string(bank) + " AS WORD");
    }
    lines.push_back("SUM = 0");
    for (int bank = 0; bank < banks; ++bank) {
        const std::string a = "A" + std::to_string(bank);
        const std::string value = words ? "I * 300 + " + std::to_string(bank * 1000 + 7) : "I + " + std::to_string(bank * 40 + 1);
        lines.insert(lines.end(), {"FOR I = 0 TO " + std::to_string(elements - 1), a + "[I] = " + value, "NEXT"});
    }
    for (int bank = 0; bank < banks; ++bank) {
        const std::string a = "A" + std::to_string(bank);
        lines.insert(lines.end(), {"FOR I = 0 TO " + std::to_string(elements - 1), "SUM = SUM + " + a + "[I]", "NEXT",
                                   "LAST" + std::to_string(bank) + " = " + a + "[" + std::to_string(elements - 1) + "]",
                                   "FIRST" + std::to_string(bank) + " = " + a + "[0]"});
    }
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

void Expect_bank_end_arrays(const std::string& device, bool words, int past) {
    const std::string where = device + (words ? " WORD" : " BYTE") + (past ? " one byte past" : "");
    Chip_program program;
    ASSERT_TRUE(program.Compile(Bank_end_program(device, words, past))) << where << program.Report();
    const Simulation sim = program.Run(device, "FIN", 200000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
    const int elements = words ? 9 : 17;
    int sum = 0;
    for (int bank = 0; bank < (past > 0 ? 3 : 4); ++bank) {
        const int first = words ? bank * 1000 + 7 : bank * 40 + 1;
        const int step = words ? 300 : 1;
        for (int i = 0; i < elements; ++i) sum += first + i * step;
        const std::string n = std::to_string(bank);
        EXPECT_EQ(sim.value("FIRST" + n, 2), first) << where << " bank " << n;
        EXPECT_EQ(sim.value("LAST" + n, 2), first + (elements - 1) * step) << where << " bank " << n;
        if (past == 0) {
            // The last element's last byte is the bank's last byte of RAM.
            EXPECT_EQ(sim.byte("A" + n, words ? 17 : 16),
                      words ? (first + (elements - 1) * step) >> 8 : first + elements - 1)
                << where << " bank " << n << ": address " << Bank_ends[bank];
        }
    }
    EXPECT_EQ(sim.value("SUM", 2), sum & 0xFFFF) << where;
}

TEST(Part_memory, ArraysAtTheLastBytesOfEachBanksRamHoldTheirElements) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16F887", "16F88"})
        for (const bool words : {false, true}) Expect_bank_end_arrays(device, words, 0);
}

// One byte more: in banks 0 to 2 the array is laid over the gap into the
// next bank's RAM and both index forms reach its elements there; past bank
// 3's RAM lies only the shared-RAM mirror: one error on the DIM line, for
// BYTE and WORD arrays.
TEST(Part_memory, ArraysOneBytePastABanksRamRunOnOrAreRefused) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16F887", "16F88"}) {
        for (const bool words : {false, true}) {
            Expect_bank_end_arrays(device, words, 1);
            const int bytes = words ? 18 : 17;
            const int address = Bank_ends[3] - bytes + 2;
            const std::string type = words ? "WORD" : "BYTE";
            const std::string error = type + " array 'A' AT address " + std::to_string(address) +
                                      " runs past the RAM of its bank onto address " + std::to_string(Bank_ends[3] + 1) +
                                      ", a mirror of address " + std::to_string(0x70) + ". Choose an address whose " +
                                      std::to_string(bytes) + " bytes are all RAM of their bank";
            const std::string declaration =
                "DIM A[" + std::to_string(words ? 9 : 17) + "] AS " + type + " AT " + std::to_string(address);
            EXPECT_EQ(Only_error({"DEVICE " + std::string(device), declaration, "A[1] = 5", "END"}),
                      "Error at Line [2]\tIn file [prog.bas]\t\t*** " + error + "! ***")
                << device << ": " << declaration;
        }
    }
}

// ---- Arrays beside the interrupt's save bytes ----------------------------

// With a handler the 14-bit parts keep the top of bank 0's RAM (and on the
// 16F873A, whose banks share none, 0xFF) for the interrupt's save bytes,
// and the bank's end for the lay-out lies below them. An array whose bytes
// as written meet one is one error on its DIM line naming the first it
// meets, as a variable on it is, never laid past them over the next bank's
// variables; its neighbours ending on the last byte below them are taken
// and hold, for a constant and a run-time index, what the program writes,
// beside a WORD array at the next bank's first byte.
TEST(Part_memory, AnArrayWhoseWrittenBytesMeetTheSaveBytesIsRefused) {
    const struct {
        const char* declaration;
        int first_save;  // the 16F873A's where it differs: 255
    } arrays[] = {{"DIM A[4] AS BYTE AT $7B", 124},
                  {"DIM A[2] AS BYTE AT $7C", 124},
                  {"DIM A[2] AS WORD AT $7B", 124},
                  {"DIM A[4] AS WORD AT $78", 124},
                  {"DIM A[8] AS BYTE AT $F8", 124}};
    const char* devices[] = {"16F877A", "16F628A", "16F88", "16F873A", "16F887"};
    for (const std::string device : devices) {
        for (const auto& a : arrays) {
            const bool own_bank_1 = device == "16F873A" && std::string(a.declaration).ends_with("$F8");
            const std::string save = own_bank_1 ? "255" : std::to_string(a.first_save);
            const std::string run = own_bank_1 ? "255 to 255" : "124 to 127";
            EXPECT_EQ(Only_error({"DEVICE " + device, "ON_INTERRUPT GOTO ISR", a.declaration, "A[1] = 5", "END",
                                  "ISR:", "CONTEXT RESTORE"}),
                      "Error at Line [3]\tIn file [prog.bas]\t\t*** AT address " + save +
                          " is one of the interrupt's save bytes (" + run +
                          "): the interrupt saves its registers there. Choose another address! ***")
                << device << ": " << a.declaration;
        }
    }
    if (!Require_chip_tools()) return;
    for (const std::string device : devices) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + device, "ON_INTERRUPT GOTO ISR", "DIM B7[2] AS BYTE AT $7A",
                                     "DIM W7[2] AS WORD AT $76", "DIM A8[2] AS WORD AT $A0", "DIM I AS BYTE",
                                     "A8[0] = 5000 : A8[1] = 6000", "I = 1", "B7[0] = 11 : B7[I] = 12",
                                     "W7[0] = 1234 : W7[I] = 4321", "FIN:", "GOTO FIN", "ISR:", "CONTEXT RESTORE"}))
            << device << program.Report();
        const Simulation sim = program.Run(device, "FIN", 20000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
        EXPECT_EQ(sim.at(0x7A), 11) << device;
        EXPECT_EQ(sim.at(0x7B), 12) << device;
        EXPECT_EQ(sim.at(0x76) + 256 * sim.at(0x77), 1234) << device;
        EXPECT_EQ(sim.at(0x78) + 256 * sim.at(0x79), 4321) << device;
        EXPECT_EQ(sim.at(0xA0) + 256 * sim.at(0xA1), 5000) << device;
        EXPECT_EQ(sim.at(0xA2) + 256 * sim.at(0xA3), 6000) << device;
    }
}

// ---- PIC18 arrays across the kept bytes ----------------------------------

// 240 bytes of padding lay the array from address 241 on, over bank 0's
// end into bank 1 (on a part with on-board USB too: a program without a USB
// statement keeps no save bytes there). Elements written by a run-time
// index are read by a constant index, and the reverse; the padding's last
// byte stays.
Lines Kept_bytes_program(const std::string& device, bool words) {
    Lines lines = {"DEVICE " + device, "DIM P[240] AS BYTE"};
    if (words) {
        lines.insert(lines.end(), {"DIM Q[15] AS WORD", "DIM I AS BYTE", "DIM J AS BYTE", "DIM A AS WORD",
                                   "DIM B AS WORD", "DIM C AS WORD", "DIM D AS WORD", "P[239] = 55",
                                   "FOR I = 0 TO 14", "Q[I] = I * 100", "NEXT", "A = Q[12]", "B = Q[4]",
                                   "Q[13] = 4660", "Q[3] = 999", "J = 13", "C = Q[J]", "J = 3", "D = Q[J]"});
    } else {
        lines.insert(lines.end(), {"DIM Q[30] AS BYTE", "DIM I AS BYTE", "DIM J AS BYTE", "DIM A AS BYTE",
                                   "DIM B AS BYTE", "DIM C AS BYTE", "DIM D AS BYTE", "P[239] = 55",
                                   "FOR I = 0 TO 29", "Q[I] = I + 100", "NEXT", "A = Q[20]", "B = Q[9]",
                                   "Q[25] = 7", "Q[8] = 77", "J = 25", "C = Q[J]", "J = 8", "D = Q[J]"});
    }
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

// The array's bytes one after another, every one a RAM byte and none kept.
void Expect_laid_whole(const std::string& where) {
    const Variable_layout q = Layout_of_array("Q");
    ASSERT_TRUE(q.Known()) << where;
    EXPECT_TRUE(q.Contiguous()) << where << ": Q from " << q.Address_of_byte(0);
    for (std::size_t n = 0; n < q.Size(); ++n) {
        EXPECT_EQ(Data_place_of(q.Address_of_byte(n)), Data_place::Ram) << where << ": byte " << n;
        EXPECT_FALSE(Is_kept_byte(q.Address_of_byte(n))) << where << ": byte " << n;
    }
}

TEST(Part_memory, Pic18ArrayElementsLieWhereBothIndexFormsReachThem) {
    if (!Require_chip_tools()) return;
    struct Expected {
        int a, b, c, d;
    };
    for (const char* device : {"18F4550", "18F452"}) {
        for (const bool words : {false, true}) {
            const std::string where = std::string(device) + (words ? " WORD array" : " BYTE array");
            Chip_program program;
            ASSERT_TRUE(program.Compile(Kept_bytes_program(device, words))) << where << program.Report();
            Expect_laid_whole(where);
            const Simulation sim = program.Run(device, "FIN", 200000);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
            const Expected e = words ? Expected{1200, 400, 4660, 999} : Expected{120, 109, 7, 77};
            const int size = words ? 2 : 1;
            EXPECT_EQ(sim.value("_A", size), e.a) << where << ": run-time write, constant read";
            EXPECT_EQ(sim.value("_B", size), e.b) << where << ": run-time write, constant read";
            EXPECT_EQ(sim.value("_C", size), e.c) << where << ": constant write, run-time read";
            EXPECT_EQ(sim.value("_D", size), e.d) << where << ": constant write, run-time read";
            EXPECT_EQ(sim.byte("_P#239"), 55) << where << ": the padding's last byte";
        }
    }
}

// The 18F13K50 (no simulator model) has no bank 1: bank 0's RAM ends at
// 249 and the next RAM is bank 2's, from 512. An array there is laid whole
// as well.
TEST(Part_memory, Pic18ArraysAreLaidWholeOverABankThePartLacks) {
    for (const bool words : {false, true}) {
        Chip_program program;
        ASSERT_TRUE(program.Compile(Kept_bytes_program("18F13K50", words))) << program.Report();
        Expect_laid_whole(std::string("18F13K50") + (words ? " WORD array" : " BYTE array"));
    }
}

// The 18F97J60 family (no simulator model): 0xF00-0xF5F is RAM (bank 15),
// above the Ethernet registers at 0xE80-0xEFF. An array AT 0xF00 takes its
// 96 bytes; CLEAR clears bank 15 on its own and the rest from 0xE7F down,
// writing no register between them.
TEST(Part_memory, TheJ60FamilysTopBankIsRamAndClearLeavesTheRegistersBelowIt) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 18F97J60", "DIM T[96] AS BYTE AT 0xF00", "T[95] = 5", "CLEAR", "STOP"}))
        << program.Report();
    EXPECT_EQ(program.Statement_text("CLEAR"),
              "\tLfsr 0,3840\n\tClrf POSTINC0\n\tMovlw 96\n\tXorwf FSR0L,W\n\tBnz $ - 6\n\tLfsr 0,3711\n"
              "\tClrf POSTDEC0\n\tMovfw FSR0L\n\tIorwf FSR0H,W\n\tBnz $ - 6\n\tClrf INDF0\n");
    Chip_program one_past;
    EXPECT_FALSE(one_past.Compile({"DEVICE 18F97J60", "DIM T[97] AS BYTE AT 0xF00", "STOP"}));
}

// The on-board USB block of a PIC18 (54 bytes from 768, after bank 2's end)
// is kept only for a program with a USB statement: then the arrangement
// places no variable on it, an array that would run onto it goes past it,
// whole, and AT on it is refused naming the USB support. Without one, its
// bytes are the program's like any other RAM.
TEST(Part_memory, Pic18VariablesStayOffTheUsbBlockOnlyWithAUsbStatement) {
    const Chip_program::Lines arrays = {"DEVICE 18F4550",  "DIM A1[250] AS BYTE", "DIM A2[250] AS BYTE",
                                        "DIM A3[200] AS BYTE", "DIM W1 AS WORD",  "DIM Q[80] AS BYTE",
                                        "DIM B1 AS BYTE",   "A1[0] = 1",          "A2[0] = 2",
                                        "A3[0] = 3",        "W1 = 4",             "Q[0] = 5",
                                        "B1 = 6"};
    Chip_program program;
    Chip_program::Lines with_usb = arrays;
    with_usb.insert(with_usb.end(), {"USBINIT", "END"});
    // The USB support files do not come with the compiler, so the compile
    // ends in their refusal; the arrangement is laid all the same.
    program.Compile(with_usb);
    for (const Variable_entry& entry : Symbols.Variable_table) {
        if (Is_arranged_kind(entry.declaration_kind)) {
            EXPECT_FALSE(Is_kept_byte(entry.address)) << entry.name << " at " << entry.address;
        }
    }
    Expect_laid_whole("18F4550 Q");
    EXPECT_GE(Layout_of_array("Q").Address_of_byte(0), 822);
    Chip_program at_block;
    at_block.Compile({"DEVICE 18F4550", "DIM Q AS WORD AT 767", "Q = 5", "USBINIT", "END"});
    EXPECT_TRUE(at_block.Report().find("*** AT address 768 is one of the on-board USB support's bytes (768 to 821). "
                                       "Choose another address! ***") != std::string::npos)
        << at_block.Report();

    Chip_program::Lines without_usb = arrays;
    without_usb.push_back("END");
    Chip_program free_block;
    ASSERT_TRUE(free_block.Compile(without_usb)) << free_block.Report();
    EXPECT_LT(Layout_of_array("Q").Address_of_byte(0), 768) << "Q takes the bytes no USB support keeps";
    Chip_program at_free;
    EXPECT_TRUE(at_free.Compile({"DEVICE 18F4550", "DIM R AS WORD AT 767", "R = 5", "END"})) << at_free.Report();
}

// ---- 12-bit pin-direction copies under an AT claim --------------------------

// The equates of the library file: name = value.
std::map<std::string, int> Library_equates(const Lines& library) {
    std::map<std::string, int> equates;
    std::smatch m;
    for (const std::string& line : library)
        if (std::regex_match(line, m, std::regex(R"(([A-Z_@#0-9]+) = ([0-9]+))"))) equates[m[1]] = std::stoi(m[2]);
    return equates;
}

// The file-register operand a library line names by number (movwf 9,
// andwf 9,w, bsf 9,bitout, if (x == 9)), or -1.
int Named_register(const std::string& line) {
    std::smatch m;
    if (std::regex_search(line, m, std::regex(R"(^\S*\s+(movwf|movfw|andwf|iorwf|xorwf|clrf|bsf|bcf|incf|decf|comf|rlf|rrf|swapf|addwf|subwf|decfsz|incfsz|btfsc|btfss) ([0-9]+)(,|$))")))
        return std::stoi(m[2]);
    if (std::regex_search(line, m, std::regex(R"(^\s*if \(\w+ == ([0-9]+)\)$)"))) return std::stoi(m[1]);
    return -1;
}

// The library file names the copies at their equates' addresses: before
// each "tris <port>" the nearest line that names a register by number names
// the port's copy (a write of W into it, a read of it, the tails' test of
// the destination), and no line names the byte the program's AT claims.
void Expect_copies_at_their_equates(const Lines& lines, int claimed, const std::string& where) {
    const auto equates = Library_equates(lines);
    const std::map<int, std::string> copy_of_port = {{5, "TRISA"}, {6, "TRISB"}, {7, "TRISC"}};
    int checked = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        EXPECT_NE(Named_register(lines[n]), claimed) << where << ": line " << n + 1 << " \"" << lines[n] << "\"";
        std::smatch m;
        if (!std::regex_match(lines[n], m, std::regex(R"(\ttris ([0-9]+))"))) continue;
        const std::string copy = copy_of_port.at(std::stoi(m[1]));
        ASSERT_TRUE(equates.count(copy)) << where << ": no equate of " << copy;
        std::size_t before = n;
        while (before > 0 && Named_register(lines[before - 1]) < 0) --before;
        ASSERT_GT(before, 0u) << where;
        EXPECT_EQ(Named_register(lines[before - 1]), equates.at(copy))
            << where << ": line " << before << " \"" << lines[before - 1] << "\" before the tris of line " << n + 1;
        ++checked;
    }
    EXPECT_GT(checked, 0) << where;
}

// gpsim's value of a TRIS register ("tris = 0xfd") after the marker in its
// output; -1 when missing.
int Tris_after(const std::string& output, const std::string& marker) {
    const std::size_t at = output.find(marker + "\n");
    std::smatch m;
    const std::string rest = at == std::string::npos ? "" : output.substr(at + marker.size());
    if (!std::regex_search(rest, m, std::regex(R"(\btris[bc]? = 0x([0-9a-f]+))"))) return -1;
    return std::stoi(m[1], nullptr, 16);
}

struct Copy_case {
    const char* device;
    int claimed;  // the first byte of bank 0's RAM, where the copy would lie
    const char* port;
    const char* tris;  // gpsim's name of the port's TRIS register
};

// HIGH on a constant pin from reset (the start-up set the copy), then on a
// pin number in a variable after Y = 7: Y keeps 7, the copy and TRIS agree.
void Expect_copy_under_a_claim(const Copy_case& c) {
    const std::string where = std::string(c.device) + " AT " + std::to_string(c.claimed);
    Chip_program program;
    const std::string port = c.port;
    ASSERT_TRUE(program.Compile({"DEVICE " + std::string(c.device), "DIM Y AS BYTE AT " + std::to_string(c.claimed),
                                 "DIM P AS BYTE", "HIGH " + port + ".0", "HALFWAY:", "INPUT " + port + ".0",
                                 "Y = 7 : P = 1 : HIGH P", "FIN:", "GOTO FIN"}))
        << where << program.Report();
    const Lines library = Compile_fixture::Lines_of(Compile_fixture::Output(program.source, ".TNC"));
    Expect_copies_at_their_equates(library, c.claimed, where);
    const int copy = Library_equates(library).at("TRISB");
    EXPECT_NE(copy, c.claimed) << where;

    const auto symbols = Read_listing_symbols(program.Listing());
    ASSERT_TRUE(symbols.count("HALFWAY")) << where;
    auto options = Simulation_options::For(c.device, "FIN", 20000);
    char halfway[32];
    std::snprintf(halfway, sizeof halfway, "0x%llx", static_cast<unsigned long long>(symbols.at("HALFWAY")));
    options.setup_commands = {"break e " + std::string(halfway), "run", "echo TRIS-HALFWAY", c.tris};
    options.extra_commands = {"echo TRIS-END", c.tris};
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
    EXPECT_EQ(Tris_after(sim.log, "TRIS-HALFWAY"), 0xFE) << where << ": HIGH " << port << ".0 from reset";
    EXPECT_EQ(sim.byte("_Y"), 7) << where;
    EXPECT_EQ(sim.at(copy), 0xFD) << where << ": the copy";
    EXPECT_EQ(Tris_after(sim.log, "TRIS-END"), 0xFD) << where << ": HIGH P with P = 1";
}

TEST(Part_memory, TwelveBitDirectionCopiesUnderAnAtClaimOnTheGpioParts) {
    if (!Require_chip_tools()) return;
    for (const Copy_case& c : {Copy_case{"12F509", 7, "GPIO", "tris"}, Copy_case{"12F508", 7, "GPIO", "tris"},
                               Copy_case{"12F510", 10, "GPIO", "tris"}})
        Expect_copy_under_a_claim(c);
}

TEST(Part_memory, TwelveBitDirectionCopiesUnderAnAtClaimOnThe16F505AndThe10F200) {
    if (!Require_chip_tools()) return;
    for (const Copy_case& c : {Copy_case{"16F505", 8, "PORTB", "trisb"}, Copy_case{"10F200", 16, "GPIO", "tris"}})
        Expect_copy_under_a_claim(c);
}

// ---- The library-address guard ----------------------------------------------

// A hook that hands the library's routines another address for one of its
// bytes than its equate gives, put back when the test ends.
struct Misplaced_library_byte {
    explicit Misplaced_library_byte(std::string name) {
        Library_hooks.Register_address = [name](std::string_view asked, int32_t address) {
            return asked == name ? address + 1 : address;
        };
    }
    ~Misplaced_library_byte() { Library_hooks.Register_address = nullptr; }
    Misplaced_library_byte(const Misplaced_library_byte&) = delete;
    Misplaced_library_byte& operator=(const Misplaced_library_byte&) = delete;
};

// The compile stops with the internal error and leaves no output files: on
// the 12-bit core for the pin-direction copy, on the 14-bit core for a work
// byte.
TEST(Part_memory, ALibraryByteAwayFromItsEquateStopsTheCompile) {
    struct Guard_case {
        const char* device;
        const char* byte;
        Lines lines;
    };
    const Guard_case cases[] = {
        {"12F509", "TRISB", {"DIM P AS BYTE", "P = 1", "HIGH P"}},
        {"16F877A", "PP0", {"DIM A AS WORD", "DIM B AS WORD", "A = A / B"}},
    };
    for (const Guard_case& c : cases) {
        Lines lines = {"DEVICE " + std::string(c.device)};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("END");
        int equate = -1;
        {
            Chip_program program;
            ASSERT_TRUE(program.Compile(lines)) << c.device << program.Report();
            equate = Library_equates(Compile_fixture::Lines_of(Compile_fixture::Output(program.source, ".TNC")))
                         .at(c.byte);
        }
        Misplaced_library_byte misplaced(c.byte);
        // Compile_program itself: the fixture's Compile takes an internal
        // error for a failure of the test.
        Chip_program program;
        program.source = program.fixture.Write_source("prog.bas", lines);
        Set_source_name(program.source);
        EXPECT_FALSE(Compile_program(program.fixture.port)) << c.device;
        EXPECT_EQ(Pass_3_reruns_fault(), "") << c.device;
        const std::string byte = c.byte;
        EXPECT_EQ(program.Result(),
                  (Lines{"ERROR", "\tInternal compiler error: the library writes its byte " + byte + " at address " +
                                      std::to_string(equate + 1) + ", but the library file's equate puts " + byte +
                                      " at " + std::to_string(equate) + ". Please report this program."}))
            << c.device;
        for (const char* extension : {".ASM", ".TNC", ".HEX"})
            EXPECT_FALSE(File_exists(Compile_fixture::Output(program.source, extension))) << c.device << extension;
    }
}

// ---- RAM split by an AT claim -----------------------------------------------

// The 12F509's RAM: 7 to 31 in bank 0, 48 to 63 in bank 1. X AT 31 or 60
// splits it so that no run is left for an array that the count holds: the
// refusal says why. X at the start or the end of the RAM (7, 63) or at
// bank 1's first byte leaves the runs the arrays take.
TEST(Part_memory, ARamThatAnAtClaimSplitsSaysWhyAVariableFindsNoPlace) {
    struct Split_case {
        int at;
        const char* unplaced;  // "" when it compiles
        int bytes;
    };
    const Split_case cases[] = {{7, "", 0}, {31, "A", 22}, {48, "", 0}, {60, "B", 13}, {63, "", 0}};
    for (const Split_case& c : cases) {
        Chip_program program;
        const bool compiled = program.Compile({"DEVICE 12F509", "DIM X AS BYTE AT " + std::to_string(c.at),
                                               "DIM A[22] AS BYTE", "DIM B[13] AS BYTE", "X = 1", "A[1] = 2",
                                               "B[1] = 3", "END"});
        if (*c.unplaced == 0) {
            EXPECT_TRUE(compiled) << c.at << program.Report();
            continue;
        }
        EXPECT_FALSE(compiled) << c.at;
        EXPECT_EQ(program.Result(),
                  (Lines{"ERROR",
                         "Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger "
                         "device.",
                         "\t'The variables need 39 of the 41 bytes of RAM, but the variables placed AT an address (X "
                         "at " + std::to_string(c.at) + ") split the free RAM: no run of " + std::to_string(c.bytes) +
                             " bytes is left for " + c.unplaced +
                             ". Place those at the start or the end of the RAM, or declare them without AT.'"}))
            << c.at;
    }
}

}  // namespace
}  // namespace quarlo::test::part_memory
