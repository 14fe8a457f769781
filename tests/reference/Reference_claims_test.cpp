// Sentences of the language reference (and of the README) held to what the
// compiler does, each by a program: the words no name may take, the
// crystals each core's delays take, the bit positions of SETBIT and its
// family, what SOUND and DTMFOUT do with a value past their range, a lone
// operand in parentheses, the analogue-pin warning on both cores, an
// included file's first line, DEVICE with a name in quotes, the second line
// of "Too many SYSTEM variables", DIV32 after a product of constants, a
// number past 32 bits as a table entry or a CLEAR address, a FOR step past
// the loop variable's width, STR before a zero byte, the length of a
// statement's list and of the long tables, a FLOAT printed with DEC, a
// device register written once (by an assignment and by SWAP), a second
// sign refused, DIV32 without a product, the analogue-pin warning of a
// whole port and of a port operand wherever it stands, an integer negated
// into a FLOAT or computed in floating point, a constant with a fraction
// compared with an integer, a named constant as its value, a floating-point
// constant in an integer expression and a PIC18 pin set in its latch. The number
// items' digit counts and the parenthesised operands have examples in the
// reference itself, which the reference's own test prints on both cores.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "../programs/Pin_levels.h"
#include "../programs/Program_text.h"
#include "../statements/Chip_program.h"
#include "../statements/Port_write_log.h"
#include "Reference_text.h"
#include "source/File_paths.h"
#include "source/Keyword_table.h"
#include "support/Simulator.h"
#include "writer/Mnemonics.h"
#include "writer/Writer_context.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The reference's text without its tags, blanks run together, for finding
// a sentence whatever its line breaks.
std::string Claims_text() { return Single_spaced(Plain_text(Reference_text())); }

std::string Claims_error(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
}

std::string Claims_warning(int line, const std::string& text, const std::string& file = "prog.bas") {
    return "Warning! Line [" + std::to_string(line) + "]\tIn file [" + file + "]\t\t*** " + text + "! ***";
}

// A program's run on the chip to FIN, after its DEVICE line, within 100000
// cycles; `setup` holds the simulator's commands (a write log).
Simulation Claims_run(const std::string& device, const Lines& lines, std::string* failure, const Lines& setup = {}) {
    return Run_to_label(device, {"DEVICE " + device}, lines, "FIN", setup, 100000, failure);
}

// What a program sent through the USART: its run on the chip to FIN, after
// DEVICE and `declares`, with each byte written to TXREG.
struct Claims_serial {
    bool ran = false;
    std::string sent;
};

Claims_serial Claims_serial_run(const std::string& device, const Lines& declares, const Lines& lines,
                                uint64_t max_cycles, std::string* failure) {
    const int txreg = device == "18F452" ? 0xFAD : 0x19;
    Lines head = {"DEVICE " + device};
    head.insert(head.end(), declares.begin(), declares.end());
    Port_write_log log;
    Claims_serial run;
    run.ran = Run_to_label(device, head, lines, "FIN", log.Commands(txreg), max_cycles, failure).ran;
    for (const Port_write& write : log.Writes(txreg)) run.sent += static_cast<char>(write.value);
    return run;
}

// ---- The words no name may take ---------------------------------------------------

// The assembler's words on a core that a name could be written as: not a
// keyword (the first rows list those), not a one-letter word (a one-letter
// name is written with a leading '_'), no '#'.
std::set<std::string> Nameable_assembler_words(int32_t core) {
    std::set<std::string> words;
    for (const std::string& word : Assembler_words_of_core(core))
        if (Keyword_code_of(word) < 0 && word.size() > 1 && word.front() != '#') words.insert(word);
    return words;
}

std::set<std::string> Directive_words() {
    std::set<std::string> words;
    for (const auto& row : Assembler_directive_table()) {
        const std::string word(row.word);
        if (Keyword_code_of(word) < 0 && word.front() != '#') words.insert(word);
    }
    return words;
}

std::set<std::string> Without(std::set<std::string> words, const std::set<std::string>& other) {
    for (const std::string& word : other) words.erase(word);
    return words;
}

// The rows of the assembler's words are the compiler's own: its directives,
// and each core's instructions and pseudo-instructions (the 14-bit row
// holds those the 12-bit core lacks).
TEST(Reference_claims, TheReservedRowsOfAssemblerWordsAreTheCompilers) {
    const std::string html = Reference_text();
    const std::set<std::string> directives = Directive_words();
    EXPECT_TRUE(directives.contains("FILL"));
    EXPECT_EQ(Out_of_step(Code_word_list(html, "<tr id=\"reserved-directives\">", "</tr>"), directives), "");
    const std::set<std::string> core12 = Without(Nameable_assembler_words(Core_12bit), directives);
    const std::set<std::string> core14 = Without(Without(Nameable_assembler_words(Core_14bit), directives), core12);
    const std::set<std::string> core16 = Without(Nameable_assembler_words(Core_16bit), directives);
    EXPECT_EQ(Out_of_step(Code_word_list(html, "<tr id=\"reserved-instructions-12\">", "</tr>"), core12), "");
    EXPECT_EQ(Out_of_step(Code_word_list(html, "<tr id=\"reserved-instructions-14\">", "</tr>"), core14), "");
    EXPECT_EQ(Out_of_step(Code_word_list(html, "<tr id=\"reserved-instructions-16\">", "</tr>"), core16), "");
}

// Every listed word, as a DIM name on a part of each core its row names, is
// refused on its line with the PROTECTED message, the one error there
// (twenty declarations a program: errors stop at 21).
TEST(Reference_claims, EveryListedAssemblerWordIsRefusedAsAName) {
    const std::string html = Reference_text();
    const struct {
        const char* row;
        std::vector<const char*> devices;
    } rows[] = {
        {"reserved-directives", {"16F505", "16F877A", "18F452"}},
        {"reserved-instructions-12", {"16F505", "16F877A"}},
        {"reserved-instructions-14", {"16F877A"}},
        {"reserved-instructions-16", {"18F452"}},
    };
    for (const auto& row : rows) {
        const Lines words = Code_word_list(html, "<tr id=\"" + std::string(row.row) + "\">", "</tr>");
        ASSERT_FALSE(words.empty()) << row.row;
        for (const char* device : row.devices) {
            for (std::size_t first = 0; first < words.size(); first += 20) {
                Lines lines = {"DEVICE " + std::string(device)};
                Lines expected;
                for (std::size_t i = first; i < words.size() && i < first + 20; ++i) {
                    lines.push_back("DIM " + words[i] + " AS BYTE");
                    // A line whose second word is MACRO is a macro's header:
                    // the name it would give, DIM, is the word refused.
                    const std::string refused = words[i] == "MACRO" ? "DIM" : words[i];
                    expected.push_back(Claims_error(static_cast<int>(lines.size()),
                                                    "'" + refused + "' is a PROTECTED keyword, and cannot be "
                                                                    "used at this position"));
                }
                Chip_program program;
                EXPECT_FALSE(program.Compile(lines));
                EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << row.row << " on the " << device;
            }
        }
    }
}

// ---- XTAL --------------------------------------------------------------------------

// Each core's delays take the crystals the reference names and refuse a
// crystal beside them with the message its table lists.
TEST(Reference_claims, EachCoresDelaysTakeTheCrystalsNamed) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("on the 14-bit core 4, 8, 10, 12, 16, 20 or 24 MHz, on the 12-bit core 4, 8, 10, 12, 16 or "
                        "20 MHz, on the 16-bit core any XTAL from 1 to 64 MHz"),
              std::string::npos);
    const auto cells = Message_table_cells(Reference_text());
    const struct {
        const char* device;
        std::vector<int> taken;
        std::vector<int> refused;
        const char* message;  // before the refused XTAL
    } cores[] = {
        {"16F877A", {4, 8, 10, 12, 16, 20, 24}, {2, 32},
         "DELAYUS, DELAYMS and the routines that pause need a crystal of 4, 8, 10, 12, 16, 20 or 24 MHz: XTAL "},
        {"16F505", {4, 8, 10, 12, 16, 20}, {24},
         "DELAYUS, DELAYMS and the routines that pause need a crystal of 4, 8, 10, 12, 16 or 20 MHz on 12-bit core "
         "devices: XTAL "},
        {"18F452", {1, 7, 24, 64}, {}, ""},
    };
    for (const auto& core : cores) {
        auto program_at = [&](int xtal) {
            return Lines{"DEVICE " + std::string(core.device), "DECLARE XTAL " + std::to_string(xtal), "DELAYMS 5",
                         "DELAYUS 20"};
        };
        for (int xtal : core.taken) {
            Chip_program program;
            EXPECT_TRUE(program.Compile(program_at(xtal))) << core.device << " at " << xtal << program.Report();
        }
        for (int xtal : core.refused) {
            Chip_program program;
            EXPECT_FALSE(program.Compile(program_at(xtal)));
            const std::string message = std::string(core.message) + std::to_string(xtal) + " has no microsecond delay";
            // Named at the DECLARE XTAL that asked for the crystal.
            EXPECT_EQ(program.Result(), (Lines{"ERROR", Claims_error(2, message)})) << core.device << " at " << xtal;
            EXPECT_TRUE(Table_lists(cells, message)) << "the table lacks \"" << message << "\"";
        }
    }
}

// ---- SETBIT, CLEARBIT, GETBIT, LOADBIT ---------------------------------------------

// A constant position past the top bit is refused; a run-time one is taken
// modulo the width by all four statements, on both cores.
TEST(Reference_claims, BitPositionsPastTheTopBit) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("a run-time position is taken modulo the variable's width, its low 3, 4 or 5 bits"),
              std::string::npos);
    EXPECT_EQ(Only_error({"DEVICE 16F877A", "DIM B AS BYTE", "SETBIT B, 9"}),
              Claims_error(3, "Bit value too large for variable B"));
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim =
            Claims_run(device,
                       {"DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM W1 AS WORD", "DIM G1 AS BYTE",
                        "DIM P AS BYTE", "P = 9 : SETBIT B1, P", "B2 = 255 : CLEARBIT B2, P", "LOADBIT B3, P, 1",
                        "P = 20 : SETBIT W1, P", "G1 = GETBIT W1, P"},
                       &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(sim.byte("B1"), 2) << device << ": SETBIT of position 9 in a BYTE is bit 1";
        EXPECT_EQ(sim.byte("B2"), 253) << device;
        EXPECT_EQ(sim.byte("B3"), 2) << device;
        EXPECT_EQ(sim.value("W1", 2), 16) << device << ": position 20 in a WORD is bit 4";
        EXPECT_EQ(sim.byte("G1"), 1) << device;
    }
}

// ---- SOUND and DTMFOUT past their range ---------------------------------------------

// The writes to PORTB (and LATB) of a program, from the first on.
std::vector<Port_write> Sound_writes(const std::string& device, const std::string& statement, std::string* failure) {
    const bool core16 = device == "18F452";
    Port_write_log log;
    const Simulation sim = Run_at_crystal(device, 4, {"OUTPUT PORTB.0", statement},
                                          log.Commands(core16 ? std::vector<int>{0xF81, 0xF8A} : std::vector<int>{6}),
                                          400000, failure);
    if (!sim.ran) return {};
    return Pin_writes(log, core16 ? 0xF81 : 6, core16 ? 0xF8A : -1);
}

// SOUND takes a note's low byte (300 is 44) and DTMFOUT a tone's low 4 bits
// (16 is 0), without a message: the pin's writes are the same, to the cycle.
TEST(Reference_claims, SoundAndDtmfoutTakeTheLowPartOfALargeValue) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("SOUND PORTB.0, [300, 10] plays note 44"), std::string::npos);
    EXPECT_NE(text.find("A tone is taken by its low 4 bits, without a message: 16 plays tone 0"), std::string::npos);
    if (!Require_chip_tools()) return;
    const std::pair<const char*, const char*> twins[] = {
        {"SOUND PORTB.0, [300, 10]", "SOUND PORTB.0, [44, 10]"},
        {"DTMFOUT PORTB.0, 5, 0, [16]", "DTMFOUT PORTB.0, 5, 0, [0]"},
    };
    for (const char* device : {"16F877A", "18F452"}) {
        for (const auto& [large, small] : twins) {
            std::string failure;
            const std::vector<Port_write> a = Sound_writes(device, large, &failure);
            ASSERT_GT(a.size(), 10u) << device << ": " << large << failure;
            const std::vector<Port_write> b = Sound_writes(device, small, &failure);
            ASSERT_EQ(a.size(), b.size()) << device << ": " << large << " beside " << small;
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].cycle, b[i].cycle) << device << ": " << large << ", write " << i;
                EXPECT_EQ(a[i].value, b[i].value) << device << ": " << large << ", write " << i;
            }
        }
    }
}

// ---- A lone operand in parentheses ---------------------------------------------------

// An assignment takes it (the reference's example prints it on both cores);
// IF and FOR still refuse it, with the messages the reference quotes; an
// output item takes it, after a modifier and alone (HRSOUT DEC (B), HRSOUT (B)).
TEST(Reference_claims, ALoneOperandInParenthesesOutsideAnAssignmentIsRefused) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("X = (B), X = (5), X = -(B), X = (-B), X = -(~B), X = (ABS B) give what they give without "
                        "the parentheses"),
              std::string::npos);
    const Lines head = {"DEVICE 16F877A", "DECLARE HSERIAL_BAUD 9600", "DIM A AS BYTE", "DIM B AS BYTE",
                        "DIM X AS BYTE"};
    const std::pair<const char*, const char*> refused[] = {
        {"IF (B) = 1 THEN X = 1", "Variable or Value is Missing"},
        {"FOR X = (A) TO 5 : NEXT", "FOR statement's 'TO' operand missing"},
    };
    for (const auto& [statement, message] : refused) {
        Lines lines = head;
        lines.push_back(statement);
        EXPECT_EQ(Only_error(lines), Claims_error(6, message)) << statement;
    }
    Chip_program taken;
    EXPECT_TRUE(taken.Compile({"DEVICE 16F877A", "DECLARE HSERIAL_BAUD 9600", "DIM B AS BYTE", "DIM X AS BYTE",
                               "X = (B)", "X = (5)", "X = -(B)", "X = (-B)", "X = -(~B)", "X = (ABS B)",
                               "HRSOUT DEC (B)", "HRSOUT (B)"}))
        << taken.Report();
}

// ---- The analogue-pin warning (README) -----------------------------------------------

// Given on the 14-bit and the 16-bit core, as the README says, not on the
// 12-bit core.
TEST(Reference_claims, TheAnaloguePinWarningIsGivenOnBothCoresTheReadmeNames) {
    const std::string readme = Single_spaced(Read_file(Join_path(Source_folder(), "README.md")));
    EXPECT_NE(readme.find("is given on the 14-bit and 16-bit cores (the 16F877A and the 18F452 alike), not on the "
                          "12-bit core"),
              std::string::npos);
    const std::string warning = "PORTA.1 is analogue at reset: use ALL_DIGITAL or set the analogue selects";
    for (const char* device : {"16F877A", "18F452"}) {
        Chip_program program;
        EXPECT_TRUE(program.Compile({"DEVICE " + std::string(device), "PORTA.1 = 1"})) << device;
        EXPECT_EQ(program.Result_lines_starting("Warning! Line"), (Lines{Claims_warning(2, warning)})) << device;
    }
    Chip_program baseline;
    EXPECT_TRUE(baseline.Compile({"DEVICE 16F506", "PORTB.0 = 1", "HIGH PORTB.1"})) << baseline.Report();
    EXPECT_TRUE(baseline.Result_lines_starting("Warning! Line").empty()) << baseline.Report();
}

// ---- An included file's first line -------------------------------------------------

// Not compiled: a statement there is warned of at that line of that file; a
// comment, a REM or a blank line there is not.
TEST(Reference_claims, AnIncludedFilesFirstLineIsNotCompiledAndAStatementThereIsWarnedOf) {
    EXPECT_NE(Claims_text().find("The first line of an included file is not compiled: B = 5. Keep a comment there"),
              std::string::npos);
    Chip_program program;
    program.fixture.Write_source("FIRST.INC", {"CNT = CNT + 100", "CNT = CNT + 1"});
    program.fixture.Write_source("COMMENT.INC", {"' the header", "CNT = CNT + 2"});
    program.fixture.Write_source("REMARK.INC", {"  REM the header", "CNT = CNT + 4"});
    program.fixture.Write_source("BLANK.INC", {"", "CNT = CNT + 8"});
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM CNT AS BYTE", "CNT = 0", "INCLUDE \"FIRST.INC\"",
                                 "INCLUDE \"COMMENT.INC\"", "INCLUDE \"REMARK.INC\"", "INCLUDE \"BLANK.INC\"", "FIN:",
                                 "END"}))
        << program.Report();
    EXPECT_EQ(program.Result_lines_starting("Warning! Line"),
              (Lines{Claims_warning(1, "The first line of an included file is not compiled: CNT = CNT + 100. Keep a "
                                       "comment there",
                                    "FIRST.INC")}));
    if (!Require_chip_tools()) return;
    const Simulation sim = program.Run("16F877A", "FIN");
    ASSERT_TRUE(sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("CNT"), 1 + 2 + 4 + 8) << "every first line left out";
}

// ---- DEVICE ------------------------------------------------------------------------

TEST(Reference_claims, ADeviceNameInQuotesOrWithPicIsNamedAsWritten) {
    const std::string quoted = "'\"16F628A\"' PICmicro device not recognised by the compiler. Write the device name "
                               "without quotes: DEVICE 16F628A";
    EXPECT_NE(Claims_text().find(quoted), std::string::npos);
    const std::pair<const char*, std::string> cases[] = {
        {"DEVICE \"16F628A\"", quoted},
        {"DEVICE PIC16F628A", "'PIC16F628A' PICmicro device not recognised by the compiler. Write the device name "
                              "without PIC: DEVICE 16F628A"},
    };
    for (const auto& [statement, message] : cases) {
        Chip_program program;
        EXPECT_FALSE(program.Compile({statement, "START:"}));
        EXPECT_EQ(program.Result(), (Lines{"ERROR", "\t" + message})) << statement;
    }
}

// ---- Too many SYSTEM variables ------------------------------------------------------

// The second line goes on from the first, and the table lists it.
TEST(Reference_claims, TheSecondLineOfTooManySystemVariablesGoesOnFromTheFirst) {
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM CL0[80] AS BYTE AT $20", "DIM A AS WORD", "DIM B AS WORD",
                                  "A = ((A * B) + (A - B)) / ((A + 1) * (B - 1) + (A * (B + 3)))", "RSOUT DEC A"}));
    const Lines result = program.Result();
    ASSERT_EQ(result.size(), 3u) << program.Report();
    EXPECT_EQ(result[1], "\t'Too many SYSTEM variables. 96 available. 22 used.'");
    const std::string second = "Of those 96 bytes, in bank 0, variables placed AT an address take 80: 16 remain for "
                               "the library's 22, which must lie there, some of them in consecutive bytes. Placed AT "
                               "there: CL0.";
    EXPECT_EQ(result[2], "\t'" + second + "'");
    EXPECT_TRUE(Table_lists(Message_table_cells(Reference_text()), second)) << "the table lacks \"" << second << "\"";
}

// ---- DIV32 -------------------------------------------------------------------------

// After a product of two constants DIV32 divides that product, on both
// cores; after a 32-bit multiplication it warns, as the table lists.
TEST(Reference_claims, Div32AfterAProductOfConstants) {
    EXPECT_NE(Claims_text().find("X = 300 * 400 then Y = DIV32 7 gives 17142"), std::string::npos);
    const std::string warning =
        "DIV32 has no product to divide: the multiplication before it has an operand of more than 16 bits or a BIT";
    EXPECT_TRUE(Table_lists(Message_table_cells(Reference_text()), warning));
    Chip_program warned;
    EXPECT_TRUE(warned.Compile({"DEVICE 16F877A", "DIM D AS DWORD", "DIM W AS WORD", "D = D * W", "W = DIV32 W"}));
    EXPECT_EQ(warned.Result_lines_starting("Warning! Line"), (Lines{Claims_warning(5, warning)}));
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim =
            Claims_run(device, {"DIM XP AS WORD", "DIM YQ AS WORD", "XP = 300 * 400", "YQ = DIV32 7"}, &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(sim.value("YQ", 2), 17142) << device;
    }
}

// ---- A number past 32 bits ----------------------------------------------------------

// As a table entry, an address, an amount, a time-out or a FOR bound it is
// refused, not cut, written or named.
TEST(Reference_claims, ANumberPast32BitsAsATableEntryOrAClearAddressIsRefused) {
    EXPECT_NE(Claims_text().find("as a LOOKUP, LOOKUPL, LOOKDOWN or LOOKDOWNL entry, a CLEAR, SET, POKE or PEEK "
                                 "address, a delay, PULSOUT period, time-out or FOR start or limit it is out of range "
                                 "and refused, whatever its spelling, written or named"),
              std::string::npos);
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP 0, [1, $100000001], B",
                                  "CLEAR 0x100000001", "SYMBOL KP = $100000001", "POKE KP, B"}));
    EXPECT_EQ(program.Result_lines_starting("Error at"),
              (Lines{Claims_error(3, "Constant value too large for LOOKUP command. Use LOOKUPL instead"),
                     Claims_error(4, "CLEAR 0x100000001: the 16F877A has no RAM at address 0x100000001"),
                     Claims_error(6, "POKE 4294967297: the 16F877A has no RAM at address 4294967297")}));
}

// Each statement after the head is refused with its message alone, on its
// line, and the reference's message table lists the message.
void Expect_refused_as_listed(const Lines& head, std::span<const std::pair<const char*, const char*>> refused) {
    const auto cells = Message_table_cells(Reference_text());
    const int line = static_cast<int>(head.size()) + 1;
    for (const auto& [statement, message] : refused) {
        Lines lines = head;
        lines.push_back(statement);
        EXPECT_EQ(Only_error(lines), Claims_error(line, message)) << statement;
        EXPECT_TRUE(Table_lists(cells, message)) << "the table lacks \"" << message << "\"";
    }
}

// ---- FOR: a step past the loop variable's width -------------------------------------

// Refused with the message the table lists, a step up to the width taken;
// a step with two signs refused as an expression refuses it.
TEST(Reference_claims, AForStepPastTheLoopVariablesWidthIsRefused) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("A FLOAT limit, a STEP of 0 and a constant STEP past the variable's width are refused, the "
                        "step above 255 on a BYTE, 65535 on a WORD, 4294967295 on a DWORD (FOR W = 1 TO 10 STEP "
                        "65536: STEP value too large for a WORD loop variable); a step up to the width runs as it "
                        "reads (FOR W = 0 TO 65535 STEP 65535 runs twice). A step with two signs (STEP --1) is "
                        "refused as an expression refuses it (Value Expected)."),
              std::string::npos);
    const Lines head = {"DEVICE 16F877A", "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD"};
    const std::pair<const char*, const char*> refused[] = {
        {"FOR B = 1 TO 10 STEP 256 : NEXT", "STEP value too large for a BYTE loop variable"},
        {"FOR W = 1 TO 10 STEP 65536 : NEXT", "STEP value too large for a WORD loop variable"},
        {"FOR D = 1 TO 10 STEP 4294967296 : NEXT", "STEP value too large for a DWORD loop variable"},
        {"FOR W = 1 TO 10 STEP --1 : NEXT", "Value Expected"},
        {"B = 5 + --1", "Value Expected"},
    };
    Expect_refused_as_listed(head, refused);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim = Claims_run(
            device,
            {"DIM W AS WORD", "DIM RUNS AS BYTE", "RUNS = 0", "FOR W = 0 TO 65535 STEP 65535 : RUNS = RUNS + 1 : NEXT"},
            &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(sim.byte("RUNS"), 2) << device;
    }
}

// ---- FOR: a constant start or limit the loop variable never holds -----------------

// Refused on the FOR line with the message the table lists, written or
// named; the top of each width taken and run to its end.
TEST(Reference_claims, AForLimitTheLoopVariableNeverHoldsIsRefused) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("A constant start or limit the variable never holds is refused on the FOR line: above 255 "
                        "or below -255 on a BYTE, above 65535 or below -65535 on a WORD, above 4294967295 or below "
                        "-2147483648 on a DWORD (FOR B = 0 TO 300: TO value too large for a BYTE loop variable; "
                        "FOR B = 300 TO 310: Start value too large for a BYTE loop variable), written or a named "
                        "constant alike; 255 on a BYTE and 65535 on a WORD run to their end."),
              std::string::npos);
    const Lines head = {"DEVICE 16F877A", "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD",
                        "SYMBOL K300 = 300", "SYMBOL KM256 = -256"};
    const std::pair<const char*, const char*> refused[] = {
        {"FOR B = 0 TO 300 : NEXT", "TO value too large for a BYTE loop variable"},
        {"FOR B = 0 TO K300 : NEXT", "TO value too large for a BYTE loop variable"},
        {"FOR B = 9 TO KM256 STEP -1 : NEXT", "TO value too small for a BYTE loop variable"},
        {"FOR W = 0 TO 65536 : NEXT", "TO value too large for a WORD loop variable"},
        {"FOR W = 0 TO -65536 : NEXT", "TO value too small for a WORD loop variable"},
        {"FOR D = 0 TO $100000000 : NEXT", "TO value too large for a DWORD loop variable"},
        {"FOR D = 0 TO -2147483649 : NEXT", "TO value too small for a DWORD loop variable"},
        {"FOR B = 300 TO 310 : NEXT", "Start value too large for a BYTE loop variable"},
        {"FOR B = K300 TO 310 : NEXT", "Start value too large for a BYTE loop variable"},
        {"FOR W = -65536 TO 0 : NEXT", "Start value too small for a WORD loop variable"},
    };
    Expect_refused_as_listed(head, refused);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim = Claims_run(device,
                                          {"DIM B AS BYTE", "DIM W AS WORD", "DIM RUNS AS WORD", "DIM WRUNS AS BYTE",
                                           "RUNS = 0", "FOR B = 0 TO 255 : RUNS = RUNS + 1 : NEXT", "WRUNS = 0",
                                           "FOR W = 65530 TO 65535 : WRUNS = WRUNS + 1 : NEXT"},
                                          &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(sim.byte("RUNS") + 256 * sim.byte("RUNSH"), 256) << device;
        EXPECT_EQ(sim.byte("WRUNS"), 6) << device;
    }
}

// ---- STR in the output statements ---------------------------------------------------

// STR sends up to its count and stops at the first 0; an item per element
// sends the zeros too, in a loop as well, on both cores.
TEST(Reference_claims, StrStopsAtAZeroAndAnItemPerByteSendsIt) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("STR array[\\n] sends the first n elements, and stops before the first element that is 0: it "
                        "sends text. Binary data that may hold zeros goes out an item per byte (HRSOUT TXT[0], "
                        "TXT[1], TXT[2], or HRSOUT TXT[I] in a loop), each element sent whatever its value."),
              std::string::npos);
    EXPECT_NE(text.find("up to the first element that is 0: an array of A, B, 0, C sends AB; an item per element "
                        "(TXT[0], TXT[1] ...) sends zeros too"),
              std::string::npos);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Claims_serial run = Claims_serial_run(
            device, {"DECLARE HSERIAL_BAUD 9600"},
            {"DIM TXT[5] AS BYTE", "DIM I AS BYTE", "STR TXT = \"AB\", 0, \"CD\"",
             "HRSOUT STR TXT\\5, \"|\", STR TXT, \"|\", TXT[0], TXT[1], TXT[2], TXT[3], TXT[4], \"|\"",
             "FOR I = 0 TO 4 : HRSOUT TXT[I] : NEXT"},
            400000, &failure);
        ASSERT_TRUE(run.ran) << device << failure;
        EXPECT_EQ(run.sent, std::string("AB|AB|AB\0CD|AB\0CD", 17)) << device;
    }
}

// ---- The length of a statement's list ------------------------------------------------

std::string Long_list_statement(const std::string& head, int items, const std::string& tail) {
    std::string text = head;
    for (int i = 0; i < items; ++i) text += (i == 0 ? "" : ", ") + std::to_string(i % 200 + 1);
    return text + tail;
}

// A statement's list written over continued lines, ten items a line.
Lines Continued(const std::string& statement) {
    Lines lines;
    std::string line;
    int commas = 0;
    for (const char c : statement) {
        line += c;
        if (c == ',' && ++commas % 10 == 0) {
            lines.push_back(line + " _");
            line.clear();
        }
    }
    lines.push_back(line);
    return lines;
}

// 255 items or arguments are taken, the 256th refused with the message the
// table lists; a list in square brackets takes 256. LOOKUPL and LOOKDOWNL
// hold 85 entries on the 12- and 14-bit cores, 255 on the 16-bit core.
TEST(Reference_claims, AStatementTakes255ItemsAndTheLongTablesTheirLimits) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("a statement takes at most 255 items or arguments: the 256th value of DATA, CDATA, LDATA or "
                        "EDATA, or item of RSOUT, HRSOUT or PRINT, is refused; a list in square brackets (HSEROUT, "
                        "SEROUT, SHOUT) takes 256, its 257th is refused"),
              std::string::npos);
    EXPECT_NE(text.find("A LOOKUP or LOOKDOWN list holds at most 255 entries; a LOOKUPL or LOOKDOWNL list at most 85 "
                        "on the 12- and 14-bit cores and 255 on the 16-bit core (More than 85 entries in LOOKUPL "
                        "table)"),
              std::string::npos);
    const auto cells = Message_table_cells(Reference_text());
    struct Row {
        std::vector<const char*> devices;
        std::string head;
        std::string tail;
        int taken;
        std::string message;  // for one more
    };
    const std::string terminated = "Command terminated incorrectly";
    const std::vector<Row> rows = {
        {{"16F877A", "18F452"}, "DATA ", "", 255, terminated},
        {{"16F877A", "18F452"}, "TBL: CDATA ", "", 255, terminated},
        {{"16F877A", "18F452"}, "TBL: LDATA ", "", 255, terminated},
        {{"16F877A", "18F452"}, "EDATA ", "", 255, terminated},
        {{"16F877A", "18F452"}, "RSOUT ", "", 255, terminated},
        {{"16F877A", "18F452"}, "HRSOUT ", "", 255, terminated},
        {{"16F877A", "18F452"}, "PRINT ", "", 255, terminated},
        {{"16F877A", "18F452"}, "HSEROUT [", "]", 256, terminated},
        {{"16F877A", "18F452"}, "SEROUT PORTB.0, 84, [", "]", 256, terminated},
        {{"16F877A", "18F452"}, "SHOUT PORTB.0, PORTB.1, MSBFIRST, [", "]", 256, terminated},
        {{"12F509", "16F877A"}, "LOOKUPL B, [", "], W", 85, "More than 85 entries in LOOKUPL table"},
        {{"12F509", "16F877A"}, "LOOKDOWNL W, [", "], B", 85, "More than 85 entries in LOOKDOWNL table"},
        {{"18F452"}, "LOOKUPL B, [", "], W", 255, "More than 255 entries in LOOKUPL table"},
        {{"18F452"}, "LOOKDOWNL W, [", "], B", 255, "More than 255 entries in LOOKDOWNL table"},
        {{"12F509", "16F877A", "18F452"}, "LOOKUP B, [", "], B", 255, "More than 255 entries in LOOKUP table"},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(Table_lists(cells, row.message)) << "the table lacks \"" << row.message << "\"";
        for (const char* device : row.devices) {
            const Lines head = {"DEVICE " + std::string(device), "DECLARE HSERIAL_BAUD 9600", "DIM B AS BYTE",
                                "DIM W AS WORD"};
            Lines taken = head;
            const Lines taken_list = Continued(Long_list_statement(row.head, row.taken, row.tail));
            taken.insert(taken.end(), taken_list.begin(), taken_list.end());
            Chip_program program;
            EXPECT_TRUE(program.Compile(taken)) << device << ": " << row.head << row.taken << program.Report();
            Lines refused = head;
            const Lines refused_list = Continued(Long_list_statement(row.head, row.taken + 1, row.tail));
            refused.insert(refused.end(), refused_list.begin(), refused_list.end());
            Chip_program one_more;
            EXPECT_FALSE(one_more.Compile(refused));
            const Lines errors = one_more.Result_lines_starting("Error at");
            ASSERT_EQ(errors.size(), 1u) << device << ": " << row.head << row.taken + 1 << one_more.Report();
            EXPECT_NE(errors[0].find("*** " + row.message + "! ***"), std::string::npos)
                << device << ": " << row.head << row.taken + 1 << "\n" << errors[0];
        }
    }
}

// ---- A FLOAT printed with DEC ----------------------------------------------------------

// The digits of the value held, cut: the reference's own figures, on both
// cores.
TEST(Reference_claims, DecOfAFloatPrintsTheDigitsOfTheValueHeld) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("the digits of the value the FLOAT holds, cut, not rounded. F = 0.001 holds 0.0010000000475 "
                        "and prints 0.001 with DEC3, 0.001000 with DEC6; 3.14159 prints 3.141 with DEC3, -2.5 -2.50 "
                        "with DEC2"),
              std::string::npos);
    EXPECT_NE(text.find("Printing a FLOAT (DEC) gives the digits of the value it holds, cut after the digits asked for "
                        "(0.001, held as 0.0010000000475, prints 0.001 with DEC3)"),
              std::string::npos);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Claims_serial run = Claims_serial_run(
            device, {"DECLARE XTAL 20", "DECLARE HSERIAL_BAUD 57600"},
            {"DIM F AS FLOAT", "F = 0.001", "HRSOUT DEC3 F, \" \", DEC6 F, \" \"", "F = 3.14159",
             "HRSOUT DEC3 F, \" \"", "F = -2.5", "HRSOUT DEC2 F"},
            2000000, &failure);
        ASSERT_TRUE(run.ran) << device << failure;
        EXPECT_EQ(run.sent, "0.001 0.001000 3.141 -2.50") << device;
    }
}

// ---- A device register written once ------------------------------------------------

// The values gpsim logged written to a register (and to its latch), as text.
std::string Claims_writes(const Port_write_log& log, int address, int latch = -1) {
    std::string text;
    for (const Port_write& write : Pin_writes(log, address, latch))
        text += (text.empty() ? "" : ", ") + std::to_string(write.value);
    return "(" + text + ")";
}

// The rows on the chip: a shift into the port and into TXREG, a
// WORD over TMR1L:TMR1H, the complement of an expression into a pin and a
// bit copied into the bit that runs TMR1, each register written once with
// its value (the WORD's high byte first), on both cores.
TEST(Reference_claims, AValueAssignedToADeviceRegisterIsWrittenOnce) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("A value assigned to a device register (a port or its latch, TXREG, a timer, any register of "
                        "the part, or a variable placed AT one) is formed in W or the compiler's temporaries, and the "
                        "register is written once, with the finished value"),
              std::string::npos);
    EXPECT_NE(text.find("A WORD over a register pair (DIM T1 AS WORD AT TMR1L) has each byte written once, the high "
                        "byte first. A pin assigned the complement of an expression is set or cleared once, and so is "
                        "any bit of a register a bit is copied into (T1CON.0 = B2.1 never runs TMR1 for a cycle)."),
              std::string::npos);
    if (!Require_chip_tools()) return;
    const struct {
        const char* device;
        int portb, latb, txreg, tmr1l, tmr1h, t1con;
    } parts[] = {
        {"16F877A", 0x06, -1, 0x19, 0x0E, 0x0F, 0x10},
        {"18F452", 0xF81, 0xF8A, 0xFAD, 0xFCE, 0xFCF, 0xFCD},
    };
    for (const auto& part : parts) {
        Port_write_log log;
        std::vector<int> logged = {part.portb, part.txreg, part.tmr1l, part.tmr1h, part.t1con};
        if (part.latb >= 0) logged.push_back(part.latb);
        std::string failure;
        const Simulation sim =
            Claims_run(part.device,
                       {"DIM B2 AS BYTE", "DIM W2 AS WORD", "DIM T1 AS WORD AT TMR1L", "B2 = 200 : W2 = 1234",
                        "PORTB = B2 >> 6", "TXREG = B2 >> 6", "T1 = W2 + 5", "T1CON.0 = B2.1", "PORTB.0 = ~(B2 & 1)"},
                       &failure, log.Commands(logged));
        ASSERT_TRUE(sim.ran) << part.device << failure;
        // The port (its latch on the PIC18 takes the write), then its pin 0
        // set: bit 0 of the second write.
        const auto port = Pin_writes(log, part.portb, part.latb);
        ASSERT_EQ(port.size(), 2u) << part.device << ": PORTB " << Claims_writes(log, part.portb, part.latb);
        EXPECT_EQ(port[0].value, 3) << part.device;
        EXPECT_EQ(port[1].value & 1, 1) << part.device;
        EXPECT_EQ(Claims_writes(log, part.txreg), "(3)") << part.device << ": TXREG";
        const auto high = log.Writes(part.tmr1h), low = log.Writes(part.tmr1l);
        ASSERT_EQ(high.size(), 1u) << part.device << ": TMR1H " << Claims_writes(log, part.tmr1h);
        ASSERT_EQ(low.size(), 1u) << part.device << ": TMR1L " << Claims_writes(log, part.tmr1l);
        EXPECT_EQ(high[0].value * 256 + low[0].value, 1239) << part.device;
        EXPECT_LT(high[0].cycle, low[0].cycle) << part.device << ": the high byte first";
        EXPECT_EQ(Claims_writes(log, part.t1con), "(0)") << part.device << ": T1CON.0 = B2.1, bit 1 of 200";
    }
}

// A second sign after the first is refused; a sign before a parenthesis
// holding one is taken.
TEST(Reference_claims, ASecondSignInAnAssignmentIsRefused) {
    EXPECT_NE(Claims_text().find("A leading sign stands before a value: a second sign after it (W = --1, W = -~B) is "
                                 "refused as an expression refuses it (Value Expected); W = -(-1) gives 1."),
              std::string::npos);
    EXPECT_TRUE(Table_lists(Message_table_cells(Reference_text()), "Value Expected"));
    for (const char* statement : {"W = --1", "W = -~B"})
        EXPECT_EQ(Only_error({"DEVICE 16F877A", "DIM B AS BYTE", "DIM W AS WORD", statement}),
                  Claims_error(4, "Value Expected"))
            << statement;
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim = Claims_run(device, {"DIM WV AS WORD", "WV = -(-1)"}, &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(sim.value("WV", 2), 1) << device;
    }
}

// SWAP with a timer counting the instruction clock writes it once, with
// the other variable's value, on both cores.
TEST(Reference_claims, SwapWithARegisterReadsItOnceAndWritesItOnce) {
    EXPECT_NE(Claims_text().find("With a register (SWAP TMR0, B, a port, a variable placed AT a register) the register "
                                 "is read once and written once, with the other variable's value"),
              std::string::npos);
    if (!Require_chip_tools()) return;
    const struct {
        const char* device;
        const char* tmr0;
        int address;
        const char* control;
    } parts[] = {{"16F877A", "TMR0", 0x01, "OPTION_REG"}, {"18F452", "TMR0L", 0xFD6, "T0CON"}};
    for (const auto& part : parts) {
        Port_write_log log;
        std::string failure;
        const Simulation sim = Claims_run(part.device,
                                          {"DIM B AS BYTE", std::string(part.control) + " = $C8", "B = 201",
                                           "SWAP " + std::string(part.tmr0) + ", B"},
                                          &failure, log.Commands(part.address));
        ASSERT_TRUE(sim.ran) << part.device << failure;
        EXPECT_EQ(Claims_writes(log, part.address), "(201)") << part.device;
    }
}

// ---- DIV32 without a 16 x 16-bit product ----------------------------------------------

// No multiplication in the program, a FLOAT or a DWORD multiplication
// before it: each warns as the reference says; after a 16 x 16-bit product,
// and before one a loop may run first, it does not.
TEST(Reference_claims, Div32WarnsWhereNoProductCanStand) {
    const std::string text = Claims_text();
    const std::string none = "DIV32 has no product to divide: no multiplication of 16-bit values comes before it";
    const std::string wide =
        "DIV32 has no product to divide: the multiplication before it has an operand of more than 16 bits or a BIT";
    EXPECT_NE(text.find("Where no 16 x 16-bit product can stand in its registers, DIV32 warns: " + none +
                        " when no multiplication of the program leaves one, and " + wide +
                        " after a multiplication with a FLOAT operand (F = F * 2), as after one with an operand of "
                        "more than 16 bits (a DWORD, a constant from 65536) or a BIT"),
              std::string::npos);
    const auto cells = Message_table_cells(Reference_text());
    EXPECT_TRUE(Table_lists(cells, none));
    EXPECT_TRUE(Table_lists(cells, wide));
    const Lines head = {"DEVICE 16F877A", "DIM W AS WORD", "DIM X AS WORD", "DIM D AS DWORD", "DIM F AS FLOAT",
                        "DIM BT AS BIT"};
    const struct {
        Lines lines;
        std::string warning;  // "" for none
    } rows[] = {
        {{"X = DIV32 7"}, none},
        {{"F = F * 2", "X = DIV32 7"}, wide},
        {{"X = W * W", "F = F * 2", "X = DIV32 7"}, wide},
        {{"D = D * W", "X = DIV32 7"}, wide},
        {{"X = W * BT", "X = DIV32 7"}, wide},
        {{"X = W * W", "X = DIV32 7"}, ""},
        {{"F = W * W", "X = DIV32 7"}, ""},
        {{"AGAIN: X = DIV32 7", "X = W * W", "GOTO AGAIN"}, ""},
    };
    for (const auto& row : rows) {
        Lines lines = head;
        lines.insert(lines.end(), row.lines.begin(), row.lines.end());
        Chip_program program;
        EXPECT_TRUE(program.Compile(lines)) << program.Report();
        const Lines expected =
            row.warning.empty() ? Lines{} : Lines{Claims_warning(static_cast<int>(head.size() + row.lines.size()), row.warning)};
        EXPECT_EQ(program.Result_lines_starting("Warning! Line"), expected) << row.lines.front();
    }
}

// ---- The analogue-pin warning of a whole port ------------------------------------------

// Each form warns once for each pin of PORTA that starts analogue, on both
// cores; a pin already named is not named again.
TEST(Reference_claims, AWholePortWarnsForEachPinThatStartsAnalogue) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("A statement or operand that drives or reads a whole port (HIGH PORTA, LOW, INPUT and OUTPUT "
                        "of a port, PORTA = 5, B = PORTA, a port in an expression or a condition, and every other "
                        "place a port bit warns) warns for each of its pins that starts analogue, as the PORTA.0 "
                        "forms do: each pin is named once in a compile, at the first line that drives or reads it."),
              std::string::npos);
    auto warning = [](int line, int pin) {
        return Claims_warning(line, "PORTA." + std::to_string(pin) +
                                        " is analogue at reset: use ALL_DIGITAL or set the analogue selects");
    };
    const int analogue[] = {0, 1, 2, 3, 5};  // AN0..AN4 on both parts
    for (const char* device : {"16F877A", "18F452"}) {
        for (const char* statement : {"HIGH PORTA", "LOW PORTA", "INPUT PORTA", "OUTPUT PORTA", "PORTA = 5",
                                      "B = PORTA", "B = PORTA + 1", "IF PORTA = 0 THEN B = 1", "HRSOUT DEC PORTA",
                                      "FOR B = 0 TO PORTA : NEXT", "SWAP PORTA, B"}) {
            Chip_program program;
            EXPECT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM B AS BYTE", statement}))
                << program.Report();
            Lines expected;
            for (int pin : analogue) expected.push_back(warning(3, pin));
            EXPECT_EQ(program.Result_lines_starting("Warning! Line"), expected) << device << ": " << statement;
        }
        Chip_program once;
        EXPECT_TRUE(once.Compile({"DEVICE " + std::string(device), "DIM B AS BYTE", "PORTA.1 = 1", "PORTA = 5",
                                  "B = PORTA", "HIGH PORTA"}))
            << once.Report();
        EXPECT_EQ(once.Result_lines_starting("Warning! Line"),
                  (Lines{warning(3, 1), warning(4, 0), warning(4, 2), warning(4, 3), warning(4, 5)}))
            << device;
    }
}

// ---- A port operand wherever it stands ------------------------------------------------

// A port bit read or written as an operand warns wherever it stands, on both
// cores; a name that only declares a pin or a port, or takes its address,
// does not.
TEST(Reference_claims, APortBitOperandWarnsWhereverItStands) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("a port bit read or written as an operand counts wherever it stands: in an assignment, an "
                        "expression or a condition (V = PORTA.1, IF PORTA.1 = 1, WHILE PORTA.1 = 0), as an item of "
                        "HRSOUT, RSOUT, PRINT or SEROUT, or of an input list (HSERIN [PORTA.1]), as a LOOKUP index, a "
                        "FOR limit, an array index, a function's argument or an operand of SWAP"),
              std::string::npos);
    EXPECT_NE(text.find("A name that only declares a port or a pin, or takes its address, reads and drives nothing "
                        "and does not warn (SYMBOL LED = PORTA.1, DIM SW AS PORTA.2, DECLARE RSOUT_PIN PORTA.3, DATA "
                        "PORTA); the statements that use it do."),
              std::string::npos);
    const std::string warning = "PORTA.1 is analogue at reset: use ALL_DIGITAL or set the analogue selects";
    for (const char* device : {"16F877A", "18F452"}) {
        for (const char* statement :
             {"V = PORTA.1", "IF PORTA.1 = 1 THEN V = 2", "WHILE PORTA.1 = 0 : WEND", "HRSOUT PORTA.1",
              "RSOUT PORTA.1", "PRINT PORTA.1", "SEROUT PORTC.0, 84, [PORTA.1]", "HSERIN [PORTA.1]",
              "V = LOOKUP PORTA.1, [1, 2]", "FOR V = 0 TO PORTA.1 * 2 : NEXT", "V = AR[PORTA.1]", "V = DCD PORTA.1",
              "SWAP PORTA.1, BT"}) {
            Chip_program program;
            EXPECT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM V AS BYTE", "DIM BT AS BIT",
                                         "DIM AR[2] AS BYTE", statement}))
                << program.Report();
            EXPECT_EQ(program.Result_lines_starting("Warning! Line"), (Lines{Claims_warning(5, warning)}))
                << device << ": " << statement;
        }
        Chip_program names;
        EXPECT_TRUE(names.Compile({"DEVICE " + std::string(device), "SYMBOL LED = PORTA.1", "DIM SW AS PORTA.2",
                                   "DECLARE RSOUT_PIN PORTA.3", "DATA PORTA"}))
            << names.Report();
        EXPECT_TRUE(names.Result_lines_starting("Warning! Line").empty()) << device << names.Report();
        Chip_program used;
        EXPECT_TRUE(used.Compile({"DEVICE " + std::string(device), "SYMBOL LED = PORTA.1", "HIGH LED"}))
            << used.Report();
        EXPECT_EQ(used.Result_lines_starting("Warning! Line"), (Lines{Claims_warning(3, warning)})) << device;
    }
}

// ---- An integer negated into a FLOAT ----------------------------------------------------

// The reference's three values on the chip, on both cores.
TEST(Reference_claims, AnIntegerNegatedIntoAFloatIsTheNegativeOfItsValue) {
    EXPECT_NE(Claims_text().find("Into a FLOAT an integer negated is the negative of its value, converted first and "
                                 "then negated (with B = 3, F = -B is -3.0 and F = -B + 1.5 is -1.5); its complement "
                                 "is taken at its own width and then converted (F = ~B is 252.0)"),
              std::string::npos);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim = Claims_run(device,
                                          {"DIM B AS BYTE", "DIM F1 AS FLOAT", "DIM F2 AS FLOAT", "DIM F3 AS FLOAT",
                                           "B = 3", "F1 = -B", "F2 = -B + 1.5", "F3 = ~B"},
                                          &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(Value_by_byte_names(sim, "F1", 4), Held_float(-3.0f)) << device << ": F = -B";
        EXPECT_EQ(Value_by_byte_names(sim, "F2", 4), Held_float(-1.5f)) << device << ": F = -B + 1.5";
        EXPECT_EQ(Value_by_byte_names(sim, "F3", 4), Held_float(252.0f)) << device << ": F = ~B";
    }
}

// The reference's values of a negated integer computed in floating point,
// in an expression and in a comparison, beside an integer operator and an
// integer comparison, on the chip on both cores.
TEST(Reference_claims, ANegatedIntegerComputedInFloatingPointIsTheNegativeOfItsValue) {
    EXPECT_NE(Claims_text().find("Wherever it is computed in floating point a negated integer is the negative of its "
                                 "value too: before + - * / in an expression with a FLOAT variable, whatever its "
                                 "target (with F = 0.5, W = -B + F is -2.5, stored into the WORD as any FLOAT is: "
                                 "65534), and in a comparison with a FLOAT variable or an expression with one on "
                                 "either side, where an integer side that negates an integer with + - * / alone is "
                                 "worked out as a FLOAT (IF -B < F and IF -B + 1 < F hold). Before an integer "
                                 "operator (& | ^ << >> // ** */ MAX MIN DIG REV) it stays its two's complement "
                                 "(F = -B | 0 is 253.0), as it does in a comparison without a FLOAT (IF -B > 250 "
                                 "holds)"),
              std::string::npos);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim =
            Claims_run(device,
                       {"DIM B1 AS BYTE", "DIM W1 AS WORD", "DIM F1 AS FLOAT", "DIM F2 AS FLOAT", "DIM M1 AS BYTE",
                        "B1 = 3", "F1 = 0.5", "W1 = -B1 + F1", "F2 = -B1 | 0", "M1 = 0", "IF -B1 < F1 THEN M1 = M1 | 1",
                        "IF -B1 + 1 < F1 THEN M1 = M1 | 2", "IF -B1 > 250 THEN M1 = M1 | 4"},
                       &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(Value_by_byte_names(sim, "W1", 2), 65534) << device << ": W = -B + F";
        EXPECT_EQ(Value_by_byte_names(sim, "F2", 4), Held_float(253.0f)) << device << ": F = -B | 0";
        EXPECT_EQ(sim.byte("M1"), 7) << device << ": IF -B < F, IF -B + 1 < F, IF -B > 250";
    }
}

// ---- A constant with a fraction beside an integer -------------------------------------------

// The reference's relations on the chip, on both cores, and the negative
// constant's error; the whole table is the programs folder's
// (Float_constant_relation_programs).
TEST(Reference_claims, AConstantWithAFractionIsComparedByItsValueWithAnInteger) {
    EXPECT_NE(Claims_text().find("A constant with a fraction is compared by its value with a BYTE, WORD, DWORD or "
                                 "BIT: with B = 0 and W = 2, B < 0.5 holds and W >= 2.5 does not; B = 1.5 never "
                                 "holds and B <> 1.5 always does. A whole number such as 2.0 is that integer. A "
                                 "negative one meets the sign rule above as the integer it is compared as (B >= -0.5 "
                                 "is B >= 0 and holds; B > -0.5 is B > -1, an error)."),
              std::string::npos);
    Chip_program refused;
    EXPECT_FALSE(refused.Compile({"DEVICE 16F877A", "DIM B AS BYTE", "IF B > -0.5 THEN B = 1"}));
    EXPECT_EQ(refused.Result_lines_starting("Error at"),
              (Lines{"Error at Line [3]\tIn file [prog.bas]\t*** SIGN comparison on an unsigned variable ! ***"}))
        << refused.Report();
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim = Run_to_label(
            device, {"DEVICE " + std::string(device)},
            {"DIM B AS BYTE", "DIM W AS WORD", "DIM M1 AS BYTE", "B = 0 : W = 2 : M1 = 0",
             "IF B < 0.5 THEN M1 = M1 | 1", "IF W >= 2.5 THEN M1 = M1 | 2", "IF B = 1.5 THEN M1 = M1 | 4",
             "IF B <> 1.5 THEN M1 = M1 | 8", "IF W = 2.0 THEN M1 = M1 | 16", "IF B >= -0.5 THEN M1 = M1 | 32"},
            "FIN", {}, 100000, &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(sim.byte("M1"), 1 | 8 | 16 | 32)
            << device << ": B < 0.5, not W >= 2.5, not B = 1.5, B <> 1.5, W = 2.0, B >= -0.5";
    }
}

// ---- A named constant and a floating-point constant ---------------------------------------

// The reference's examples on the chip, on both cores; the whole tables are
// the programs folder's (Constant_value_programs).
TEST(Reference_claims, ANamedConstantStandsForItsValue) {
    EXPECT_NE(Claims_text().find("A named constant stands for its value wherever it is used, as its literal does: "
                                 "as the whole right side of an assignment, alone, in parentheses or signed (with "
                                 "SYMBOL HALF = 2.5, W = HALF stores 2 into a WORD as W = 2.5 does and F = -HALF "
                                 "stores -2.5 into a FLOAT; with SYMBOL M = -3, F = M stores -3.0), in an expression "
                                 "and in a condition. A floating-point value keeps the digits it is written with, as "
                                 "a literal does until it is stored into a FLOAT (with SYMBOL K = 16777217.0, IF D = "
                                 "K holds for a DWORD D of 16777217, as IF D = 16777217.0 does); one computed from a "
                                 "constant expression (SYMBOL H = 5.0 / 2.0) is that expression's single-precision "
                                 "value."),
              std::string::npos);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim = Run_to_label(
            device, {"DEVICE " + std::string(device)},
            {"SYMBOL HALF = 2.5", "SYMBOL M = -3", "SYMBOL K = 16777217.0", "SYMBOL H = 5.0 / 2.0", "DIM W1 AS WORD",
             "DIM W2 AS WORD", "DIM F1 AS FLOAT", "DIM F2 AS FLOAT", "DIM F3 AS FLOAT", "DIM D1 AS DWORD",
             "DIM M1 AS BYTE", "W1 = HALF : W2 = 2.5 : F1 = -HALF : F2 = M : F3 = H", "D1 = 16777217 : M1 = 0",
             "IF D1 = K THEN M1 = M1 | 1", "IF D1 = 16777217.0 THEN M1 = M1 | 2"},
            "FIN", {}, 100000, &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(Value_by_byte_names(sim, "W1", 2), 2) << device << ": W = HALF";
        EXPECT_EQ(Value_by_byte_names(sim, "W2", 2), 2) << device << ": W = 2.5";
        EXPECT_EQ(Value_by_byte_names(sim, "F1", 4), Held_float(-2.5f)) << device << ": F = -HALF";
        EXPECT_EQ(Value_by_byte_names(sim, "F2", 4), Held_float(-3.0f)) << device << ": F = M";
        EXPECT_EQ(Value_by_byte_names(sim, "F3", 4), Held_float(2.5f)) << device << ": F = H";
        EXPECT_EQ(sim.byte("M1"), 3) << device << ": IF D = K, IF D = 16777217.0";
    }
}

TEST(Reference_claims, AFloatingPointConstantMakesAnExpressionFloatingPoint) {
    EXPECT_NE(Claims_text().find("So is an expression of two or three operands with a floating-point constant (a "
                                 "literal or a named one), whatever its target, the constant never cut to an integer "
                                 "first: with B = 158, W = B * 2.5 + 1.0 is 396 and W = B / 2.5 is 63 (63.2 "
                                 "truncated). Two integer operands of + - * / into a FLOAT are first computed as a "
                                 "32-bit signed integer; a sign on either operand of * or / gives the negative of the "
                                 "same integer (with W = 4095 and B = 10, F = W / B is 409.0 and F = -W / B is "
                                 "-409.0)."),
              std::string::npos);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim = Run_to_label(
            device, {"DEVICE " + std::string(device)},
            {"DIM B AS BYTE", "DIM W AS WORD", "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM F1 AS FLOAT",
             "DIM F2 AS FLOAT", "B = 158", "W1 = B * 2.5 + 1.0 : W2 = B / 2.5", "W = 4095 : B = 10",
             "F1 = W / B : F2 = -W / B"},
            "FIN", {}, 100000, &failure);
        ASSERT_TRUE(sim.ran) << device << failure;
        EXPECT_EQ(Value_by_byte_names(sim, "W1", 2), 396) << device << ": W = B * 2.5 + 1.0";
        EXPECT_EQ(Value_by_byte_names(sim, "W2", 2), 63) << device << ": W = B / 2.5";
        EXPECT_EQ(Value_by_byte_names(sim, "F1", 4), Held_float(409.0f)) << device << ": F = W / B";
        EXPECT_EQ(Value_by_byte_names(sim, "F2", 4), Held_float(-409.0f)) << device << ": F = -W / B";
    }
}

// ---- A pin set or cleared in its latch on the 16-bit core --------------------------------

// Each statement the reference names writes LATB, never PORTB, on the
// 18F452; the chip rows are the programs folder's (Latch_bit_stores).
TEST(Reference_claims, OnThe16BitCoreAPinIsSetOrClearedInItsLatch) {
    EXPECT_NE(Claims_text().find("On the 16-bit core every statement that sets or clears a pin (PORTB.0 = B, READ "
                                 "PORTB.0, HSERIN [PORTB.0], SWAP PORTB.0, B, LOOKUP I, [0, 1], PORTB.0, SETBIT "
                                 "PORTB, I, HIGH, LOW, TOGGLE) sets or clears it in the port's latch (LATB), so the "
                                 "other pins of the port keep the levels latched for them."),
              std::string::npos);
    const Lines statements = {"PORTB.0 = B",
                              "READ PORTB.0",
                              "HSERIN [PORTB.0]",
                              "SWAP PORTB.0, B",
                              "LOOKUP I, [0, 1], PORTB.0",
                              "SETBIT PORTB, I",
                              "HIGH PORTB.0",
                              "LOW PORTB.0",
                              "TOGGLE PORTB.0"};
    Lines lines = {"DEVICE 18F452", "DIM B AS BYTE", "DIM I AS BYTE", "DATA 0, 1"};
    lines.insert(lines.end(), statements.begin(), statements.end());
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    for (const std::string& statement : statements) {
        const std::string text = program.Statement_text(statement);
        for (const char* port_write : {"Bsf PORTB,", "Bcf PORTB,", "Btg PORTB,", "PORTB,F"})
            EXPECT_EQ(text.find(port_write), std::string::npos) << statement << "\n" << text;
        EXPECT_TRUE(text.find("LATB,0") != std::string::npos || text.find("LATB,F") != std::string::npos)
            << statement << "\n" << text;
    }
}

// ---- AVAILABLE_RAM, the 12-bit converter's pins, C and Z, SHIN, LOCAL ----------------

// AVAILABLE_RAM is the size of program memory: a program of 84 words is
// refused under DECLARE AVAILABLE_RAM 40 with the program-memory message
// (two words of the 40 the reset vector's), and compiles with the
// device's own, whatever RAM it uses.
TEST(Reference_claims, AvailableRamIsTheProgramMemorysSize) {
    EXPECT_NE(Claims_text().find("the size of program memory, which the program must fit"), std::string::npos);
    const Lines body = {"DIM B AS BYTE", "DIM W AS WORD", "W = W * B", "W = W / B", "B = B + 1"};
    Lines lines = {"DEVICE 16F877A"};
    lines.insert(lines.end(), body.begin(), body.end());
    Chip_program own;
    EXPECT_TRUE(own.Compile(lines)) << own.Report();
    lines.insert(lines.begin() + 1, "DECLARE AVAILABLE_RAM 40");
    Chip_program small;
    EXPECT_FALSE(small.Compile(lines));
    EXPECT_NE(small.Report().find("The program code does not fit in the PICmicro. Reduce the program size, or switch "
                                  "to a larger device. The program needs at least 84 words; at most 38 words are "
                                  "available."),
              std::string::npos)
        << small.Report();
}

// The 12-bit parts with a converter: the start-up clears ADCON0's ANS bits,
// so a converter pin is a port pin from the start: GP0 of the 10F220,
// driven high, reads back 1, and ADCON0 bits 7..6 are clear.
TEST(Reference_claims, TheTwelveBitConvertersPinsStartDigital) {
    if (!Require_chip_tools()) return;
    EXPECT_NE(Claims_text().find("the start-up clears ADCON0's ANS bits, so their pins start digital"),
              std::string::npos);
    std::string failure;
    const Simulation sim =
        Claims_run("10F220", {"DIM PINS AS BYTE", "DIM ANS AS BYTE", "HIGH GPIO.0", "PINS = GPIO & 1",
                              "ANS = ADCON0 & $C0"},
                   &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("PINS"), 1) << "GP0 driven high reads 1";
    EXPECT_EQ(sim.byte("ANS"), 0) << "ADCON0's ANS bits";
}

// A variable or constant of one letter is written with a leading '_', so C
// and Z, names of every header, work as a variable and a constant (on both
// cores); a label C is refused.
TEST(Reference_claims, OneLetterNamesOfTheHeaderWorkAsVariablesAndConstants) {
    if (!Require_chip_tools()) return;
    EXPECT_NE(Claims_text().find("a variable or constant named C or Z compiles and works; a label C is refused"),
              std::string::npos);
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim =
            Claims_run(device, {"DIM C AS BYTE", "SYMBOL Z = 7", "DIM TWICE AS BYTE", "C = Z + 1", "TWICE = C * 2"},
                       &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("_C"), 8);
        EXPECT_EQ(sim.byte("TWICE"), 16);
        EXPECT_EQ(Only_error({"DEVICE " + std::string(device), "C:", "GOTO C"}),
                  Claims_error(2, "Label 'C' is a name the " + std::string(device) +
                                      " assembler header already defines. Choose another name"));
    }
}

// SHIN as a function needs its bit count, a constant with or without
// brackets; LOCAL alone names a macro-local label only inside ASM ... ENDASM,
// #LOCAL on a BASIC line of the body.
TEST(Reference_claims, ShinsFunctionFormNeedsItsBitsAndLocalStandsInAsm) {
    const std::string text = Claims_text();
    EXPECT_NE(text.find("the function form needs its bit count, a constant"), std::string::npos);
    EXPECT_NE(text.find("LOCAL alone only on a line inside ASM ... ENDASM in the body, #LOCAL on a line of its own "
                        "elsewhere in the body"),
              std::string::npos);
    const Lines head = {"DEVICE 16F877A", "DIM B AS BYTE"};
    auto with = [&](const Lines& lines) {
        Lines program = head;
        program.insert(program.end(), lines.begin(), lines.end());
        return program;
    };
    EXPECT_EQ(Only_error(with({"B = SHIN PORTB.0, PORTB.1, MSBPRE"})),
              Claims_error(3, "Comma missing, or command terminated incorrectly"));
    for (const char* bits : {"8", "[8]"}) {
        Chip_program program;
        EXPECT_TRUE(program.Compile(with({std::string("B = SHIN PORTB.0, PORTB.1, MSBPRE, ") + bits})))
            << program.Report();
    }
    for (const Lines& body : {Lines{"ASM", "LOCAL LP1", "LP1 nop", "ENDASM"}, Lines{"#LOCAL LP1", "ASM", "LP1 nop",
                                                                                   "ENDASM"}}) {
        Chip_program program;
        Lines lines = {"MYM MACRO"};
        lines.insert(lines.end(), body.begin(), body.end());
        lines.insert(lines.end(), {"ENDM", "MYM", "MYM"});
        EXPECT_TRUE(program.Compile(with(lines))) << body[0] << "\n" << program.Report();
    }
    EXPECT_EQ(Only_error(with({"MYM MACRO", "LOCAL LP1", "ASM", "LP1 nop", "ENDASM", "ENDM", "MYM"})),
              Claims_error(4, "'LOCAL' is a PROTECTED keyword, and cannot be used at this position"));
}

// #IF and its family choose assembler lines after the compile: every
// branch's BASIC is compiled for the part, an included file too; the device
// test is #IFDEF __<device>; #ERROR's Line[n] counts the joined program.
TEST(Reference_claims, IfDirectivesChooseAssemblerLinesAfterTheCompile) {
    const std::string text = Claims_text();
    for (const char* sentence :
         {"the BASIC of every branch is compiled for the part all the same, so a DIM, SYMBOL or statement the part "
          "lacks cannot be hidden by #IF",
          "The device test is #IFDEF __16F877A", "INCLUDE is not conditional",
          "#ERROR \"STOP\" on line 3 of a program without INCLUDE says Line[4] STOP",
          "A name is declared once (or once in each branch of a #IF family block, such as a device test, the "
          "assembler keeping one)"})
        EXPECT_NE(text.find(sentence), std::string::npos) << sentence;
    EXPECT_EQ(Only_error({"DEVICE 16F877A", "DIM A AS BYTE", "#IFDEF __18F452", "LATB = 1", "#ENDIF"}).rfind(
                  "Error at Line [4]\tIn file [prog.bas]", 0),
              0u)
        << "a register the 16F877A lacks, in a branch for another part";
    {
        Chip_program program;
        program.fixture.Write_source("DEFS.BAS", {"' settings", "A = NOPE"});
        EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM A AS BYTE", "#IF 0", "INCLUDE \"DEFS.BAS\"", "#ENDIF"}));
        EXPECT_EQ(program.Result_lines_starting("Error"),
                  Lines{"Error at Line [2]\tIn file [DEFS.BAS]\t\t***  Variable ' NOPE ' not defined! ***"});
    }
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim = Claims_run(device,
                                          {"DIM A AS BYTE", "DIM B AS BYTE", "#IFDEF __16F877A", "A = 5", "#ELSE", "A = 6",
                                           "#ENDIF", "#IFDEF __" + std::string(device), "B = 7", "#ENDIF"},
                                          &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("_A"), std::string(device) == "16F877A" ? 5 : 6) << device;
        EXPECT_EQ(sim.byte("_B"), 7) << device;
        const Simulation macro = Claims_run(device,
                                            {"DIM A AS BYTE", "#IFDEF __16F877A", "SETA MACRO", "A = 5", "ENDM", "#ELSE",
                                             "SETA MACRO", "A = 6", "ENDM", "#ENDIF", "SETA"},
                                            &failure);
        ASSERT_TRUE(macro.ok()) << failure;
        EXPECT_EQ(macro.byte("_A"), std::string(device) == "16F877A" ? 5 : 6) << device << ": a macro in each branch";
    }
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM A AS BYTE", "#ERROR \"STOP\""}));
    const Lines errors = program.Result_lines_starting("Error");
    ASSERT_EQ(errors.size(), 1u) << program.Report();
    EXPECT_NE(errors[0].find("(Line[4] STOP)"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].rfind("Error at Line [3]\tIn file [prog.bas]", 0), 0u) << errors[0];
}

// A macro called from the assembler lines of another macro's body takes all
// 15 fields and sees the outer call's PRM_n; an ASM block starts in bank 0.
TEST(Reference_claims, AMacroCalledFromAsmLinesAndAnAsmBlocksBank) {
    const std::string text = Claims_text();
    for (const char* sentence :
         {"it writes all 15 fields (INNER P1,.,.,.,.,.,.,.,.,.,.,.,.,.,.), and the inner body sees the outer call's "
          "PRM_n and PRM_COUNT",
          "An ASM block starts in bank 0 (the compiler selects it before the block) and selects the banks of the "
          "registers it names itself",
          "SHOW \"AB\" passes 'A' and 'B', each a NUM8"})
        EXPECT_NE(text.find(sentence), std::string::npos) << sentence;
    if (!Require_chip_tools()) return;
    const Lines macros = {"DIM KIND AS BYTE", "DIM VALUE AS BYTE", "INNER MACRO P1", "ASM", "movlw PRM_1 * 16 + PRM_COUNT",
                          "movwf KIND", "movlw P1", "movwf VALUE", "ENDASM", "ENDM", "OUTER MACRO P1", "ASM",
                          "INNER P1,.,.,.,.,.,.,.,.,.,.,.,.,.,.", "ENDASM", "ENDM"};
    Lines lines = macros;
    lines.push_back("OUTER 7");
    std::string failure;
    const Simulation sim = Claims_run("16F877A", lines, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("KIND"), 8 * 16 + 1) << "the outer call's one NUM8 argument";
    EXPECT_EQ(sim.byte("VALUE"), 7);
    Lines fewer = {"DEVICE 16F877A"};
    fewer.insert(fewer.end(), macros.begin(), macros.end());
    fewer[13] = "INNER P1";
    fewer.push_back("OUTER 7");
    const std::string error = Only_error(fewer);
    EXPECT_EQ(error.rfind("Error at Line [14]\tIn file [prog.bas]\t\t*** Missing argument(s)", 0), 0u) << error;
    for (const char* device : {"16F877A", "18F452"}) {
        const bool core16 = std::string(device) == "18F452";
        const Simulation bank = Claims_run(
            // Both outside the 16-bit core's access bank: the block's Movwf
            // takes the bank BSR selects.
            device, {std::string("DIM LOW0 AS BYTE AT ") + (core16 ? "0x90" : "0x30"),
                     std::string("DIM HIGH1 AS BYTE AT ") + (core16 ? "0x180" : "0xA0"),
                     "LOW0 = 0", "HIGH1 = 5", "ASM", "movlw 9", "movwf LOW0", "ENDASM"},
            &failure);
        ASSERT_TRUE(bank.ok()) << device << "\n" << failure;
        EXPECT_EQ(bank.byte("LOW0"), 9) << device;
        EXPECT_EQ(bank.byte("HIGH1"), 5) << device;
    }
}

// ---- DCD in the bits of what it goes into ---------------------------------------------

// DCD sets bit n in the width of its target, never bit n modulo 16: a
// DWORD or a FLOAT takes bits 0 to 31, a WORD 0 to 15, a BYTE 0 to 7; a bit
// number in a variable past them gives 0, a constant one is refused on its
// line. Inside an expression into a DWORD the value has 32 bits. On both
// cores, in a macro body called twice, and on the 12-bit core (no DWORD).
TEST(Reference_claims, DcdSetsItsBitInTheBitsOfItsTarget) {
    EXPECT_NE(Claims_text().find("the value with only bit n set, in the bits of what it goes into: 0 to 7 of a "
                                 "BYTE, 0 to 15 of a WORD, 0 to 31 of a DWORD or FLOAT (D = DCD 20 is 1048576), never "
                                 "taken modulo 16"),
              std::string::npos);
    const std::pair<const char*, const char*> refused[] = {
        {"W1 = DCD 20", "DCD 20 sets bit 20, past the 16 bits of a WORD"},
        {"B1 = DCD 8", "DCD 8 sets bit 8, past the 8 bits of a BYTE"},
        {"BT = DCD 1", "DCD 1 sets bit 1, past the 1 bit of a BIT"},
        {"D1 = DCD 32", "DCD 32 sets bit 32, past the 32 bits of a DWORD"},
    };
    for (const std::string device : {"16F505", "16F877A", "18F452"}) {
        // The 12-bit core has no DWORD: the rows without it.
        const bool dword = device != "16F505";
        Lines head = {"DEVICE " + device, "DIM B1 AS BYTE", "DIM W1 AS WORD", "DIM BT AS BIT"};
        if (dword) head.push_back("DIM D1 AS DWORD");
        Expect_refused_as_listed(head, std::span(refused).first(dword ? 4 : 3));
    }
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim = Claims_run(
            device,
            {"DIM NB AS BYTE", "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD",
             "DIM W3 AS WORD", "DIM D1 AS DWORD", "DIM D2 AS DWORD", "DIM D3 AS DWORD", "DIM D4 AS DWORD",
             "DIM D5 AS DWORD", "DIM D6 AS DWORD", "DIM FL AS FLOAT", "DIM FX AS FLOAT", "SETD MACRO",
             "D6 = DCD NB", "ENDM", "D1 = DCD 20", "NB = 20 : D2 = DCD NB", "NB = 31 : D3 = DCD NB",
             "NB = 32 : D4 = DCD NB", "NB = 20 : W1 = DCD NB", "NB = 15 : W2 = DCD NB", "NB = 8 : B1 = DCD NB",
             "NB = 7 : B2 = DCD NB", "NB = 16 : D5 = 5 + DCD NB", "NB = 16 : W3 = 1 + DCD NB",
             "NB = 20 : FL = DCD NB", "FX = 1048576.0", "NB = 4 : SETD", "NB = 24 : SETD"},
            &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.value("D1", 4), 1048576);
        EXPECT_EQ(sim.value("D2", 4), 1048576) << "bit 20 of a DWORD, never bit 4";
        EXPECT_EQ(sim.value("D3", 4), 2147483648);
        EXPECT_EQ(sim.value("D4", 4), 0) << "bit 32 is past a DWORD";
        EXPECT_EQ(sim.value("W1", 2), 0) << "bit 20 is past a WORD";
        EXPECT_EQ(sim.value("W2", 2), 32768);
        EXPECT_EQ(sim.byte("B1"), 0) << "bit 8 is past a BYTE";
        EXPECT_EQ(sim.byte("B2"), 128);
        EXPECT_EQ(sim.value("D5", 4), 65541) << "5 + DCD 16 into a DWORD";
        EXPECT_EQ(sim.value("W3", 2), 1) << "1 + DCD 16 into a WORD";
        EXPECT_EQ(sim.value("FL", 4), sim.value("FX", 4)) << "DCD 20 into a FLOAT is 1048576.0";
        EXPECT_EQ(sim.value("D6", 4), 16777216) << "the macro's second call, bit 24";
    }
    std::string failure;
    const Simulation sim = Claims_run("16F505",
                                      {"DIM NB AS BYTE", "DIM B1 AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD",
                                       "NB = 16 : W1 = DCD NB", "NB = 15 : W2 = DCD NB", "NB = 8 : B1 = DCD NB"},
                                      &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.value("W1", 2), 0) << "bit 16 of a WORD on the 12-bit core";
    EXPECT_EQ(sim.value("W2", 2), 32768);
    EXPECT_EQ(sim.byte("B1"), 0);
}

// ---- REP counts in a byte ----------------------------------------------------------------

// REP sends its character 0 to 255 times: a constant count past 255 is
// refused on its line, a WORD count is cut to its low 8 bits with a warning
// on its line (300 sends 44). On both cores, through the USART.
TEST(Reference_claims, RepCountsInAByte) {
    EXPECT_NE(Claims_text().find("the character c n times, n from 0 to 255 (the routine counts in a byte): a constant "
                                 "count past 255 is refused (REP count 256 is outside 0 to 255), a WORD, DWORD or "
                                 "FLOAT count is cut to its low 8 bits with a warning"),
              std::string::npos);
    const std::pair<const char*, const char*> refused[] = {
        {"HRSOUT \"[\", REP \"B\"\\256, \"]\"", "REP count 256 is outside 0 to 255"},
        {"RSOUT REP \"B\"\\300", "REP count 300 is outside 0 to 255"},
    };
    for (const std::string device : {"16F877A", "18F452"}) Expect_refused_as_listed({"DEVICE " + device}, refused);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Claims_serial run =
            Claims_serial_run(device, {"DECLARE HSERIAL_BAUD 9600"},
                              {"DIM CNT AS WORD", "CNT = 300", "HRSOUT \"[\", REP \"B\"\\255, \"]\"",
                               "HRSOUT \"(\", REP \"C\"\\CNT, \")\""},
                              2000000, &failure);
        ASSERT_TRUE(run.ran) << failure;
        EXPECT_EQ(run.sent, "[" + std::string(255, 'B') + "](" + std::string(44, 'C') + ")");
        Chip_program program;
        EXPECT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM CNT AS WORD", "HRSOUT REP \"C\"\\CNT"}));
        EXPECT_EQ(program.Result_lines_starting("Warning! Line"),
                  (Lines{Claims_warning(3, "REP count is 8 bits: the WORD CNT is cut to its low 8 bits")}));
    }
}

// ---- A sign before an alias --------------------------------------------------------------

// VAR, CON, SYMBOL and DIM ... AS refuse a sign before a variable, a register
// or a label on their own line (the error once came on the line that used
// the name); in VAR and SYMBOL a sign before a number or a constant makes a
// constant, and CON takes no sign before them.
TEST(Reference_claims, ASignBeforeAnAliasIsRefusedOnItsLine) {
    EXPECT_NE(Claims_text().find("a sign before a variable, register or label in VAR, CON, SYMBOL or DIM ... AS (X VAR "
                                 "-B, X VAR ~B, X VAR -B.0), on that line; in VAR and SYMBOL a sign before a number or "
                                 "a constant makes a constant (X VAR -5), CON takes none (X CON -5 is Constant "
                                 "declaration missing)"),
              std::string::npos);
    const char* const message = "Cannot precede an alias with a sign";
    const std::pair<const char*, const char*> refused[] = {
        {"X VAR -B", message}, {"X VAR ~B", message},    {"X VAR -B.0", message},      {"X CON -B", message},
        {"SYMBOL X = -B", message}, {"DIM X AS -B", message}, {"X VAR -PORTB", message}, {"X VAR -LB", message},
        {"X CON -5", "Constant declaration missing"},
    };
    for (const std::string device : {"16F505", "16F877A", "18F452"})
        Expect_refused_as_listed({"DEVICE " + device, "DIM B AS BYTE", "LB:"}, refused);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim = Claims_run(device,
                                          {"SYMBOL K = 7", "X1 VAR -K", "X2 VAR -5", "SYMBOL X3 = -K", "X4 VAR ~5",
                                           "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE",
                                           "B1 = X1 : B2 = X2 : B3 = X3 : B4 = X4"},
                                          &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("B1"), 249);
        EXPECT_EQ(sim.byte("B2"), 251);
        EXPECT_EQ(sim.byte("B3"), 249);
        EXPECT_EQ(sim.byte("B4"), 250);
    }
}

// ---- MIN and MAX of a DWORD ------------------------------------------------------------

// With a DWORD among its operands MIN and MAX take the DWORD's signed order,
// as IF does: with D = -5 and E = 3, D MIN E is -5 while IF D < E holds. A
// WORD beside a DWORD is its positive value. On both cores, and in a macro
// body (called once: its local labels would stand twice).
TEST(Reference_claims, MinAndMaxOfADwordTakeItsSignedOrder) {
    EXPECT_NE(Claims_text().find("with a DWORD among the two in the DWORD's signed order, as IF compares them (with D "
                                 "= -5 and E = 3, D MIN E is -5 and D MAX E 3"),
              std::string::npos);
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim = Claims_run(
            device,
            {"DIM DV AS DWORD", "DIM EV AS DWORD", "DIM R1 AS DWORD", "DIM R2 AS DWORD", "DIM R3 AS DWORD",
             "DIM R4 AS DWORD", "DIM R5 AS DWORD", "DIM WV AS WORD", "DIM HOLDS AS BYTE", "LOW5 MACRO",
             "R5 = DV MIN EV", "ENDM", "DV = -5 : EV = 3", "R1 = DV MIN EV", "R2 = DV MAX EV", "WV = 40000",
             "R3 = DV MAX WV", "R4 = WV MIN DV", "HOLDS = 0", "IF DV < EV THEN HOLDS = 1", "R5 = 0", "LOW5"},
            &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.value("R1", 4), 0xFFFFFFFB) << "-5 MIN 3";
        EXPECT_EQ(sim.value("R2", 4), 3) << "-5 MAX 3";
        EXPECT_EQ(sim.value("R3", 4), 40000);
        EXPECT_EQ(sim.value("R4", 4), 0xFFFFFFFB);
        EXPECT_EQ(sim.byte("HOLDS"), 1) << "IF -5 < 3";
        EXPECT_EQ(sim.value("R5", 4), 0xFFFFFFFB) << "in a macro body";
    }
}

// ---- DIV32 after a multiplication into a WORD ---------------------------------------------

// A multiplication with a constant from 65536 leaves no 16 x 16-bit product,
// into a WORD as into a DWORD: the DIV32 after it warns on its line.
TEST(Reference_claims, Div32WarnsAfterAWideMultiplicationWhateverItsTarget) {
    EXPECT_NE(Claims_text().find("whatever the multiplication's target (W = W * 70000 into a WORD as into a DWORD)"),
              std::string::npos);
    const std::string warning = "DIV32 has no product to divide: the multiplication before it has an operand of more "
                                "than 16 bits or a BIT";
    for (const char* device : {"16F877A", "18F452", "16F505"}) {
        Chip_program program;
        EXPECT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM WV AS WORD", "DIM RV AS WORD",
                                     "WV = 100", "WV = WV * 70000", "RV = DIV32 100", "WV = WV * 7", "RV = DIV32 100"}))
            << device << program.Report();
        EXPECT_EQ(program.Result_lines_starting("Warning! Line"), (Lines{Claims_warning(6, warning)})) << device;
    }
}

// ---- A function word's argument ------------------------------------------------------------

// Every function word takes the rest of its expression, wherever it stands:
// after an operator that is warned of on the line, naming the form that
// takes the first operand alone, which then gives its own value. At the
// head of an expression (and of a part in parentheses) it is the reading
// meant and nothing is warned. On both cores, in a condition, and in a
// macro body called twice (one warning, on the body's line).
TEST(Reference_claims, AFunctionWordTakesTheRestOfItsExpression) {
    EXPECT_NE(Claims_text().find("After an operator the word takes the rest too: X = 2 * SQR W + 1 is 2 times the root "
                                 "of W + 1, and the compiler warns on that line: SQR takes W + 1 here: write (SQR W) + "
                                 "1 for the root of W alone."),
              std::string::npos);
    const Lines program = {"DIM WV AS WORD", "DIM W2 AS WORD", "DIM BV AS BYTE", "DIM X1 AS WORD", "DIM X2 AS WORD",
                           "DIM X3 AS WORD", "DIM X4 AS WORD", "DIM X5 AS WORD", "DIM X6 AS WORD", "DIM X7 AS WORD",
                           "DIM HOLDS AS BYTE", "CALC MACRO", "X6 = 2 * SQR WV + 1", "ENDM",
                           "WV = 100 : W2 = 16 : BV = 63", "X1 = 2 * SQR WV + 1", "X2 = 2 * (SQR WV) + 1",
                           "X3 = 1 + NCD W2 + 100", "X4 = 1 + SIN BV + 1", "X5 = SQR WV + 1", "X7 = (SQR WV + 1) * 2",
                           "HOLDS = 0", "IF 2 * SQR WV + 1 = 20 THEN HOLDS = 1", "CALC", "CALC"};
    // The 12-bit core's warning, and none for the parenthesised form.
    Chip_program twelve;
    EXPECT_TRUE(twelve.Compile({"DEVICE 16F505", "DIM WV AS WORD", "DIM X1 AS WORD", "X1 = 2 * SQR WV + 1",
                                "X1 = 2 * (SQR WV) + 1"}))
        << twelve.Report();
    EXPECT_EQ(twelve.Result_lines_starting("Warning! Line"),
              (Lines{Claims_warning(4, "SQR takes WV + 1 here: write (SQR WV) + 1 for the root of WV alone")}));
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        Chip_program compiled;
        Lines lines = {"DEVICE " + std::string(device)};
        lines.insert(lines.end(), program.begin(), program.end());
        EXPECT_TRUE(compiled.Compile(lines)) << compiled.Report();
        EXPECT_EQ(compiled.Result_lines_starting("Warning! Line"),
                  (Lines{Claims_warning(14, "SQR takes WV + 1 here: write (SQR WV) + 1 for the root of WV alone"),
                         Claims_warning(17, "SQR takes WV + 1 here: write (SQR WV) + 1 for the root of WV alone"),
                         Claims_warning(19, "NCD takes W2 + 100 here: write (NCD W2) + 100 for NCD of W2 alone"),
                         Claims_warning(20, "SIN takes BV + 1 here: write (SIN BV) + 1 for the sine of BV alone"),
                         Claims_warning(24, "SQR takes WV + 1 here: write (SQR WV) + 1 for the root of WV alone")}));
        if (!Require_chip_tools()) return;
        std::string failure;
        const Simulation sim = Claims_run(device, program, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.value("X1", 2), 20) << "2 * SQR(WV + 1)";
        EXPECT_EQ(sim.value("X2", 2), 21) << "2 * (SQR WV) + 1";
        EXPECT_EQ(sim.value("X3", 2), 8) << "1 + NCD(W2 + 100)";
        EXPECT_EQ(sim.value("X4", 2), 128) << "1 + SIN(BV + 1)";
        EXPECT_EQ(sim.value("X5", 2), 10) << "SQR(WV + 1) at the head";
        EXPECT_EQ(sim.value("X6", 2), 20) << "in the macro body";
        EXPECT_EQ(sim.value("X7", 2), 20) << "(SQR(WV + 1)) * 2";
        EXPECT_EQ(sim.byte("HOLDS"), 1) << "IF 2 * SQR WV + 1 = 20";
    }
}

// ---- The compiler's table of names -------------------------------------------------------

// What a program can hold, as the reference says: on a 16F877A 2441
// constants from 256 up (two entries each) or 4883 up to 255 (one each),
// the next refused with the message that says how many entries the part's
// registers and the compiler's own take.
TEST(Reference_claims, TheTableOfNamesHoldsWhatTheReferenceSays) {
    EXPECT_NE(Claims_text().find("2441 SYMBOL or CON constants from 256 up fit on a 16F877A, 4883 up to 255"),
              std::string::npos);
    const std::string message = "Too many variables, constants and aliases: the compiler's table holds 5000 entries, "
                                "117 of them the 16F877A's registers and the compiler's own";
    for (const auto& [first_value, fit] : {std::pair{256, 2441}, std::pair{0, 4883}}) {
        Lines lines = {"DEVICE 16F877A"};
        for (int i = 0; i <= fit; ++i)
            lines.push_back("SYMBOL K" + std::to_string(i) + " = " + std::to_string(first_value + i % (first_value ? 10000 : 256)));
        Chip_program program;
        EXPECT_FALSE(program.Compile(lines));
        EXPECT_EQ(program.Result_lines_starting("Error at"), (Lines{Claims_error(fit + 2, message)})) << first_value;
    }
}

// ---- The label table's limit ---------------------------------------------------------------

// A label past the 1000 labels is one error, on its own line: the jumps to
// it above and below it (GOSUB, BRANCHL) are not reported as jumps to a
// label not found, and a second label past the limit adds nothing.
TEST(Reference_claims, TheLabelLimitIsOneErrorOnTheLabelThatPassesIt) {
    EXPECT_NE(Claims_text().find("the label table is full: once, on the line of the first label past 1000 (a jump to a "
                                 "label past the limit is not reported as a label not found)"),
              std::string::npos);
    Lines lines = {"DEVICE 16F877A", "DIM BV AS BYTE", "GOSUB L1000", "BRANCHL BV, [L1000, L1001]"};
    for (int i = 0; i < 1002; ++i) lines.push_back("L" + std::to_string(i) + ":");
    lines.insert(lines.end(), {"GOSUB L1001", "BRANCHL BV, [L1001]"});
    Chip_program program;
    EXPECT_FALSE(program.Compile(lines));
    EXPECT_EQ(program.Result_lines_starting("Error at"),
              (Lines{Claims_error(1005, "Too many labels: 'L1000' is beyond the limit of 1000")}));
}

// ---- RAM refused with its figures -------------------------------------------------------

// Variables past the RAM by count are refused with the bytes they need and
// the bytes the part has, as code past the program memory is. The need is
// the program's whole: the arrays and the library's work bytes (the same
// program uses 201 bytes on the 16F877A with arrays of 100, 45 on the
// 16F505 with arrays of 20).
TEST(Reference_claims, TheRamRefusalGivesItsFigures) {
    for (const auto& [device, needs, has] : {std::tuple{"16F877A", "401", "368"}, std::tuple{"16F505", "405", "72"}}) {
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE " + std::string(device), "DIM AA[200] AS BYTE", "DIM AB[200] AS BYTE",
                                      "AB[1] = AA[1]"}));
        EXPECT_EQ(program.Result(),
                  (Lines{"ERROR", "Not enough user RAM for all the variables used. Reduce the amount, or switch to a "
                                  "larger device. The variables need " + std::string(needs) + " bytes; at most " +
                                      has + " bytes are available."}))
            << device;
    }
}

// ---- ADIN_RES: the routine of the whole program ------------------------------------------

// The one A/D routine reads at the resolution the program declares
// wherever it stands: an ADIN above DECLARE ADIN_RES 8 calls the 8-bit
// routine (while the statement still keeps a WORD).
TEST(Reference_claims, AdinResShapesTheRoutineOfTheWholeProgram) {
    EXPECT_NE(Claims_text().find("So does ADIN_RES: the one A/D routine reads at the resolution the program declares "
                                 "wherever it stands, so an ADIN above DECLARE ADIN_RES 8 reads 8 bits into its WORD."),
              std::string::npos);
    Chip_program above;
    ASSERT_TRUE(above.Compile({"DEVICE 16F877A", "DIM WV AS WORD", "WV = ADIN 0", "DECLARE ADIN_RES 8"}))
        << above.Report();
    Chip_program below;
    ASSERT_TRUE(below.Compile({"DEVICE 16F877A", "DIM WV AS WORD", "DECLARE ADIN_RES 8", "WV = ADIN 0"}))
        << below.Report();
    const auto routine = [](const std::string& library) {
        const std::size_t at = library.find("rd@ad");
        return at == std::string::npos ? std::string("(none)") : library.substr(at, library.find("i@nt", at) - at);
    };
    EXPECT_NE(above.Library().find("ADIN_RES = 8"), std::string::npos);
    EXPECT_EQ(routine(above.Library()), routine(below.Library()));
}

// ---- Sentences the compiler holds to ------------------------------------------------------

// HIGH takes a pin number computed at run time (B + 1); DIG and REV work on
// the 12-bit core; LOADBIT takes a run-time position on the 16-bit core;
// ABS reads a BYTE as signed (ABS 200 is 56); REV drops the bits above its
// count; a label B: is refused on the 12- and 14-bit cores, where B is the
// assembler's branch.
TEST(Reference_claims, SmallerSentencesSayWhatTheCompilerDoes) {
    const std::string text = Claims_text();
    for (const char* sentence :
         {"HIGH and LOW take a pin number computed at run time: HIGH B + 1 drives the pin numbered B + 1",
          "on the 12-bit core, DIG of a constant above 65535 (the core has no 32-bit division; DIG and REV of 16-bit "
          "values work there)",
          "of the BYTE 200 (-56) 56, of the WORD 65535 (-1) 1, of a constant below 256 as of a BYTE (ABS 200 is 56)",
          "A REV n reverses the order of the lowest n bits of A and drops the bits above them (with B = 13, %1101, B "
          "REV 2 is 2, %10)",
          "on the 12- and 14-bit cores a label B: is refused on its line as the assembler's branch"})
        EXPECT_NE(text.find(sentence), std::string::npos) << sentence;
    EXPECT_EQ(text.find("LOADBIT with a run-time"), std::string::npos);
    for (const char* device : {"16F877A", "16F505"})
        EXPECT_EQ(Only_error({"DEVICE " + std::string(device), "B:", "GOTO B"}),
                  Claims_error(2, "'B' is a PROTECTED keyword, and cannot be used at this position"))
            << device;
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim =
            Claims_run(device,
                       {"DIM BV AS BYTE", "DIM WV AS WORD", "DIM A1 AS BYTE", "DIM A2 AS WORD", "DIM A3 AS WORD",
                        "DIM R1 AS BYTE", "DIM NB AS BYTE", "DIM LB AS BYTE", "BV = 200 : A1 = ABS BV",
                        "WV = 65535 : A2 = ABS WV", "A3 = ABS 200", "BV = 13 : R1 = BV REV 2", "LB = 0 : NB = 5",
                        "LOADBIT LB, NB, 1", "BV = 0", "HIGH BV + 1"},
                       &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("A1"), 56) << "ABS of the BYTE 200";
        EXPECT_EQ(sim.value("A2", 2), 1) << "ABS of the WORD 65535";
        EXPECT_EQ(sim.value("A3", 2), 56) << "ABS 200";
        EXPECT_EQ(sim.byte("R1"), 2) << "13 REV 2";
        EXPECT_EQ(sim.byte("LB"), 32) << "LOADBIT at run-time position 5";
        EXPECT_EQ(sim.byte("PORTB") & 2, 2) << "HIGH BV + 1 drives PORTB.1";
    }
    std::string failure;
    const Simulation sim = Claims_run("16F505",
                                      {"DIM WV AS WORD", "DIM D1 AS BYTE", "DIM R1 AS WORD", "WV = 1234",
                                       "D1 = WV DIG 2", "R1 = WV REV 3"},
                                      &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("D1"), 2) << "1234 DIG 2 on the 12-bit core";
    EXPECT_EQ(sim.value("R1", 2), 2) << "1234 (%...010) REV 3 on the 12-bit core";
}

}  // namespace
}  // namespace quarlo::test
