// # directives, inline PIC mnemonics and the decrement-or-increment-and-jump
// words.
#include "support/Device_override.h"
#include "dispatch/Directives.h"

#include <gtest/gtest.h>

#include "Dispatch_test_support.h"
#include "support/Simulator.h"

namespace quarlo {
namespace {

using test::Messages_of_passes_3_and_4;
using test::Statement_output_text;
using test::Run_statement;
using test::Start_dispatch_test;

const std::vector<std::string> Declarations = {
    "COUNT_A VAR BYTE", "WIDE VAR WORD", "A VAR BYTE", "B VAR BYTE", "RATIO VAR FLOAT",
    "FLAG VAR BIT",     "LIMIT CON 7",   "BUF VAR BYTE[4]", "START:", "Y VAR BYTE"};

struct Mnemonic_case {
    int core;
    const char* statement;
    const char* output;   // pass-4 output lines joined with "\n"
    const char* message;  // pass-3 error or pass-4 warning text, "" for none
};

// Runs a case: declarations, then the statement, in passes 3 and 4.
void Check(const Mnemonic_case& c) {
    const std::string errors = Messages_of_passes_3_and_4(c.core, c.statement, Declarations);
    const std::string warnings = test::Messages_text();
    EXPECT_EQ(Statement_output_text(), c.output) << c.statement << " on the " << c.core << "-bit core";
    if (*c.message == '\0') {
        EXPECT_EQ(errors + warnings, "") << c.statement;
    } else {
        EXPECT_NE((errors + warnings).find(c.message), std::string::npos)
            << c.statement << " gave: " << errors << warnings;
    }
}

TEST(Directives, LiteralOperands) {
    const Mnemonic_case cases[] = {
        {14, "MOVLW 5", "\tMovlw 5", ""},
        {14, "MOVLW -5", "\tMovlw -5", ""},
        {14, "MOVLW HIGH 1000", "\tMovlw HIGH 1000", ""},
        {14, "MOVLW (5 + 3)", "\tMovlw (5 + 3)", ""},
        {14, "MOVLW 5 + 3", "\tMovlw 8", ""},
        {14, "MOVLW LIMIT", "\tMovlw 7", ""},
        {14, "RETLW 0", "\tRetlw 0", ""},
        {14, "ADDLW 1", "\tAddlw 1", ""},
        {14, "MOVLW 'A'", "\tMovlw 65", ""},
        {14, "MOVLW 'a' ' a remark", "\tMovlw 97", ""},
        {14, "ANDLW ' '", "\tAndlw 32", ""},
        {14, "XORLW ':'", "\tXorlw 58", ""},
    };
    for (const auto& c : cases) Check(c);
}

TEST(Directives, FileRegisterOperandsAndDestinations) {
    const Mnemonic_case cases[] = {
        {14, "ANDWF COUNT_A,W", "\tAndwf COUNT_A,W", ""},
        {14, "ANDWF COUNT_A,F", "\tAndwf COUNT_A,F", ""},
        {14, "ANDWF COUNT_A,1", "\tAndwf COUNT_A,F", ""},
        {14, "ANDWF COUNT_A,0", "\tAndwf COUNT_A,W", ""},
        {14, "ANDWF COUNT_A", "\tAndwf COUNT_A,F", ""},
        {14, "INCF A,F", "\tIncf _A,F", ""},
        {14, "CLRF WIDE", "\tClrf WIDE", ""},
        {14, "MOVFW COUNT_A", "\tMovf COUNT_A,W", ""},
        {14, "TSTF COUNT_A", "\tMovf COUNT_A,F", ""},
        {14, "CLRF RATIO", "", "FLOAT type variables are not compatible with ASM mnemonics"},
        {14, "CLRF FLAG", "", "BIT type variables are not compatible with this mnemonic"},
        {14, "CLRF BUF", "", "A whole array cannot be the operand of an instruction: name one element, as BUF[0]"},
        {14, "INCF BUF, F", "", "A whole array cannot be the operand of an instruction: name one element, as BUF[0]"},
        {14, "INCF BUF[1], F", "\tIncf BUF#1,F", ""},
        {14, "INCF (LIMIT + 3), F", "\tIncf 10,F", ""},
        {14, "MOVF (LIMIT), W", "\tMovf 7,W", ""},
        {14, "CLRF BUF[1]", "\tClrf BUF#1", ""},
        {14, "INCF BUF[LIMIT - 4], F", "\tIncf BUF#3,F", ""},
        {14, "RLCF COUNT_A,F", "\tRlf COUNT_A,F", ""},
        {18, "RLCF COUNT_A,F", "\tRlcf COUNT_A,F", ""},
    };
    for (const auto& c : cases) Check(c);
}

// The destination reader takes the character after a file operand, but a
// statement end stays for the line compiler, so "ANDWF X : NOP" keeps its NOP.
TEST(Directives, AFileOperandLeavesTheStatementSeparator) {
    Start_dispatch_test(14, 4);
    for (const auto& line : Declarations) Run_statement(line);
    Lists.Output_list.clear();
    test::Set_line("ANDWF COUNT_A : NOP");
    Compile_line();
    EXPECT_EQ(Statement_output_text(), "\tAndwf COUNT_A,F\n\tNop");
}

TEST(Directives, BitOperands) {
    const Mnemonic_case cases[] = {
        {14, "BCF PORTB,3", "\tBcf PORTB,3", ""},
        {14, "BCF STATUS,C", "\tBcf STATUS,C", ""},
        {14, "BSF COUNT_A,LIMIT", "\tBsf COUNT_A,7", ""},
        {14, "BCF FLAG", "\tBcf _B#VR1,0", ""},
        {14, "BCF COUNT_A,Y", "", "Cannot assign a variable as a BIT"},
        {14, "BSF (LIMIT * 5), 1", "\tBsf 35,1", ""},
        {14, "BTFSS (LIMIT * 5), LIMIT", "\tBtfss 35,7", ""},
        {14, "BSF (LIMIT * 5), 8", "", "Bit 8 is past the last bit of"},
        {14, "BTFSC RATIO,1", "", "FLOAT type variables are not compatible with ASM mnemonics"},
    };
    for (const auto& c : cases) Check(c);
}

// A plain Goto on a part of several code pages (the 16F877A has four) asks
// the assembler to refuse a label on another page, with the line.
TEST(Directives, SixteenBitFormsOnTheOtherCores) {
    const Mnemonic_case cases[] = {
        {14, "BRA START",
         "\tif ((((START) ^ $) & -2048) != 0)\n\tError \"Line[1] BRA cannot reach START: it lies in another code "
         "page\"\n\tendif\n\tGoto START",
         ""},
        {18, "BRA START", "\tBra START", ""},
        {14, "BZ START",
         "\tBtfsc 3,2\n\tif ((((START) ^ $) & -2048) != 0)\n\tError \"Line[1] BZ cannot reach START: it lies in "
         "another code page\"\n\tendif\n\tGoto START",
         "BZ is a two part mnemonic"},
        {18, "BZ START", "\tBz START", ""},
        {14, "SETF COUNT_A", "\tClrf COUNT_A\n\tDecf COUNT_A,F", "SETF is a two part mnemonic"},
        {18, "SETF COUNT_A", "\tSetf COUNT_A", ""},
        // A call may have left the page bits elsewhere: SKIP sets them for
        // the word after the one it skips (the 16F877A has four pages).
        {14, "SKIP", "\tset@page (PG@LB1 + 2)\nPG@LB1\n\tGoto $ + 2", ""},
        {18, "SKIP", "\tBra $ + 4", ""},
        {18, "TBLRD * +", "\tTblrd *+", ""},
        {18, "LFSR 0, 300", "\tLfsr 0,300", ""},
        {18, "LFSR FSR0, 300", "\tLfsr 0,300", ""},
        {18, "LFSR FSR1, 300", "\tLfsr 1,300", ""},
        {18, "LFSR FSR2, LIMIT", "\tLfsr 2,7", ""},
        {18, "LFSR 2, 300", "\tLfsr 2,300", ""},
        {14, "LFSR 0, 300", "", "LFSR only supported on 16-bit core devices"},
        {14, "TBLWT*", "", "TBLWT only supported on 16-bit core devices"},
        {12, "SUBLW 3", "", "SUBLW not supported with 12-bit core devices"},
    };
    for (const auto& c : cases) Check(c);
}

// MOVFF writes the operands' assembler names: a one-letter variable is
// stored as "_A", and on the 16-bit core a plain "A" would be the access bit.
TEST(Directives, MovffWritesTheAssemblerNames) {
    const Mnemonic_case cases[] = {
        {18, "MOVFF A,B", "\tMovff _A,_B", ""},
        {18, "MOVFF BUF[2], B", "\tMovff BUF#2,_B", ""},
        {18, "MOVFF B, BUF[1]", "\tMovff _B,BUF#1", ""},
        {18, "MOVFF WIDE, BUF[LIMIT - 4]", "\tMovff WIDE,BUF#3", ""},
        {18, "MOVFF B BUF[1]", "", "Comma missing"},
        {18, "MOVFF B,", "", "Variable or Value is Missing"},
        {14, "MOVFF A,COUNT_A", "\tMovfw _A\n\tMovwf COUNT_A", "MOVFF will effect WREG, and is a two part mnemonic"},
    };
    for (const auto& c : cases) Check(c);
}

// The STATUS shorthands name STATUS at 3 on the 12- and 14-bit cores and at
// its address 0xFD8 on the 16-bit core.
TEST(Directives, StatusShorthandsAddressStatusOnEveryCore) {
    const Mnemonic_case cases[] = {
        {12, "CLRC", "\tBcf 3,0", ""},       {14, "SETZ", "\tBsf 3,2", ""},
        {14, "SKPNC", "\tBtfsc 3,0", ""},    {18, "CLRC", "\tBcf 4056,0", ""},
        {18, "SETDC", "\tBsf 4056,1", ""},   {18, "SKPZ", "\tBtfss 4056,2", ""},
        {18, "SKPNDC", "\tBtfsc 4056,1", ""},
    };
    for (const auto& c : cases) Check(c);
}

// On the chip: the 16-bit core's STATUS shorthands change STATUS itself
// (0xFD8), not the access-RAM byte 3.
TEST(Directives, StatusShorthandsWorkOnASixteenBitChip) {
    std::string code;
    for (const char* statement : {"SETC", "SETZ", "CLRDC", "SKPZ", "CLRC"}) {
        Start_dispatch_test(18, 4);
        Run_statement(statement);
        code += Statement_output_text() + "\n";
    }
    const std::string text = "\tLIST p=18F452\n\tORG 0\n\tClrf 3\n\tMovlw 2\n\tMovwf 4056\n" + code +
                             "\tMovff 4056,32\ndone\n\tBra done\n\tEND\n";
    const auto sim = test::Simulate_assembler(text, test::Simulation_options::For("18F452", "done"));
    ASSERT_TRUE(sim.ok()) << sim.log << "\n" << text;
    // SETC, SETZ and CLRDC give C=1, Z=1, DC=0; SKPZ skips the CLRC.
    EXPECT_EQ(sim.at(32) & 0x07, 0x05) << text;
    EXPECT_EQ(sim.at(3), 0) << "access-RAM byte 3 is untouched";
}

TEST(Directives, ClrwdtOnlyWithTheWatchdog) {
    // Without the watchdog nothing is written, and the line says so.
    Check({14, "CLRWDT", "", "CLRWDT writes nothing without DECLARE WATCHDOG ON: the watchdog is not cleared here"});
    Messages_of_passes_3_and_4(14, "CLRWDT", {"DECLARE WATCHDOG ON"});
    EXPECT_EQ(Statement_output_text(), "\tClrwdt");
}

TEST(Directives, LongJumpsAndCalls) {
    Start_dispatch_test(14, 4);
    Add_label("START");
    Run_statement("LJUMP START");
    const std::string call = Statement_output_text();
    EXPECT_NE(call.find("Call START"), std::string::npos) << call;
    Lists.Output_list.clear();
    Run_statement("LGOTO START");
    const std::string jump = Statement_output_text();
    EXPECT_NE(jump.find("Jump START"), std::string::npos) << jump;
    // SCALL: a plain call, whatever the pages (the 16F877A has four).
    Lists.Output_list.clear();
    Run_statement("SCALL START");
    const std::string plain = Statement_output_text();
    EXPECT_TRUE(plain.ends_with("\n\tCall START")) << plain;
    EXPECT_EQ(plain.find("F@Call"), std::string::npos) << plain;
}

TEST(Directives, DecrementAndJumpOnAOnePageDevice) {
    for (int pass : {3, 4}) {
        Start_dispatch_test(14, 1);
        Add_label("START");
        const Label_table_record labels = Label_table;
        Start_dispatch_test(14, pass);
        Label_table = labels;
        test::Device_table_for_test().PIC_PAGES = 1;
        for (const auto& line : Declarations) Run_statement(line);
        Lists.Output_list.clear();
        Lists.Message_list.clear();
        Run_statement("DJNZ COUNT_A, START");
        if (pass == 3) {
            EXPECT_EQ(test::Messages_text(), "");
            continue;
        }
        const std::string out = Statement_output_text();
        EXPECT_NE(out.find("\tDecfsz COUNT_A,F\n"), std::string::npos) << out;
        EXPECT_TRUE(out.ends_with("\tDecfsz COUNT_A,F\n\tGoto START")) << out;
        EXPECT_NE(test::Messages_text().find("DJNZ is a multi instruction macro"), std::string::npos)
            << test::Messages_text();
    }
}

TEST(Directives, DecrementAndJumpRefusals) {
    Check({14, "DJNZ WIDE, START", "", "DJNZ mnemonic only operates on BYTE variables"});
    // The carry forms take their step before the label is read; no jump is
    // written when the label is missing or unknown.
    struct Step_case {
        const char* statement;
        const char* message;
        const char* step;
    };
    const Step_case cases[] = {
        {"IJC COUNT_A", "Comma missing", "\tAddwf COUNT_A,F"},
        {"DJC COUNT_A, NOWHERE", "Label 'NOWHERE' not found", "\tSubwf COUNT_A,F"},
        {"DJNC COUNT_A,", "LABEL name Missing", "\tSubwf COUNT_A,F"},
    };
    for (const auto& c : cases) {
        const std::string errors = Messages_of_passes_3_and_4(14, c.statement, Declarations);
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.statement << ": " << errors;
        const std::string out = Statement_output_text();
        EXPECT_TRUE(out.starts_with("\tMovlw 1\n")) << out;
        EXPECT_TRUE(out.ends_with(c.step)) << c.statement << ":\n" << out;
    }
}

TEST(Directives, HashDirectives) {
    Start_dispatch_test(14, 4);
    Compile.Line_index = 16;
    Source.Current_line.text = "";
    Run_statement("#ERROR \"Too big\"");
    EXPECT_EQ(Statement_output_text(), "\tError \"Line[17] Too big\"");
    Lists.Output_list.clear();
    Run_statement("#ERROR \"No end quote");
    EXPECT_EQ(Statement_output_text(), "\tError \"Line[17] No end quote\"");
    const Mnemonic_case cases[] = {
        {14, "#IFDEF", "", "Variable or Value is Missing"},
        {14, "#ERROR missing", "", "Missing quotes"},
        {14, "#IFDEF Debug_On", "\tifdef Debug_On", ""},
        {14, "#IF X > 2", "\tif X > 2", ""},
        {14, "#ELSE", "\telse", ""},
        {14, "#ENDIF", "\tendif", ""},
        {14, "#DEFINE Fast 1", "\t#define Fast 1", ""},
        {14, "#INCLUDE \"extra.inc\"", "\t#Include \"extra.inc\"", ""},
        {14, "#WHILE N < 3", "\twhile N < 3", ""},
        {14, "#ENDW", "\tendw", ""},
    };
    for (const auto& c : cases) Check(c);
}

}  // namespace
}  // namespace quarlo
