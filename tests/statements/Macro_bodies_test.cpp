// Macro bodies as the assembler expands them: a body holding each kind of
// block, an indexed array store and a label of its own, called two and
// three times (in the main line and in an interrupt handler), on the chip
// of each core; a quoted text as an argument, one NUM8 a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// One macro body: every call adds 1 to N_<tag> and leaves in R_<tag> a sum
// that tells each call's road apart.
struct Body_row {
    const char* what;
    const char* tag;
    Lines body;  // between "STEP_<tag> MACRO" and "ENDM"
    int after_two;
    int after_three;
};

std::vector<Body_row> Body_rows() {
    return {
        {"IF ... ENDIF",
         "IF",
         {"N_IF = N_IF + 1", "IF N_IF = 2 THEN", "  R_IF = R_IF + 10", "ENDIF", "R_IF = R_IF + 1"},
         12,
         13},
        {"IF ... ELSE ... ENDIF",
         "EL",
         {"N_EL = N_EL + 1", "IF N_EL = 2 THEN", "  R_EL = R_EL + 10", "ELSE", "  R_EL = R_EL + 1", "ENDIF"},
         11,
         12},
        {"FOR ... NEXT", "FR", {"N_FR = N_FR + 1", "FOR J = 1 TO N_FR", "  R_FR = R_FR + 1", "NEXT"}, 3, 6},
        {"WHILE ... WEND",
         "WH",
         {"N_WH = N_WH + 1", "J = 0", "WHILE J < N_WH", "  R_WH = R_WH + 2", "  J = J + 1", "WEND"},
         6,
         12},
        {"REPEAT ... UNTIL",
         "RP",
         {"N_RP = N_RP + 1", "J = N_RP", "REPEAT", "  R_RP = R_RP + 3", "  J = J - 1", "UNTIL J = 0"},
         9,
         18},
        {"an array store and load by a variable index",
         "AR",
         {"RB[N_AR] = N_AR + 5", "R_AR = R_AR + RB[N_AR]", "N_AR = N_AR + 1"},
         11,
         18},
        {"a WORD comparison and a LOOKUP table",
         "LK",
         {"N_LK = N_LK + 1", "W_LK = N_LK * 300", "IF W_LK > 500 THEN", "  J = LOOKUP N_LK, [0, 5, 7, 9]",
          "  R_LK = R_LK + J", "ENDIF"},
         7,
         16},
        {"a call of a macro whose body holds a FOR loop, inside an IF",
         "NS",
         {"N_NS = N_NS + 1", "IF N_NS > 1 THEN", "  ADD_NS", "ENDIF"},
         2,
         4},
        {"GOTO a label local to the macro",
         "GT",
         {"#LOCAL AGAIN", "N_GT = N_GT + 1", "J = N_GT", "AGAIN:", "R_GT = R_GT + 4", "J = J - 1",
          "IF J <> 0 THEN GOTO AGAIN"},
         12,
         24},
    };
}

// DEVICE, the variables and the macros of every row, then `calls` rounds
// that call each macro once, and FIN.
Lines Bodies_program(const std::string& device, int calls) {
    Lines p = {"DEVICE " + device, "DIM J AS BYTE", "DIM RB[4] AS BYTE", "DIM W_LK AS WORD"};
    const auto rows = Body_rows();
    for (const Body_row& row : rows)
        p.insert(p.end(), {"DIM N_" + std::string(row.tag) + " AS BYTE", "DIM R_" + std::string(row.tag) + " AS BYTE"});
    // The macro the NS row's body calls: its labels expand inside each
    // expansion of the outer body.
    p.insert(p.end(), {"ADD_NS MACRO", "  FOR J = 1 TO 2 : R_NS = R_NS + 1 : NEXT", "ENDM"});
    for (const Body_row& row : rows) {
        p.push_back("STEP_" + std::string(row.tag) + " MACRO");
        for (const std::string& line : row.body) p.push_back("  " + line);
        p.push_back("ENDM");
    }
    for (const Body_row& row : rows)
        p.push_back("N_" + std::string(row.tag) + " = 0 : R_" + std::string(row.tag) + " = 0");
    p.push_back("RB[0] = 0 : RB[1] = 0 : RB[2] = 0 : RB[3] = 0");
    for (int round = 0; round < calls; ++round)
        for (const Body_row& row : rows) p.push_back("STEP_" + std::string(row.tag));
    p.insert(p.end(), {"FIN:", "END"});
    return p;
}

TEST(Macro_bodies_on_chip, EveryBlockAndLabelOfABodyWorksAtEachCall) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        for (const int calls : {2, 3}) {
            SCOPED_TRACE(std::string(device) + ", " + std::to_string(calls) + " calls");
            Chip_program program;
            ASSERT_TRUE(program.Compile(Bodies_program(device, calls))) << program.Report();
            const Simulation sim = program.Run(device, "FIN");
            ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
            for (const Body_row& row : Body_rows()) {
                EXPECT_EQ(sim.byte("N_" + std::string(row.tag)), calls) << row.what;
                EXPECT_EQ(sim.byte("R_" + std::string(row.tag)), calls == 2 ? row.after_two : row.after_three)
                    << row.what;
            }
            for (int i = 0; i < calls; ++i) EXPECT_EQ(sim.byte("RB", i), i + 5) << "RB[" << i << "]";
        }
    }
}

// A body of the statements that write labels of the compiler's own (tables,
// jumps on a pin or a time-out, comparisons of each width, loops, the
// arithmetic routines' calls, array elements by index) expands three times
// and assembles, on a part of each core.
TEST(Macro_bodies_on_chip, ABodyOfEveryLabelledStatementAssemblesAtEachCall) {
    if (!Require_chip_tools()) return;
    const Lines every_core = {
        "B = LOOKUP B, [1, 2, 3]", "LOOKDOWN B, [1, 2, 3], B2", "BUTTON PORTB.0, 0, 3, 2, B2, 1, LAB1",
        "FOR B = 1 TO 3 : NEXT", "FOR W = 1000 TO 10 STEP -7", "  INC B2", "NEXT", "GOSUB SUB1",
        "IF W > 300 AND B < 4 THEN B = 2", "IF W = 1000 THEN", "  B = 2", "ELSE", "  B = 3", "ENDIF",
        "WHILE B < 3 : INC B : WEND", "REPEAT : INC B : UNTIL B > 5", "W = W * B2 / 3", "AR[B] = W", "W = AR[B2]",
        "DJNZ B, LAB1", "DELAYMS W"};
    const Lines larger_cores = {
        "LOOKUPL B, [100, 2000, 3], W", "LOOKDOWNL W, [100, 2000, 3], B2", "BRANCHL B, [LAB1, LAB2]",
        "IF D = 100000 THEN B = 4", "IF D > W THEN B = 5", "D = D / W", "PRINT DEC W", "HSERIN 100, LAB1, [B]",
        "HSEROUT [DEC W]", "RSOUT DEC B", "SERIN PORTB.1, 84, 100, LAB1, [B]", "EWRITE 0, [B]", "B = EREAD 0",
        "ADIN 0, W", "PULSIN PORTB.1, 1, W", "SHIN PORTB.0, PORTB.1, MSBPRE, [B]", "STR AR = 1, 2",
        "SOUND PORTB.0, [100, 10]", "PULSOUT PORTB.1, 10", "COUNT PORTB.0, 10, W"};
    for (const char* device : {"16F57", "16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        const bool twelve = std::string(device) == "16F57";
        Lines p = {"DEVICE " + std::string(device), "XTAL = 20", "DIM B AS BYTE", "DIM B2 AS BYTE", "DIM W AS WORD",
                   "DIM AR[4] AS BYTE", "BIG MACRO"};
        if (!twelve) p.insert(p.begin() + 2, "DIM D AS DWORD");
        p.insert(p.end(), every_core.begin(), every_core.end());
        if (twelve) p.push_back("BRANCH B, [LAB1, LAB2]");
        else p.insert(p.end(), larger_cores.begin(), larger_cores.end());
        p.insert(p.end(), {"ENDM", "BIG", "BIG", "BIG", "LAB1:", "LAB2:", "STOP", "SUB1:", "RETURN"});
        Chip_program program;
        EXPECT_TRUE(program.Compile(p)) << program.Report();
    }
}

// A macro called in the main line before and after the interrupts and in a
// Timer0 handler three times: five expansions of a FOR body and four of a
// body with its own label, each with labels of its own.
TEST(Macro_bodies_on_chip, ABodyExpandsInTheMainLineAndInAHandler) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        const bool core16 = std::string(device) == "18F452";
        const auto rows = Body_rows();
        Lines p = {"DEVICE " + std::string(device), "DIM J AS BYTE", "DIM TICKS AS BYTE", "DIM N_FR AS BYTE",
                   "DIM R_FR AS BYTE", "DIM N_GT AS BYTE", "DIM R_GT AS BYTE"};
        for (const Body_row& row : rows) {
            if (std::string(row.tag) != "FR" && std::string(row.tag) != "GT") continue;
            p.push_back("STEP_" + std::string(row.tag) + " MACRO");
            p.insert(p.end(), row.body.begin(), row.body.end());
            p.push_back("ENDM");
        }
        p.insert(p.end(), {"ON_INTERRUPT ISR", "GOTO START", "ISR:", "  INTCON.2 = 0", "  IF TICKS < 3 THEN",
                           "    TICKS = TICKS + 1", "    STEP_FR", "    STEP_GT", "  ENDIF",
                           core16 ? "  RETFIE" : "  CONTEXT RESTORE", "START:", "TICKS = 0",
                           "N_FR = 0 : R_FR = 0 : N_GT = 0 : R_GT = 0", "STEP_FR", "STEP_GT",
                           core16 ? "T0CON = %11000010" : "OPTION_REG = %10000010", "INTCON = %10100000",
                           "WAIT_TICKS:", "IF TICKS < 3 THEN GOTO WAIT_TICKS", "INTCON.7 = 0", "STEP_FR", "FIN:",
                           "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(p)) << program.Report();
        const Simulation sim = program.Run(device, "FIN", 400000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("TICKS"), 3);
        EXPECT_EQ(sim.byte("N_FR"), 5);
        EXPECT_EQ(sim.byte("R_FR"), 1 + 2 + 3 + 4 + 5) << "a FOR body run once, three times in the handler, once";
        EXPECT_EQ(sim.byte("N_GT"), 4);
        EXPECT_EQ(sim.byte("R_GT"), 4 * (1 + 2 + 3 + 4)) << "a body with its own label";
    }
}

// A quoted text passes each character as one NUM8 argument, as written.
TEST(Macro_bodies_on_chip, ATextArgumentPassesEachCharacter) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM FIRST AS BYTE", "DIM SECOND AS BYTE",
                                     "DIM KINDS AS BYTE", "SHOW MACRO P1, P2", "  ASM", "  movlw P1", "  movwf FIRST",
                                     "  movlw P2", "  movwf SECOND", "  movlw PRM_COUNT * 16 + PRM_2", "  movwf KINDS",
                                     "  ENDASM", "ENDM", "SHOW \"Ab\"", "FIN:", "END"}))
            << program.Report();
        const Simulation sim = program.Run(device, "FIN");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("FIRST"), 'A');
        EXPECT_EQ(sim.byte("SECOND"), 'b') << "taken as written";
        EXPECT_EQ(sim.byte("KINDS"), 2 * 16 + 8) << "two arguments, the second a NUM8";
    }
}

// Between the quotes every character is an argument: a comma, a colon and
// the comment characters ';' and '\'' too, with a comment after the call.
TEST(Macro_bodies_on_chip, ATextArgumentPassesItsSeparatorsAndCommentCharacters) {
    if (!Require_chip_tools()) return;
    struct Text_case {
        const char* call;
        int middle;
    };
    const Text_case cases[] = {
        {"SHOW \"A,B\"", ','},
        {"SHOW \"A;B\"", ';'},
        {"SHOW \"A'B\"", '\''},
        {"SHOW \"A;B\" ' a comment", ';'},
        {"SHOW \"A'B\" ; a comment", '\''},
        {"SHOW \"A:B\" : AFTER = 1", ':'},
    };
    for (const char* device : {"16F877A", "18F452"}) {
        for (const Text_case& text : cases) {
            SCOPED_TRACE(std::string(device) + ": " + text.call);
            Chip_program program;
            ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM FIRST AS BYTE", "DIM SECOND AS BYTE",
                                         "DIM THIRD AS BYTE", "DIM AFTER AS BYTE", "SHOW MACRO P1, P2, P3", "  ASM",
                                         "  movlw P1", "  movwf FIRST", "  movlw P2", "  movwf SECOND", "  movlw P3",
                                         "  movwf THIRD", "  ENDASM", "ENDM", "AFTER = 0", text.call, "FIN:", "END"}))
                << program.Report();
            const Simulation sim = program.Run(device, "FIN");
            ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
            EXPECT_EQ(sim.byte("FIRST"), 'A');
            EXPECT_EQ(sim.byte("SECOND"), text.middle);
            EXPECT_EQ(sim.byte("THIRD"), 'B');
            EXPECT_EQ(sim.byte("AFTER"), text.middle == ':' ? 1 : 0) << "the statement after the call";
        }
    }
}

}  // namespace
}  // namespace quarlo::test
