// GOTO, GOSUB, CALL and END: on the chip across the four code pages of the
// 16F877A, and the lines they write.
#include <gtest/gtest.h>

#include "Chip_program.h"
#include "source/Compile_state.h"
#include "writer/Writer_context.h"
#include "statements/flow/Jump_statements.h"

namespace quarlo::test {
namespace {

// The compile's one error: the assembler's, refusing with the text.
void Expect_one_assembler_refusal(const Chip_program& program, const std::string& text) {
    int errors = 0;
    for (const auto& line : program.Result()) {
        if (!line.starts_with("Error")) continue;
        ++errors;
        EXPECT_NE(line.find("ERROR: (" + text + ")"), std::string::npos) << line;
    }
    EXPECT_EQ(errors, 1) << program.Report();
}

// Labels, inline mnemonics, a DJNZ loop and a macro with parameters, then
// GOSUB, GOTO and page-safe calls and jumps into pages 1 to 3 (placed with
// ORG) that come back.
TEST(Jumps_on_chip, CallsAndJumpsIntoEveryPageComeBack) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({
        "DEVICE 16F877A",
        "TOTAL VAR BYTE",
        "LOOPS VAR BYTE",
        "HITS VAR BYTE",
        "FAR_HITS VAR BYTE",
        "RAW_HITS VAR BYTE",
        "ADDTO MACRO DEST, AMOUNT",
        "@ movlw AMOUNT",
        "@ addwf DEST,f",
        "ENDM",
        "START:",
        "    CLRF TOTAL",
        "    MOVLW 10",
        "    MOVWF LOOPS",
        "LOOP:",
        "    ADDTO TOTAL, 3",
        "    DJNZ LOOPS, LOOP",
        "    HITS = 0 : FAR_HITS = 0 : RAW_HITS = 0",
        "    GOSUB COUNT_HIT",
        "    GOSUB COUNT_HIT",
        "    GOTO SKIP_IT",
        "    HITS = 99",
        "SKIP_IT:",
        "    GOTO (RAW_TARGET)",
        "    RAW_HITS = 99",
        "RAW_TARGET:",
        "    CALL (RAW_SUB)",
        "    CALL PAGE1_SUB",
        "    GOSUB PAGE2_SUB",
        "    CALL PAGE3_SUB",
        "    GOTO PAGE1_JUMP",
        "BACK_HERE:",
        "    GOSUB COUNT_HIT",
        "DONE_HERE:",
        "    END",
        "COUNT_HIT:",
        "    HITS = HITS + 1",
        "    RETURN",
        "RAW_SUB:",
        "    RAW_HITS = RAW_HITS + 1",
        "    RETURN",
        "    ORG 2048",
        "PAGE1_SUB:",
        "    FAR_HITS = FAR_HITS + 1",
        "    RETURN",
        "PAGE1_JUMP:",
        "    FAR_HITS = FAR_HITS + 16",
        "    GOTO BACK_HERE",
        "    ORG 4096",
        "PAGE2_SUB:",
        "    FAR_HITS = FAR_HITS + 2",
        "    RETURN",
        "    ORG 6144",
        "PAGE3_SUB:",
        "    FAR_HITS = FAR_HITS + 4",
        "    RETURN",
    })) << program.Report()
       << program.Asm();
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("TOTAL"), 30) << "DJNZ loop and macro";
    EXPECT_EQ(sim.byte("HITS"), 3) << "GOSUB twice, GOTO over a statement, GOSUB after the far jump";
    EXPECT_EQ(sim.byte("RAW_HITS"), 1) << "raw GOTO and CALL";
    EXPECT_EQ(sim.byte("FAR_HITS"), 1 + 2 + 4 + 16) << "pages 1 to 3";
    EXPECT_EQ(*sim.address("PAGE3_SUB"), 6144);
}

// A 12-bit Call reaches only the lower half of a 512-word page. CALL of a
// routine there (page 1 of the 12F509) comes back; CALL of one in an upper
// half (0x107, 0x139, 0x307) is refused with one error that names the label
// and the line of the CALL, never a call 256 words lower.
TEST(Jumps_on_chip, The12BitCallReachesALowerHalfAndRefusesAnUpperHalf) {
    if (!Require_chip_tools()) return;
    auto program_lines = [](int origin) -> Chip_program::Lines {
        return {"DEVICE 12F509", "DIM HITS AS BYTE", "HITS = 0", "CALL SUB1", "DONE_HERE:", "END",
                "ORG " + std::to_string(origin), "SUB1:", "HITS = HITS + 1", "@ retlw 0"};
    };
    {
        Chip_program program;
        ASSERT_TRUE(program.Compile(program_lines(520))) << program.Report();
        const Simulation sim = program.Run("12F509", "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("HITS"), 1);
        EXPECT_EQ(*sim.address("SUB1"), 520);
    }
    for (const int origin : {0x107, 0x139, 0x307}) {
        SCOPED_TRACE(origin);
        Chip_program program;
        EXPECT_FALSE(program.Compile(program_lines(origin)));
        Expect_one_assembler_refusal(program, "Line[4] CALL cannot reach SUB1: it lies in the upper half of a code page");
    }
}

// SCALL is a plain Call of its text, in brackets or not, up to the end of
// the statement: on the 16F877A (four code pages), the 18F452 and the
// 12F509 it calls a routine on its own page and comes back, three times.
TEST(Jumps_on_chip, ScallCallsARoutineOnItsOwnPage) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452", "12F509"}) {
        SCOPED_TRACE(device);
        const bool twelve = std::string(device) == "12F509";
        const std::string back = twelve ? "@ retlw 0" : "RETURN";
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM HITS AS BYTE", "DIM TENS AS BYTE",
                                     "HITS = 0 : TENS = 0", "SCALL ADD_ONE", "SCALL (ADD_ONE)",
                                     "SCALL ADD_TEN : HITS = HITS + 100", "DONE_HERE:", "END", "ADD_ONE:",
                                     "HITS = HITS + 1", back, "ADD_TEN:", "TENS = TENS + 10", back}))
            << program.Report() << program.Asm();
        const Simulation sim = program.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("HITS"), 102) << "two calls of ADD_ONE, and the statement after SCALL";
        EXPECT_EQ(sim.byte("TENS"), 10);
    }
}

// A plain Call reaches only its own code page (on the 12-bit core only the
// lower half of a page): SCALL of a label elsewhere is refused with one
// error naming the label and the line, never a call of another address.
TEST(Jumps_on_chip, ScallOfALabelItCannotReachIsRefusedOnItsLine) {
    if (!Require_chip_tools()) return;
    const struct {
        const char* device;
        int origin;
        const char* reason;
    } cases[] = {{"16F877A", 2048, "it lies in another code page"},
                 {"16F877A", 6200, "it lies in another code page"},
                 {"12F509", 0x107, "it lies in the upper half of a code page"},
                 {"12F509", 520, "it lies in another code page"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.origin));
        const bool twelve = std::string(c.device) == "12F509";
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE " + std::string(c.device), "DIM HITS AS BYTE", "HITS = 0",
                                      "SCALL SUB1", "DONE_HERE:", "END", "ORG " + std::to_string(c.origin), "SUB1:",
                                      "HITS = HITS + 1", twelve ? "@ retlw 0" : "RETURN"}));
        Expect_one_assembler_refusal(program, "Line[4] SCALL cannot reach SUB1: " + std::string(c.reason));
    }
}

// The reference's SCALL example with each of the three calls on each core:
// the routine runs twice and the program goes on after the calls; on the
// 12-bit core, where RETURN goes back to a GOSUB only, a CALL or SCALL of
// the routine is refused on each call's line instead.
TEST(Jumps_on_chip, EachCallOfARoutineThatReturnsComesBackOrIsRefusedOnItsLine) {
    if (!Require_chip_tools()) return;
    for (const std::string device : {"16F505", "12F509", "16F877A", "18F452"}) {
        for (const std::string call : {"GOSUB", "CALL", "SCALL"}) {
            SCOPED_TRACE(call + " on the " + device);
            Chip_program program;
            const bool compiled = program.Compile({"DEVICE " + device, "DIM HITS AS BYTE", "DIM AFTER AS BYTE",
                                                   "HITS = 0 : AFTER = 0", call + " Add_one", call + " Add_one",
                                                   "AFTER = 1", "DONE_HERE:", "END", "Add_one:", "HITS = HITS + 1",
                                                   "RETURN"});
            const bool twelve = device == "16F505" || device == "12F509";
            if (twelve && call != "GOSUB") {
                EXPECT_FALSE(compiled);
                const std::string text = call + " ADD_ONE cannot come back: on a 12-bit device RETURN goes back to a "
                                                "GOSUB only. Use GOSUB ADD_ONE, or end an assembler routine with RETLW";
                EXPECT_EQ(program.Result_lines_starting("Error at"),
                          (std::vector<std::string>{
                              "Error at Line [5]\tIn file [prog.bas]\t\t*** " + text + "! ***",
                              "Error at Line [6]\tIn file [prog.bas]\t\t*** " + text + "! ***"}))
                    << program.Report();
                continue;
            }
            ASSERT_TRUE(compiled) << program.Report();
            const Simulation sim = program.Run(device, "DONE_HERE");
            ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
            EXPECT_EQ(sim.byte("HITS"), 2);
            EXPECT_EQ(sim.byte("AFTER"), 1) << "the line after the calls";
        }
    }
}

// A 12-bit call is refused when the code its label starts reaches a RETURN
// by any road: its own lines (a RETURN an IF guards too), a jump (GOTO, an
// '@' line's goto), the label it runs on into; the raw CALL (...), LJUMP,
// a call in an '@' line or an ASM block (any call the assembler knows, in
// any case), and a CALL in a macro body alike,
// on the line that writes the call; a call of a macro's label parameter on
// the invocation's line. A routine that ends in RETLW is called
// and comes back, a RETURN of a routine it GOSUBs included, and one after
// an ORG that follows it.
TEST(Jumps_on_chip, ATwelveBitCallIsRefusedWhenItsRoutineReachesAReturnByAnyRoad) {
    if (!Require_chip_tools()) return;
    const struct {
        const char* what;
        std::vector<std::string> lines;  // from line 4 on, after DEVICE and the DIMs
        int refused_line;                // 0: it runs, HITS counting 1 + 16
    } cases[] = {
        {"a GOTO to a RETURN", {"CALL SUB1", "DONE_HERE:", "END", "SUB1:", "GOTO TAIL", "TAIL:", "RETURN"}, 4},
        {"an '@' goto to a RETURN", {"CALL SUB1", "DONE_HERE:", "END", "SUB1:", "@ goto TAIL", "TAIL:", "RETURN"}, 4},
        {"runs on into a label's RETURN", {"SCALL SUB1", "DONE_HERE:", "END", "SUB1:", "HITS = 1", "TAIL:", "RETURN"}, 4},
        {"a RETURN an IF guards",
         {"CALL SUB1", "DONE_HERE:", "END", "SUB1:", "IF HITS = 9 THEN RETURN", "@ retlw 0"}, 4},
        {"CALL (text)", {"CALL (SUB1)", "DONE_HERE:", "END", "SUB1:", "RETURN"}, 4},
        {"LJUMP", {"LJUMP SUB1", "DONE_HERE:", "END", "SUB1:", "RETURN"}, 4},
        {"an '@' line's call", {"@ call SUB1", "DONE_HERE:", "END", "SUB1:", "RETURN"}, 4},
        {"an '@' line's Lcall", {"@ Lcall SUB1", "DONE_HERE:", "END", "SUB1:", "RETURN"}, 4},
        {"an '@' line's F@Call", {"@ F@Call SUB1", "DONE_HERE:", "END", "SUB1:", "RETURN"}, 4},
        {"an ASM block's CALL in capitals", {"ASM", "CALL SUB1", "ENDASM", "DONE_HERE:", "END", "SUB1:", "RETURN"}, 5},
        {"an ASM block's call", {"ASM", "call SUB1", "ENDASM", "DONE_HERE:", "END", "SUB1:", "RETURN"}, 5},
        {"a CALL in a macro body, expanded twice",
         {"TWICE MACRO", "CALL SUB1", "ENDM", "TWICE", "TWICE", "DONE_HERE:", "END", "SUB1:", "RETURN"}, 5},
        {"a call of a macro's label parameter, refused on the invocation's line",
         {"CALLIT MACRO LBL", "ASM", "call LBL", "ENDASM", "ENDM", "CALLIT SUB1", "DONE_HERE:", "END", "SUB1:",
          "RETURN"},
         9},
        {"a call of a macro's label parameter whose routine ends in RETLW",
         {"CALLIT MACRO LBL", "ASM", "call LBL", "ENDASM", "ENDM", "CALLIT SUB1", "HITS = HITS + 16", "DONE_HERE:",
          "END", "SUB1:", "HITS = 1", "@ retlw 0"},
         0},
        {"a call of a macro's label parameter passed on by another macro's parameter, refused on the outer "
         "invocation's line",
         {"CALLIT MACRO LBL", "ASM", "call LBL", "ENDASM", "ENDM", "OUTER MACRO WHERE", "ASM", "CALLIT WHERE,.,.,.,.,.,.,.,.,.,.,.,.,.,.", "ENDASM", "ENDM",
          "OUTER SUB1", "DONE_HERE:", "END", "SUB1:", "RETURN"},
         14},
        {"a call of a macro's label parameter passed on by another macro's parameter whose routine ends in RETLW",
         {"CALLIT MACRO LBL", "ASM", "call LBL", "ENDASM", "ENDM", "OUTER MACRO WHERE", "ASM", "CALLIT WHERE,.,.,.,.,.,.,.,.,.,.,.,.,.,.", "ENDASM", "ENDM",
          "OUTER SUB1", "HITS = HITS + 16", "DONE_HERE:", "END", "SUB1:", "HITS = 1", "@ retlw 0"},
         0},
        {"RETLW, a GOSUB's RETURN inside",
         {"CALL SUB1", "DONE_HERE:", "END", "SUB1:", "HITS = HITS + 1", "GOSUB SUB2", "@ retlw 0", "SUB2:",
          "HITS = HITS + 16", "RETURN"},
         0},
        {"an ASM block's RETLW",
         {"SCALL SUB1", "DONE_HERE:", "END", "SUB1:", "HITS = 17", "ASM", "retlw 0", "ENDASM"}, 0},
        {"RETLW, then an ORG and a label's RETURN",
         {"CALL SUB1", "DONE_HERE:", "END", "SUB1:", "HITS = 17", "@ retlw 0", "ORG 512", "SUB2:", "RETURN"}, 0},
    };
    for (const std::string device : {"12F509", "16F505"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(device + ": " + c.what);
            std::vector<std::string> lines = {"DEVICE " + device, "DIM HITS AS BYTE", "HITS = 0"};
            lines.insert(lines.end(), c.lines.begin(), c.lines.end());
            Chip_program program;
            const bool compiled = program.Compile(lines);
            if (c.refused_line != 0) {
                EXPECT_FALSE(compiled);
                const auto errors = program.Result_lines_starting("Error at");
                if (errors.size() != 1) {
                    ADD_FAILURE() << "one error expected\n" << program.Report();
                    continue;
                }
                EXPECT_EQ(errors[0].rfind("Error at Line [" + std::to_string(c.refused_line) + "]", 0), 0u) << errors[0];
                EXPECT_NE(errors[0].find("SUB1 cannot come back: on a 12-bit device RETURN goes back to a GOSUB "
                                         "only. Use GOSUB SUB1, or end an assembler routine with RETLW"),
                          std::string::npos)
                    << errors[0];
                continue;
            }
            ASSERT_TRUE(compiled) << program.Report();
            const Simulation sim = program.Run(device, "DONE_HERE");
            if (!sim.ok() || !sim.reached_label) {
                ADD_FAILURE() << "DONE_HERE not reached\n" << sim.log;
                continue;
            }
            EXPECT_EQ(sim.byte("HITS"), 17);
        }
    }
}

// A plain Call takes its page from the page bits. With the main line on a
// later page, code before an SCALL that leaves them on another page (the
// library's division or multiplication on page 0, the division in an IF's
// body or in a macro's, a GOSUB to page 2, a user's own page macro in an
// '@' line, a write of PCLATH by its number, an assembler macro of the
// program's own that calls into another page, a write of the 12-bit page
// bits by name or number; an SCALL in a macro body) has them set again first: the routine on the SCALL's page
// runs and the program comes back. The control has no such code before it,
// only a jump, after which the SCALL stays one plain Call.
TEST(Jumps_on_chip, ScallAfterCodeThatLeftThePageBitsElsewhereReachesItsOwnPage) {
    if (!Require_chip_tools()) return;
    struct Page_case {
        const char* device;
        int page;  // the main line's page address
        std::vector<std::string> before;
    };
    const std::vector<std::string> far_sub = {"FAR_SUB:", "HITS = HITS + 16", "RETURN"};
    const Page_case cases[] = {
        {"16F877A", 2048, {}},
        {"16F877A", 2048, {"Q = MX / MY"}},
        {"16F877A", 2048, {"Q = MX * MY"}},
        {"16F877A", 2048, {"GOSUB FAR_SUB"}},
        {"16F877A", 2048, {"IF MX = 1000 THEN Q = MX / MY"}},
        {"16F877A", 2048, {"@ f@call FAR_SUB"}},
        {"16F877A", 6144, {"Q = MX / MY", "ONE_SCALL"}},
        {"16F877A", 2048, {"DIVIDE"}},
        {"16F877A", 2048, {"@ movlw 0x18", "@ movwf 0x0A"}},
        {"16F877A", 2048, {"ASM", "FARCALL macro", "\tlcall FAR_SUB", "\tendm", "ENDASM", "@ FARCALL"}},
        {"12F509", 512, {}},
        {"12F509", 512, {"Q = MX * MY"}},
        {"12F509", 512, {"@ bsf STATUS, PA0"}},
        {"12F509", 512, {"@ bsf 3, 5"}},
        {"12F509", 512, {"@ bcf STATUS, PA0"}},
        {"12F509", 512, {"@ bcf 3, 5"}},
        {"16F505", 512, {"Q = MX / MY"}},
    };
    for (const Page_case& c : cases) {
        const std::string device = c.device;
        const bool twelve = device != "16F877A";
        std::string what = device + " from " + std::to_string(c.page);
        for (const auto& line : c.before) what += ": " + line;
        SCOPED_TRACE(what);
        std::vector<std::string> lines = {"DEVICE " + device, "DIM MX AS WORD", "DIM MY AS WORD", "DIM Q AS WORD",
                                          "DIM HITS AS BYTE", "ONE_SCALL MACRO", "SCALL SUB1", "ENDM",
                                          "DIVIDE MACRO", "Q = MX / MY", "ENDM",
                                          "GOTO MAIN", "ORG " + std::to_string(c.page), "MAIN:", "GOTO BODY",
                                          "BODY:", "HITS = 0", "MX = 1000 : MY = 7"};
        lines.insert(lines.end(), c.before.begin(), c.before.end());
        lines.insert(lines.end(), {"SCALL SUB1", "DONE_HERE:", "END", "SUB1:", "HITS = HITS + 1",
                                   twelve ? "@ retlw 0" : "RETURN"});
        if (!twelve) lines.insert(lines.end(), {"ORG 4096", "FAR_SUB:", "HITS = HITS + 16", "RETURN"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << program.Report() << program.Asm();
        EXPECT_EQ(program.Result_lines_starting("Warning"), std::vector<std::string>{}) << program.Report();
        if (c.before.empty()) {
            EXPECT_EQ(program.Statement_text("SCALL SUB1").find("set@page"), std::string::npos)
                << "after a jump the page bits are the SCALL's own\n" << program.Statement_text("SCALL SUB1");
        }
        const Simulation sim = program.Run(device, "DONE_HERE");
        if (!sim.ok() || !sim.reached_label) {
            ADD_FAILURE() << "DONE_HERE not reached\n" << sim.log;
            continue;
        }
        int hits = 1;
        for (const auto& line : c.before) {
            if (line == "GOSUB FAR_SUB" || line == "@ f@call FAR_SUB" || line == "@ FARCALL") hits += 16;
            if (line == "ONE_SCALL") hits += 1;
        }
        EXPECT_EQ(sim.byte("HITS"), hits);
        if (!c.before.empty() && c.before[0].find("Q = MX") != std::string::npos) {
            EXPECT_EQ(sim.value("_Q", 2), c.before[0].find('/') != std::string::npos ? 142 : 7000);
        }
    }
}

// Right after a skip instruction the page bits cannot be set again: the
// SCALL is warned about on its line when code before it may have left
// them elsewhere, and not when nothing did.
TEST(Jump_lines, AnScallAfterASkipThatCannotSetThePageBitsIsWarnedAbout) {
    for (const bool moved : {true, false}) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE 16F877A", "DIM MX AS WORD", "DIM Q AS WORD", "GOTO MAIN", "MAIN:"};
        if (moved) lines.push_back("Q = MX / Q");
        lines.insert(lines.end(), {"BTFSC MX, 0", "SCALL SUB1", "END", "SUB1:", "RETURN"});
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        std::vector<std::string> expected;
        if (moved)
            expected.push_back(
                "Warning! Line [8]\tIn file [prog.bas]\t\t*** SCALL after a skip instruction calls with the page bits "
                "as the code before it left them, which may be another code page's: the skip passes over one "
                "instruction only, so they are not set again here! ***");
        EXPECT_EQ(program.Result_lines_starting("Warning! Line"), expected) << program.Report();
        EXPECT_EQ(program.Statement_text("SCALL SUB1").find("set@page"), std::string::npos)
            << program.Statement_text("SCALL SUB1");
    }
}

struct Jump_line_case {
    const char* what;
    const char* statement;
    std::vector<std::string> lines;  // consecutive lines of the assembler file
};

// A label named as a word gpasm reads in column 0 as its own (an opcode of
// the core or a directive) is refused on its own line, the one error of the
// compile, also when a jump to it comes first; a name that is no such word
// on the core compiles and assembles.
TEST(Jumps_on_chip, ALabelGpasmReadsAsAnOpcodeIsRefusedOnItsLine) {
    if (!Require_chip_tools()) return;
    const struct {
        const char* device;
        const char* label;
        bool refused;
    } cases[] = {{"16F628A", "HALT", true},   {"16F628A", "FILL", true},     {"16F628A", "UPPER", true},
                 {"12F509", "BCDIRECT", true}, {"18F452", "TRAP", true},     {"18F452", "SKPNOV", true},
                 {"16F877A", "__EEPROM_START", true}, {"12F509", "HALT", false}, {"16F628A", "TRAP", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ": " + c.label);
        const std::string label(c.label);
        const Chip_program::Lines lines = {std::string("DEVICE ") + c.device, "DIM B AS BYTE", "GOTO " + label,
                                           "B = 1", label + ":", "B = 2", "END"};
        if (!c.refused) {
            Chip_program program;
            EXPECT_TRUE(program.Compile(lines)) << program.Report();
            continue;
        }
        const std::string error = Only_error(lines);
        EXPECT_EQ(error.rfind("Error at Line [5]", 0), 0u) << error;
        EXPECT_TRUE(Has_error_text(error, "'" + label + "' is a PROTECTED keyword, and cannot be used at this position"))
            << error;
    }
}

TEST(Jump_lines, EachFormWritesItsLines) {
    const Jump_line_case cases[] = {
        {"GOTO on a device of several pages", "GOTO THERE", {"\tF@Jump THERE"}},
        {"GOTO with a text in brackets is written as it stands", "GOTO (THERE + 1)", {"\tGoto THERE + 1"}},
        {"CALL on a device of several pages", "CALL THERE", {"\tF@Call THERE"}},
        {"CALL with a text in brackets", "CALL (THERE)", {"\tCall THERE"}},
        {"GOSUB", "GOSUB THERE", {"\tF@Call THERE"}},
        {"END: a sleep loop", "END", {"Pb@lb2", "\tSleep", "\tF@Jump Pb@lb2"}},
    };
    for (const auto& c : cases) {
        Chip_program program;
        program.fixture.Use_library("", 1);
        program.Compile({"DEVICE 16F877A", c.statement, "THERE:"});
        const std::string text = program.Asm();
        std::string expected;
        for (const auto& line : c.lines) expected += line + "\r\n";
        EXPECT_NE(text.find(expected), std::string::npos) << c.what << "\n" << text;
    }
}

// SCALL writes the line's label, then a plain Call of the text as written
// (no page macro on a part of several pages); on a part of several pages
// the assembler is asked to refuse a target in another page. The text ends
// at the end of the statement or at ")".
TEST(Jump_lines, ScallWritesTheLineLabelAndAPlainCall) {
    const struct {
        const char* device;
        const char* statement;
        std::vector<std::string> lines;
    } cases[] = {
        {"16F84", "SCALL THERE", {"F1_000002 equ $ ; in [prog.bas] SCALL THERE", "\tCall THERE"}},
        {"16F84", "SCALL (THERE)", {"F1_000002 equ $ ; in [prog.bas] SCALL (THERE)", "\tCall THERE"}},
        {"16F84", "SCALL THERE + 1 : NOP", {"\tCall THERE + 1", "\tNop"}},
        {"16F84", "SCALL (THERE + 1) : NOP", {"\tCall THERE + 1", "\tNop"}},
        {"16F877A",
         "SCALL THERE",
         {"F1_000002 equ $ ; in [prog.bas] SCALL THERE", "\tif ((((THERE) ^ $) & -2048) != 0)",
          "\tError \"Line[2] SCALL cannot reach THERE: it lies in another code page\"", "\tendif", "\tCall THERE"}},
        {"16F877A", "SCALL (THERE)", {"\tendif", "\tCall THERE"}},
        {"18F452", "SCALL THERE", {"F1_000002 equ $ ; in [prog.bas] SCALL THERE", "\tCall THERE"}},
        {"12F509",
         "SCALL THERE",
         {"F1_000002 equ $ ; in [prog.bas] SCALL THERE", "\tif (((THERE) & 256) != 0)",
          "\tError \"Line[2] SCALL cannot reach THERE: it lies in the upper half of a code page\"", "\tendif",
          "\tif ((((THERE) ^ $) & -512) != 0)",
          "\tError \"Line[2] SCALL cannot reach THERE: it lies in another code page\"", "\tendif", "\tCall THERE"}},
    };
    for (const auto& c : cases) {
        Chip_program program;
        program.fixture.Use_library("", 1);
        program.Compile({"DEVICE " + std::string(c.device), c.statement, "THERE:"});
        const std::string text = program.Asm();
        std::string expected;
        for (const auto& line : c.lines) expected += line + "\r\n";
        EXPECT_NE(text.find(expected), std::string::npos) << c.device << ": " << c.statement << "\n" << text;
        EXPECT_EQ(text.find("F@Call THERE"), std::string::npos) << c.statement << "\n" << text;
    }
    Chip_program missing;
    EXPECT_FALSE(missing.Compile({"DEVICE 16F877A", "SCALL"}));
    EXPECT_EQ(missing.Result_lines_starting("Error at"),
              std::vector<std::string>{"Error at Line [2]\tIn file [prog.bas]\t\t*** LABEL Missing! ***"})
        << missing.Report();
}

// After a call, whose routine leaves the page bits at its own page, SCALL
// sets them for the page of its Call first, on a 12- or 14-bit part of
// several pages, where its Call takes them; on one page and on the 16-bit
// core it stays one plain Call.
TEST(Jump_lines, ScallAfterACallSetsThePageBitsForItsOwnCallFirst) {
    const struct {
        const char* device;
        std::vector<std::string> lines;
    } cases[] = {
        {"16F877A",
         {"F1_000002 equ $ ; in [prog.bas] CALL THERE : SCALL THERE", "\tset@page PG@LB1", "PG@LB1",
          "\tif ((((THERE) ^ $) & -2048) != 0)"}},
        {"12F509", {"F1_000002 equ $ ; in [prog.bas] CALL THERE : SCALL THERE", "\tset@page PG@LB1", "PG@LB1",
                    "\tif (((THERE) & 256) != 0)"}},
        {"16F84", {"\tCall THERE", "F1_000002 equ $ ; in [prog.bas] CALL THERE : SCALL THERE", "\tCall THERE"}},
        {"18F452", {"F1_000002 equ $ ; in [prog.bas] CALL THERE : SCALL THERE", "\tCall THERE"}},
    };
    for (const auto& c : cases) {
        Chip_program program;
        program.fixture.Use_library("", 1);
        program.Compile({"DEVICE " + std::string(c.device), "CALL THERE : SCALL THERE", "THERE:"});
        const std::string text = program.Asm();
        std::string expected;
        for (const auto& line : c.lines) expected += line + "\r\n";
        EXPECT_NE(text.find(expected), std::string::npos) << c.device << "\n" << text;
    }
}

TEST(Jump_lines, OnOnePageCallsAndJumpsArePlain) {
    Chip_program program;
    program.fixture.Use_library("", 1);
    program.Compile({"DEVICE 16F84", "GOTO THERE", "GOSUB THERE", "THERE:"});
    const std::string text = program.Asm();
    EXPECT_NE(text.find("\tGoto THERE\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tCall THERE\r\n"), std::string::npos) << text;
}

TEST(Jump_lines, TwelveBitGosubUsesTheLibrarysStackMacro) {
    Chip_program program;
    program.fixture.Use_library("", 1);
    program.Compile({"DEVICE 12F509", "GOSUB THERE", "THERE:"});
    const std::string text = program.Asm();
    EXPECT_NE(text.find("\tGosub THERE\r\n"), std::string::npos) << text;
    for (const char* name : {"PP4", "S@ST", "S@ST1", "S@ST2", "S@ST3", "S@STP"})
        EXPECT_TRUE(Writer_variable_known(name)) << name << " declared";
}

TEST(Jump_lines, MissingAndUnknownLabelsAreReported) {
    struct Case {
        const char* statement;
        const char* message;
    };
    for (const Case c : {Case{"GOTO", "LABEL Missing"}, Case{"GOTO NOWHERE", "Label 'NOWHERE' not found"},
                         Case{"GOSUB NOWHERE", "Label 'NOWHERE' not found"}}) {
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE 16F877A", c.statement}));
        EXPECT_NE(program.Report().find(c.message), std::string::npos) << c.statement << "\n" << program.Report();
    }
}

TEST(Jump_lines, TwoEndsGetTwoLabels) {
    Chip_program program;
    program.fixture.Use_library("", 1);
    program.Compile({"DEVICE 16F84", "END", "END"});
    const std::string text = program.Asm();
    EXPECT_NE(text.find("Pb@lb2\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Pb@lb3\r\n"), std::string::npos) << text;
}

TEST(Jump_lines, GosubRecordsItsReturnAddressOnTheDebugStack) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM DEBUG_STACK AS BYTE", "DIM DEBUG_STACK_ADDR[8] AS BYTE",
                                 "DIM RETURNED AS BYTE", "DEBUG_STACK = 1", "RETURNED = 0", "GOSUB SUB1", "DONE_HERE:",
                                 "END", "SUB1:", "RETURNED = 1", "RETURN"}))
        << program.Report() << program.Asm();
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("RETURNED"), 1);
    EXPECT_EQ(sim.byte("DEBUG_STACK"), 1) << "depth counted up by the call, down by its RETURN";
    const auto back = sim.address("DONE_HERE");
    ASSERT_TRUE(back.has_value());
    // The return label stands right after the call, where DONE_HERE is.
    EXPECT_EQ(sim.byte("DEBUG_STACK_ADDR", 2), *back & 255);
    EXPECT_EQ(sim.byte("DEBUG_STACK_ADDR", 3), *back >> 8);
}

}  // namespace
}  // namespace quarlo::test

namespace quarlo::test {
namespace {

struct Skip_goto_case {
    const char* what;
    const char* device;
    std::vector<std::string> lines;  // after DEVICE and the DIMs (line 4 on)
    std::vector<int> warned;         // lines whose GOTO is warned about
};

// A skip guards one instruction: a GOTO after it that needs page bits or a
// return to bank 0 is warned about on its own line, with the one-instruction
// form; a GOTO that is one instruction there, or that follows no skip, is not.
TEST(Jump_lines, AGotoOfMoreThanOneInstructionAfterASkipIsWarnedAbout) {
    const Skip_goto_case cases[] = {
        {"four pages: each skip word, a mnemonic or an '@' line",
         "16F877A",
         {"HERE:", "DECFSZ TALLY, F", "GOTO HERE", "INCFSZ TALLY, F", "GOTO HERE", "BTFSS TALLY, 1", "GOTO HERE",
          "BTFSC TALLY, 1", "GOTO HERE", "SKPZ", "GOTO HERE", "SKPNC", "GOTO HERE", "@ btfsc STATUS, 2",
          "GOTO HERE", "DECFSZ TALLY, F", "GOTO (HERE)", "TALLY = 1", "GOTO HERE", "END"},
         {6, 8, 10, 12, 14, 16, 18}},
        {"one page, bank 0: a plain Goto", "16F628A", {"HERE:", "DECFSZ TALLY, F", "GOTO HERE", "END"}, {}},
        {"one page, after a skip in bank 1: the return to bank 0 comes first",
         "16F628A",
         {"HERE:", "BTFSS FAR, 0", "GOTO HERE", "END"},
         {6}},
        {"16-bit core: the page macro is one Goto",
         "18F452",
         {"HERE:", "DECFSZ TALLY, F", "GOTO HERE", "BTFSC STATUS, 2", "GOTO HERE", "@ btfss STATUS, 2", "GOTO HERE",
          "END"},
         {}},
        {"16-bit core of USB parts: the page macro is one Goto",
         "18F4550",
         {"HERE:", "DECFSZ TALLY, F", "GOTO HERE", "INCFSZ TALLY, F", "GOTO HERE", "END"},
         {}},
    };
    for (const auto& c : cases) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE " + std::string(c.device), "DIM TALLY AS BYTE",
                                          "DIM FAR AS BYTE AT $A0"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        ASSERT_TRUE(program.Compile(lines)) << c.what << "\n" << program.Report();
        std::vector<std::string> expected;
        for (int line : c.warned)
            expected.push_back("Warning! Line [" + std::to_string(line) +
                               "]\tIn file [prog.bas]\t\t*** GOTO after a skip instruction is more than one "
                               "instruction here, and the skip passes over only the first. GOTO (HERE) is a "
                               "one-instruction jump to a label in the same code page! ***");
        EXPECT_EQ(program.Result_lines_starting("Warning! Line"), expected) << c.what << "\n" << program.Report();
    }
}

// The classic loop (DECFSZ, then GOTO back) and a call a skip guards
// (BTFSC, then GOSUB): on the 16-bit core the page macro of each is one
// Goto or Call, so neither is warned about, and on the chip the loop runs
// its five passes and the call runs when its skip does not skip, not when
// it does. On the 12- and 14-bit parts of several pages each sets the page
// bits first and is warned about on its line.
TEST(Jump_lines, AfterASkipTheLoopAndTheCallAreOneInstructionOnThe16BitCore) {
    const std::vector<std::string> program_lines = {
        "DIM TALLY AS BYTE", "DIM LOOPS AS BYTE", "DIM CALLS AS BYTE", "TALLY = 5", "LOOPS = 0", "CALLS = 0",
        "LP:", "LOOPS = LOOPS + 1", "DECFSZ TALLY, F", "GOTO LP", "MOVF TALLY, F", "BTFSC STATUS, 2", "GOSUB SB",
        "TALLY = 1", "MOVF TALLY, F", "BTFSC STATUS, 2", "GOSUB SB", "DONE_HERE:", "END", "SB:",
        "CALLS = CALLS + 1", "RETURN"};
    const int goto_line = 11;
    const std::vector<int> gosub_lines = {14, 18};
    for (const char* device : {"18F452", "18F4550", "16F877A", "16F505", "12F509"}) {
        SCOPED_TRACE(device);
        const bool core_16 = std::string(device).starts_with("18F");
        std::vector<std::string> lines = {"DEVICE " + std::string(device)};
        lines.insert(lines.end(), program_lines.begin(), program_lines.end());
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        std::vector<std::string> expected;
        if (!core_16) {
            expected.push_back("Warning! Line [" + std::to_string(goto_line) +
                               "]\tIn file [prog.bas]\t\t*** GOTO after a skip instruction is more than one "
                               "instruction here, and the skip passes over only the first. GOTO (LP) is a "
                               "one-instruction jump to a label in the same code page! ***");
            for (int line : gosub_lines)
                expected.push_back("Warning! Line [" + std::to_string(line) +
                                   "]\tIn file [prog.bas]\t\t*** This statement after a skip instruction is more "
                                   "than one instruction, and the skip passes over only the first. After a skip "
                                   "write one instruction (GOTO (label) is one), or test with IF! ***");
        }
        EXPECT_EQ(program.Result_lines_starting("Warning! Line"), expected) << program.Report();
        if (!core_16 || !Require_chip_tools()) continue;
        const Simulation sim = program.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("LOOPS"), 5);
        EXPECT_EQ(sim.byte("CALLS"), 1);
    }
}

}  // namespace
}  // namespace quarlo::test
