// Programs the assembler would refuse, or values later arithmetic cannot
// take: each is an error on its own BASIC line, found by the compiler
// before gpasm runs, through the whole compile with the generated device
// data and the real library writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/Compile_driver.h"
#include "source/File_paths.h"
#include "driver/Process_runner.h"
#include "support/Compile_fixture.h"
#include "support/Fake_gpasm.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// One row of the tables below. The mark in the program both chooses the expected line number and
// is removed before the compile, so a row states its source and the place of its error in one
// piece.
struct Check_case {
    const char* what;
    Lines program;        // after "DEVICE 16F877A" unless it names its own device
    // Compared letter for letter, including leading and trailing blanks as in "Duplicate Variable
    // 'KAH' ". The closing "! ***" is left out here because Error_on_marked_line adds it.
    std::string message;  // the error text on the line that holds "<<"
};

// The line of the result file for an error on the program line marked "<<".
std::string Error_on_marked_line(const Lines& program, const std::string& message) {
    // The first marked line wins, and its index plus one is the line number: a mark in program[1]
    // gives "Error at Line [2]". The file name in the text must stay the one
    // Expect_error_on_its_line writes, prog.bas.
    for (std::size_t i = 0; i < program.size(); ++i)
        if (program[i].find("<<") != std::string::npos)
            return "Error at Line [" + std::to_string(i + 1) + "]\tIn file [prog.bas]\t\t*** " + message + "! ***";
    // This text equals no line of a result file, so a row whose mark was forgotten fails and says
    // why.
    return "no line is marked";
}

// The program with its "<<" marks taken off (they stand in a comment).
Lines Unmarked(Lines program) {
    // The program is a copy, so the table keeps its marks for Error_on_marked_line. Lines are
    // shortened but not removed, which keeps the numbering the same in both.
    for (auto& line : program) {
        // The blank and the comment quote go along with the mark: "HIGH 0x ' <<" is compiled as
        // "HIGH 0x". This matters for rows with an unclosed string, where the mark would otherwise
        // become part of the string.
        const auto mark = line.find(" ' <<");
        if (mark != std::string::npos) line.erase(mark);
    }
    return program;
}

// Compiles the unmarked program and compares the whole .TNE file with the line built from the
// marked one. The checks do not stop at the first failure, so a wrong message and an unexpected
// gpasm run are reported together, each with the row's description.
void Expect_error_on_its_line(const Check_case& c) {
    Compile_fixture fixture{Generated_inc{}};
    // gpasm must never be reached: the compile stops with its own error.
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    const std::string source = fixture.Write_source("prog.bas", Unmarked(c.program));
    EXPECT_FALSE(fixture.Compile(source)) << c.what;
    const Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    // Exactly two lines are expected, so a second error or an added warning fails the row just as
    // a wrong text does.
    const Lines expected = {"ERROR", Error_on_marked_line(c.program, c.message)};
    EXPECT_EQ(result, expected) << c.what << "\n" << Compile_fixture::Joined(result);
    // Zero runs shows that the error came from the compiler's own checks and not from the
    // assembler.
    EXPECT_EQ(gpasm.Runs(), 0) << c.what;
}

// Each value breaks a limit that later sums depend on. 1073741824 is 2^30, and four times that is
// 2^32, which is 0 in 32 bits. 5000 MHz is 5000000000 Hz, above the 32-bit limit of 4294967295.
// Bank bounds follow the bank size: 128 bytes on the 14-bit core puts bank 2 at 256 to 383, and 32
// bytes on the 12-bit core puts bank 1 at 32 to 63. The AT limits follow in the same way: four
// banks end at 511, and the two of the 16F84 at 255.
const Check_case Value_cases[] = {
    {"a bus bit rate whose reload divisor wraps to 0",
     {"DEVICE 16F877A", "DECLARE HBUS_BITRATE 1073741824 ' <<", "START:", "GOTO START"},
     "HBUS_BITRATE 1073741824 is out of range. Only 1 to 10000 allowed"},
    {"a crystal of 0 MHz", {"DEVICE 16F877A", "DECLARE XTAL 0 ' <<"}, "XTAL 0 is out of range. Only 1 to 64 allowed"},
    {"a crystal whose Hz overflow 32 bits",
     {"DEVICE 16F877A", "XTAL = 5000 ' <<"},
     "XTAL 5000 is out of range. Only 1 to 64 allowed"},
    {"a serial baud rate of 0",
     {"DEVICE 16F877A", "DECLARE SERIAL_BAUD 0 ' <<"},
     "SERIAL_BAUD 0 is out of range. Only 1 to 1000000 allowed"},
    {"a negative hardware serial baud rate",
     {"DEVICE 16F877A", "DECLARE HSERIAL_BAUD -9600 ' <<"},
     "HSERIAL_BAUD -9600 is out of range. Only 1 to 10000000 allowed"},
    {"more RAM banks than the core addresses",
     {"DEVICE 16F877A", "DECLARE RAM_BANKS 40 ' <<"},
     "RAM_BANKS 40 is out of range. Only 1 to 4 allowed"},
    {"a bank start at the largest number",
     {"DEVICE 16F877A", "DECLARE BANK1_START 2147483647 ' <<"},
     "BANK1_START 2147483647 is outside RAM bank 1. Only 0, or 128 to 255 allowed"},
    {"a bank end below its bank",
     {"DEVICE 16F877A", "DECLARE BANK2_END 100 ' <<"},
     "BANK2_END 100 is outside RAM bank 2. Only 0, or 256 to 383 allowed"},
    {"a negative bank end", {"DEVICE 16F877A", "DECLARE BANK0_END -5 ' <<"},
     "BANK0_END -5 is outside RAM bank 0. Only 0, or 0 to 127 allowed"},
    {"a bank the 14-bit core does not have",
     {"DEVICE 16F877A", "DECLARE BANK5_END 700 ' <<"},
     "BANK5_END names a RAM bank this device's core does not have"},
    {"a 12-bit bank bound of the 14-bit size",
     {"DEVICE 12F509", "DECLARE BANK1_END 200 ' <<"},
     "BANK1_END 200 is outside RAM bank 1. Only 0, or 32 to 63 allowed"},
    {"a variable at the largest number",
     {"DEVICE 16F877A", "DIM S AS BYTE AT 2147483647 ' <<"},
     "AT address 2147483647 is outside the device's RAM. Only 0 to 511 allowed"},
    {"a negative variable address",
     {"DEVICE 16F877A", "DIM W1 AS WORD AT -1 ' <<"},
     "AT address -1 is outside the device's RAM. Only 0 to 511 allowed"},
    {"an array past the device's banks",
     {"DEVICE 16F84", "DIM A[4] AS BYTE AT 300 ' <<"},
     "AT address 300 is outside the device's RAM. Only 0 to 255 allowed"},
};

TEST(Program_checks, Values_that_later_arithmetic_cannot_take_are_refused_on_their_line) {
    // A failing row does not end the loop, so one run of the test shows every row that differs.
    for (const auto& c : Value_cases) Expect_error_on_its_line(c);
}

// Must stay above Name_cases, whose rows append it: objects in one source file are initialised in
// the order they are written, so a later definition would still be empty when the table is built.
// The leading blank separates it from the device name.
const std::string Header_clash = " assembler header already defines. Choose another name";

// Wider values bring extra assembler names made by adding H, HH and HHH to their own. PCLAT alone
// is accepted, but PCLAT = 300 needs a high byte named PCLATH, which the header owns; 150 * 2 is
// worked out first and so counts as 300 too. With 70000, above 65535, the names KAHH and KAHHH
// come in as well. In the "Duplicate Variable" rows the mark is on the later of the two
// declarations, whichever of them brings the extra name.
const Check_case Name_cases[] = {
    {"a BYTE variable named as a register bit", {"DEVICE 16F877A", "DIM RD AS BYTE ' <<"},
     "'RD' is a name the 16F877A" + Header_clash},
    {"a WORD variable", {"DEVICE 16F877A", "DIM NOT_DONE AS WORD ' <<"},
     "'NOT_DONE' is a name the 16F877A" + Header_clash},
    {"a BIT variable", {"DEVICE 16F877A", "DIM WR AS BIT ' <<"}, "'WR' is a name the 16F877A" + Header_clash},
    {"an array", {"DEVICE 16F877A", "DIM GIE[4] AS BYTE ' <<"}, "'GIE' is a name the 16F877A" + Header_clash},
    {"a constant", {"DEVICE 16F877A", "TXIF CON 5 ' <<"}, "'TXIF' is a name the 16F877A" + Header_clash},
    {"an alias", {"DEVICE 16F877A", "DIM X AS BYTE", "PS0 VAR X ' <<"}, "'PS0' is a name the 16F877A" + Header_clash},
    {"a SYMBOL", {"DEVICE 16F877A", "SYMBOL RP0 = PORTB.1 ' <<"}, "'RP0' is a name the 16F877A" + Header_clash},
    {"a label", {"DEVICE 16F877A", "GO: ' <<", "GOTO GO"}, "Label 'GO' is a name the 16F877A" + Header_clash},
    {"a 12-bit part's own bit", {"DEVICE 12F509", "DIM GPWUF AS BYTE ' <<"},
     "'GPWUF' is a name the 12F509" + Header_clash},
    // The byte names a variable adds are assembler names as its own is.
    {"a WORD whose high byte is the header's", {"DEVICE 16F877A", "DIM BRG AS WORD ' <<"},
     "'BRGH' is a name the 16F877A" + Header_clash},
    {"a WORD whose high byte is the header's, AT an address",
     {"DEVICE 16F877A", "DIM ADRES AS WORD AT 0x30 ' <<"}, "'ADRESH' is a name the 16F877A" + Header_clash},
    {"a DWORD whose second byte is the header's", {"DEVICE 18F452", "DIM PCLAT AS DWORD ' <<"},
     "'PCLATH' is a name the 18F452" + Header_clash},
    {"a FLOAT whose second byte is the header's", {"DEVICE 16F877A", "DIM BRG AS FLOAT ' <<"},
     "'BRGH' is a name the 16F877A" + Header_clash},
    {"a DWORD whose upper word is the program's own byte",
     {"DEVICE 16F877A", "DIM CNTHH AS BYTE", "DIM CNT AS DWORD ' <<"}, "Duplicate Variable 'CNTHH' "},
    {"a FLOAT whose top byte is the program's own byte",
     {"DEVICE 16F877A", "DIM CNTHHH AS BYTE", "DIM CNT AS FLOAT ' <<"}, "Duplicate Variable 'CNTHHH' "},
    // The byte names a constant adds (nameH above 255; nameH, nameHH and
    // nameHHH above 65535, negative, or a fraction) are #Defines of the
    // assembler file: checked as a variable's, in either order.
    {"a SYMBOL above 255 whose high byte is the header's", {"DEVICE 16F877A", "SYMBOL PCLAT = 300 ' <<"},
     "'PCLATH' is a name the 16F877A" + Header_clash},
    {"a SYMBOL fraction", {"DEVICE 16F877A", "SYMBOL PCLAT = 1.5 ' <<"},
     "'PCLATH' is a name the 16F877A" + Header_clash},
    {"a refused SYMBOL, then used: one mistake, one error",
     {"DEVICE 16F877A", "SYMBOL PCLAT = 300 ' <<", "DIM W AS WORD", "W = PCLAT", "W = PCLAT + 1"},
     "'PCLATH' is a name the 16F877A" + Header_clash},
    {"a SYMBOL constant expression", {"DEVICE 16F877A", "SYMBOL BRG = 150 * 2 ' <<"},
     "'BRGH' is a name the 16F877A" + Header_clash},
    {"a CON above 255", {"DEVICE 16F877A", "ADRES CON 1000 ' <<"}, "'ADRESH' is a name the 16F877A" + Header_clash},
    {"a negative SYMBOL", {"DEVICE 16F877A", "SYMBOL BRG = -1 ' <<"}, "'BRGH' is a name the 16F877A" + Header_clash},
    {"a SYMBOL on the 16-bit core", {"DEVICE 18F452", "SYMBOL PCLAT = 70000 ' <<"},
     "'PCLATH' is a name the 18F452" + Header_clash},
    {"a SYMBOL after the program's byte of its high name",
     {"DEVICE 16F877A", "DIM KAH AS BYTE", "SYMBOL KA = 300 ' <<"}, "Duplicate Variable 'KAH' "},
    {"the program's byte after a SYMBOL with that high name",
     {"DEVICE 16F877A", "SYMBOL KA = 300", "DIM KAH AS BYTE ' <<"}, "Duplicate Variable 'KAH' "},
    {"a CON after the program's byte of its third name",
     {"DEVICE 16F877A", "DIM KAHH AS BYTE", "KA CON 70000 ' <<"}, "Duplicate Variable 'KAHH' "},
    {"the program's byte after a CON with that top name",
     {"DEVICE 16F877A", "KA CON 70000", "DIM KAHHH AS WORD ' <<"}, "Duplicate Variable 'KAHHH' "},
    {"a float SYMBOL after the program's byte of its top name",
     {"DEVICE 16F877A", "DIM KFHHH AS BYTE", "SYMBOL KF = 2.5 ' <<"}, "Duplicate Variable 'KFHHH' "},
    {"a SYMBOL after a constant of its high name",
     {"DEVICE 16F877A", "SYMBOL KAH = 5", "SYMBOL KA = 300 ' <<"}, "Duplicate Variable 'KAH' "},
    // A WORD array's head has a high byte of its own name.
    {"a WORD array whose head's high byte is the header's", {"DEVICE 16F877A", "DIM BRG[3] AS WORD ' <<"},
     "'BRGH' is a name the 16F877A" + Header_clash},
    {"a WORD array AT an address", {"DEVICE 16F877A", "DIM ADRES[2] AS WORD AT 0x30 ' <<"},
     "'ADRESH' is a name the 16F877A" + Header_clash},
    {"a WORD array on the 16-bit core", {"DEVICE 18F452", "DIM PCLAT[2] AS WORD ' <<"},
     "'PCLATH' is a name the 18F452" + Header_clash},
    {"a WORD array after the program's byte of its high name",
     {"DEVICE 16F877A", "DIM ARRH AS BYTE", "DIM ARR[2] AS WORD ' <<"}, "Duplicate Variable 'ARRH' "},
    {"the program's byte after a WORD array with that high name",
     {"DEVICE 16F877A", "DIM ARR[2] AS WORD", "DIM ARRH AS BYTE ' <<"}, "Duplicate Variable 'ARRH' "},
};

// Rows on the 12-bit, 14-bit and 16-bit cores name their own device in the message, which shows
// that the clash is looked up for the chosen part. Rows that go on to use the refused name also
// prove that its use adds no second error.
TEST(Program_checks, A_name_the_device_header_defines_is_refused_where_it_is_declared) {
    for (const auto& c : Name_cases) Expect_error_on_its_line(c);
}

// One error, naming what the program wrote: an array by its own name (not
// the compiler's "_A"), an unknown register once (not again for its bit),
// an array refused for running onto a mirror without the bank warning of an
// array that was declared.
const Check_case One_message_cases[] = {
    {"too many elements, 16-bit core", {"DEVICE 18F452", "DIM A[300] AS BYTE ' <<"},
     "Too many elements in BYTE array 'A' declaration. Maximum value is 256"},
    {"too many WORD elements", {"DEVICE 16F877A", "DIM A[200] AS WORD ' <<"},
     "Too many elements in WORD array 'A' declaration. Maximum value is 128"},
    {"a register the part lacks, with a bit, in IF", {"DEVICE 12F509", "IF PORTC.2 = 1 THEN STOP ' <<"},
     " Variable ' PORTC ' not defined"},
    {"a register the part lacks, with a bit, assigned", {"DEVICE 12F509", "PORTC.2 = 1 ' <<"},
     " Variable ' PORTC ' not defined"},
    {"a register the part lacks, with a bit, read",
     {"DEVICE 12F509", "DIM B AS BIT", "B = PORTC.2 ' <<"}, " Variable ' PORTC ' not defined"},
    {"an array AT a bank 3 address running onto the mirror",
     {"DEVICE 16F877A", "DIM A[20] AS BYTE AT 0x1E8 ' <<"},
     "BYTE array 'A' AT address 488 runs past the RAM of its bank onto address 496, a mirror of address 112. "
     "Choose an address whose 20 bytes are all RAM of their bank"},
};

// The numbers in the messages can be worked out from the rows. 200 WORD elements would take 400
// bytes, while the maximum of 128 takes 256. 0x1E8 is 488, so 20 bytes would reach 507, but from
// 496 on bank 3 mirrors bank 0: 496 less 3 * 128 is 112.
TEST(Program_checks, A_refused_declaration_or_operand_gives_one_message_in_the_programs_words) {
    for (const auto& c : One_message_cases) Expect_error_on_its_line(c);
}

// For the recursive macros the mark is on the call inside a macro body that closes the circle, not
// on the call in the main program. The ORG limits come from the memory size: 8192 words less 2 is
// 8190, so 8189 is the last address allowed, and $1FFF, which is 8191, is refused. The 18F452
// counts in bytes: 32768 less 2 is 32766, and a two-byte instruction that ends there starts at
// 32764. $201 is 513, within range but odd.
const Check_case Assembler_cases[] = {
    {"CALL to a label nowhere defined",
     {"DEVICE 16F877A", "START:", "CALL NOWHERE ' <<", "GOTO START"},
     "Label 'NOWHERE' not found"},
    {"GOTO (label) to a label nowhere defined",
     {"DEVICE 16F877A", "START:", "GOTO (NOWHERE) ' <<", "GOTO START"},
     "Label 'NOWHERE' not found"},
    {"an interrupt handler nowhere defined",
     {"DEVICE 16F877A", "ON_INTERRUPT HANDLER ' <<", "START:", "GOTO START"},
     "Label 'HANDLER' not found"},
    {"DECLARE with a backslash", {"DEVICE 16F877A", "DECLARE\\ ' <<"},
     "DECLARE '\\' is no DECLARE option and no name to define"},
    {"a macro without ENDM", {"DEVICE 16F877A", "START:", "SHOW MACRO P1 ' <<", "NOP"},
     "Macro 'SHOW' has no ENDM"},
    {"a macro that calls itself",
     {"DEVICE 16F877A", "SHOW MACRO", "SHOW ' <<", "ENDM", "START:", "SHOW", "GOTO START"},
     "Macro 'SHOW' calls itself. A macro cannot be recursive"},
    {"two macros that call each other",
     {"DEVICE 16F877A", "PING MACRO", "PONG", "ENDM", "PONG MACRO", "PING ' <<", "ENDM", "START:", "PING",
      "GOTO START"},
     "Macro 'PONG' calls itself through 'PING'. A macro cannot be recursive"},
    // ORG's bound is the fit limit (program memory less 2 words, bytes on
    // the 16-bit core): the last address it takes is the one whose
    // instruction ends on that limit.
    {"ORG past program memory",
     {"DEVICE 16F877A", "ORG 9000 ' <<", "START:", "GOTO START"},
     "ORG address 9000 is past the program memory a program may take: at most 8190 words. Only 0 to 8189 allowed"},
    {"ORG on the first word past the fit limit, a statement after it",
     {"DEVICE 16F877A", "ORG 8190 : NOP ' <<"},
     "ORG address 8190 is past the program memory a program may take: at most 8190 words. Only 0 to 8189 allowed"},
    {"ORG on the last word of program memory",
     {"DEVICE 16F877A", "ORG $1FFF ' <<", "NOP"},
     "ORG address 8191 is past the program memory a program may take: at most 8190 words. Only 0 to 8189 allowed"},
    {"ORG past a 12-bit part's memory",
     {"DEVICE 12F509", "ORG 1024 ' <<", "START:", "GOTO START"},
     "ORG address 1024 is past the program memory a program may take: at most 1022 words. Only 0 to 1021 allowed"},
    {"ORG on a 12-bit part's reset vector", {"DEVICE 12F509", "ORG 1023 ' <<", "NOP"},
     "ORG address 1023 is past the program memory a program may take: at most 1022 words. Only 0 to 1021 allowed"},
    {"ORG past the fit limit of a 16-bit part, in bytes",
     {"DEVICE 18F452", "ORG 32766 : NOP ' <<"},
     "ORG address 32766 is past the program memory a program may take: at most 32766 bytes. Only 0 to 32764 "
     "allowed"},
    {"ORG at an odd address of a 16-bit part",
     {"DEVICE 18F452", "ORG 101 ' <<", "NOP"},
     "ORG address 101 is odd: an instruction of a 16-bit core device starts at an even address"},
    {"ORG at an odd address from a constant",
     {"DEVICE 18F452", "SYMBOL PLACE = $201", "ORG PLACE ' <<", "NOP"},
     "ORG address 513 is odd: an instruction of a 16-bit core device starts at an even address"},
};

// The check that gpasm has not run carries the weight here, since an assembler error would also
// make the compile fail, but without naming the BASIC line.
TEST(Program_checks, What_only_gpasm_would_see_is_an_error_on_its_BASIC_line) {
    for (const auto& c : Assembler_cases) Expect_error_on_its_line(c);
}

// Text a statement leaves unread is an error on its line, whatever the
// statement; a comment or a following statement after ":" is no leftover.
const Check_case Leftover_cases[] = {
    {"after HIGH", {"DEVICE 16F877A", "DIM XX AS BYTE", "HIGH PORTB.0 XX ' <<"}, "Unrecognised character ' XX '"},
    {"after END", {"DEVICE 16F877A", "END MORE ' <<"}, "Unrecognised characters ' MORE '"},
    {"after GOTO", {"DEVICE 16F877A", "START:", "GOTO START NOW ' <<"}, "Unrecognised characters ' NOW '"},
    {"after GOTO (label)", {"DEVICE 16F877A", "START:", "GOTO (START) NOW ' <<"}, "Unrecognised characters ' NOW '"},
    {"after INC", {"DEVICE 16F877A", "DIM XX AS BYTE", "INC XX 2 ' <<"}, "Unrecognised character ' 2 '"},
    {"after RETURN", {"DEVICE 16F877A", "RETURN QQ ' <<"}, "Unrecognised character ' QQ '"},
    {"after the second statement of a line",
     {"DEVICE 16F877A", "DIM XX AS BYTE", "XX = 1 : TOGGLE PORTB.1 YY ' <<"}, "Unrecognised character ' YY '"},
};

// Covers both sides of the rule: the table holds text that must be refused, and the program after
// it holds endings that must be accepted. In the rows a leftover of one or two characters is
// reported as "character" and a longer one as "characters", so ' XX ' and ' NOW ' expect different
// wording.
TEST(Program_checks, Text_a_statement_leaves_unread_is_an_error_on_its_line) {
    for (const auto& c : Leftover_cases) Expect_error_on_its_line(c);
    // The table above needs no assembler and has run by now. What follows goes through the real
    // tools, so it is left out where they are not available.
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    // Each line ends in something that is not a leftover: a comment after either ' or ;, another
    // statement after a colon or a label, a bracketed GOTO target defined further down, a macro
    // parameter, or an ELSE branch.
    const std::string source = fixture.Write_source(
        "prog.bas", {"DEVICE 12F509", "SET_OSCCAL 40", "DIM XX AS BYTE", "START: HIGH GPIO.0 ' on",
                     "DELAYMS 10 ; wait", "XX = 1 : INC XX : GOTO (NEXT1)", "NEXT1:", "SHOW MACRO P1", "NOP",
                     "ENDM", "IF XX = 2 THEN XX = 3 ELSE XX = 4", "GOTO START"});
    // The contents of the .TNE file are added to the failure text, so the refused line can be read
    // from the test log.
    EXPECT_TRUE(fixture.Compile(source)) << Compile_fixture::Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
}

// The 12-bit core's library has no floating-point routine: an expression
// computed in floating point there is one error on its line (it ended in
// the assembler's undefined FLO@0832U, FPA@32, TAGEB@32, or in "Too many
// SYSTEM variables" on the 10F200), wherever it stands.
TEST(Program_checks, Floating_point_on_the_12_bit_core_is_one_error_on_its_line) {
    // One text serves all the statements, since the refusal depends on the expression being
    // computed in floating point and not on the statement around it.
    const std::string refused = "FLOATS not supported with 12-bit core devices";
    // Each pair is a marked line and the line that closes its block. WHILE and the block IF need
    // their WEND or ENDIF, or the open block could add an error of its own; the others get an
    // empty line instead. The marked line is always the fourth of the program, after DEVICE and
    // the two DIMs.
    const std::pair<const char*, const char*> lines[] = {
        {"IF B + 0.5 > B THEN B = 1 ' <<", ""}, {"W = W / 2.5 ' <<", ""}, {"W = B * 2.5 + 1.0 ' <<", ""},
        {"B = 0.5 * B ' <<", ""}, {"HIGH B * 0.5 ' <<", ""}, {"WHILE B * 0.5 < 3 ' <<", "WEND"},
        {"IF B * 0.5 < 3 THEN ' <<", "ENDIF"}};
    // Every statement is tried on every device, 21 programs in all, each through a fixture of its
    // own.
    for (const char* device : {"16F505", "12F509", "10F200"})
        for (const auto& [line, closing] : lines) {
            // Check_case keeps only a pointer to its description, so the joined text needs a named
            // string that lives until the check has finished.
            const std::string what = std::string(device) + ": " + line;
            Expect_error_on_its_line({what.c_str(),
                                      {std::string("DEVICE ") + device, "DIM B AS BYTE", "DIM W AS WORD", line,
                                       "B = 1", closing},
                                      refused});
        }
    // Three such lines on the smallest part: an error on each, nothing else.
    Compile_fixture fixture{Generated_inc{}};
    // Stands in for the assembler, so this part needs no chip tools; the program is expected to
    // fail before any output would be wanted.
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    const std::string source = fixture.Write_source(
        "prog.bas", {"DEVICE 10F200", "DIM B AS BYTE", "DIM W AS WORD", "IF B + 0.5 > B THEN", "B = 1", "ENDIF",
                     "W = W / 2.5", "W = B * 2.5 + 1.0"});
    EXPECT_FALSE(fixture.Compile(source));
    const Lines expected = {"ERROR", Error_on_marked_line({"", "", "", "<<"}, refused),
                            Error_on_marked_line({"", "", "", "", "", "", "<<"}, refused),
                            Error_on_marked_line({"", "", "", "", "", "", "", "<<"}, refused)};
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
}

// A number text that is none, or that would be read otherwise than it is
// written, is one error on its line in whichever statement it stands (each
// compiled without a word before: a radix prefix alone read 0, a quote
// that closes no character its neighbour's code, "$-1" 65535, "B..5" bit 5).
const Check_case Number_text_cases[] = {
    {"a lone $", {"DEVICE 16F877A", "DIM B AS BYTE", "B = $ ' <<"}, "Number '$' has no digits"},
    {"a lone % in a sum", {"DEVICE 16F877A", "DIM B AS BYTE", "B = B + % ' <<"}, "Number '%' has no digits"},
    {"a lone 0x as a pin", {"DEVICE 16F877A", "HIGH 0x ' <<"}, "Number '0X' has no digits"},
    {"a lone 0b as a delay", {"DEVICE 16F877A", "DELAYMS 0b ' <<"}, "Number '0B' has no digits"},
    {"a lone $ as an array index", {"DEVICE 16F877A", "DIM A[4] AS BYTE", "A[$] = 1 ' <<"},
     "Number '$' has no digits"},
    {"a lone % in a condition", {"DEVICE 16F877A", "DIM B AS BYTE", "IF B = % THEN B = 1 ' <<"},
     "Number '%' has no digits"},
    {"a lone $ as a LOOKUP entry", {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP B, [1, $], B ' <<"},
     "Number '$' has no digits"},
    {"a lone 0x as a LOOKUP index", {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP 0x, [1, 2], B ' <<"},
     "Number '0X' has no digits"},
    {"a lone $ as an HRSOUT item", {"DEVICE 16F877A", "HRSOUT $ ' <<"}, "Number '$' has no digits"},
    {"a lone % as a FOR limit", {"DEVICE 16F877A", "DIM B AS BYTE", "FOR B = 0 TO % ' <<", "NEXT"},
     "Number '%' has no digits"},
    {"a lone 0b as a SYMBOL", {"DEVICE 16F877A", "SYMBOL KQ = 0b ' <<"}, "Number '0B' has no digits"},
    {"$-1", {"DEVICE 16F877A", "DIM W AS WORD", "W = $-1 ' <<"}, "Number '$' has no digits"},
    {"%-1", {"DEVICE 16F877A", "DIM W AS WORD", "W = %-1 ' <<"}, "Number '%' has no digits"},
    {"0x-1", {"DEVICE 16F877A", "DIM W AS WORD", "W = 0x-1 ' <<"}, "Number '0X' has no digits"},
    {"a lone quote", {"DEVICE 16F877A", "DIM B AS BYTE", "B = \" ' <<"}, "Missing Quote"},
    {"two quotes", {"DEVICE 16F877A", "DIM B AS BYTE", "B = \"\" ' <<"}, "Missing Quote"},
    {"an unclosed quote", {"DEVICE 16F877A", "DIM B AS BYTE", "B = \"AB ' <<"}, "Missing Quote"},
    {"an unclosed quote as a pin", {"DEVICE 16F877A", "HIGH \"A ' <<"}, "Missing Quote"},
    {"--5 as a LOOKUP entry", {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP B, [1, --5], B ' <<"},
     "Value Expected"},
    {"--5 as an HRSOUT item", {"DEVICE 16F877A", "HRSOUT --5 ' <<"}, "Value Expected"},
    {"B..5", {"DEVICE 16F877A", "DIM B AS BYTE", "B..5 = 1 ' <<"}, "Unrecognised characters ' ..5 '"},
    {"C..", {"DEVICE 16F877A", "DIM C AS BYTE", "C.. = 1 ' <<"}, "Unrecognised character ' .. '"},
    {"PORTB..5", {"DEVICE 16F877A", "PORTB..5 = 1 ' <<"}, "Unrecognised characters ' ..5 '"},
    {"an address .5", {"DEVICE 16F877A", "DIM XA AS BYTE AT .5 ' <<"},
     "AT needs an address: .5 is a fraction, not an address"},
    {"an address 5.", {"DEVICE 16F877A", "DIM XA AS BYTE AT 5. ' <<"},
     "AT needs an address: 5. is a fraction, not an address"},
    // An exponent is taken only unsigned, after a number with a point.
    {"1E3", {"DEVICE 16F877A", "DIM F AS FLOAT", "F = 1E3 ' <<"}, "Unrecognised character ' E3 '"},
    {"1.5E-3", {"DEVICE 16F877A", "DIM F AS FLOAT", "F = 1.5E-3 ' <<"}, "Unrecognised character ' E '"},
    {"1.5E+3", {"DEVICE 16F877A", "DIM F AS FLOAT", "F = 1.5E+3 ' <<"}, "Unrecognised character ' E '"},
    {"1.5E", {"DEVICE 16F877A", "DIM F AS FLOAT", "F = 1.5E ' <<"}, "Unrecognised character ' E '"},
    {"1.5E in a SYMBOL", {"DEVICE 16F877A", "SYMBOL KQ = 1.5E ' <<"}, "Unrecognised character ' E '"},
};

// One error for each row means that reading stops cleanly at the bad text. In "1.5E-3" the E is
// reported and the "-3" after it brings no second message; in "1E3" the 1 is taken and E3 is left
// over. Prefixes are reported in capitals, so a row written with 0x expects '0X'.
TEST(Program_checks, A_number_text_that_is_none_is_one_error_on_its_line) {
    for (const auto& c : Number_text_cases) Expect_error_on_its_line(c);
}

// The same jump targets are fine when an ASM block or the program defines
// them, and a macro may call other macros: the real assembler takes all of it.
TEST(Program_checks, Targets_that_an_ASM_block_defines_and_macros_that_call_others_assemble) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    // MYSUB and ISR are defined only inside the ASM block, after the lines that use them, so a
    // label check that looked at BASIC labels alone would refuse both. OUTER calls INNER twice,
    // which is repetition and not a circle. ORG 8000 is below the 8189 allowed on this part and
    // leaves room for the block.
    const std::string source = fixture.Write_source(
        "prog.bas", {"DEVICE 16F877A", "ON_INTERRUPT ISR", "INNER MACRO", "NOP", "ENDM", "OUTER MACRO", "INNER",
                     "INNER", "ENDM", "START:", "OUTER", "CALL MYSUB", "GOTO (START)", "ORG 8000", "ASM", "MYSUB",
                     "  return", "ISR", "  retfie", "ENDASM"});
    EXPECT_TRUE(fixture.Compile(source)) << Compile_fixture::Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
}

// DEVICE names the compiler has no device file for say why.
TEST(Program_checks, A_device_without_a_device_file_says_why) {
    // One fixture serves all the cases: each pass writes prog.bas again and reads the result file
    // of its own compile.
    Compile_fixture fixture{Generated_inc{}};
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    // The message is the whole second line of the result, with its leading tab and without a line
    // number, so these cases cannot go through Expect_error_on_its_line. The advice on how to
    // write the name appears where the corrected name is a known device: "16F999" in quotes gets
    // none, and neither does a name with just an opening quote. The name is repeated as typed,
    // while the advice gives it in capitals.
    const struct {
        const char* device;
        std::string message;
    } cases[] = {
        {"16F1827", "\t'16F1827' PICmicro device not supported by the compiler: enhanced mid-range devices are not "
                    "supported."},
        {"16F527", "\t'16F527' PICmicro device not supported by the compiler: enhanced baseline devices are not "
                   "supported."},
        {"PIC16F628A", "\t'PIC16F628A' PICmicro device not recognised by the compiler. Write the device name without "
                       "PIC: DEVICE 16F628A"},
        {"16F999", "\t'16F999' PICmicro device not recognised by the compiler."},
        // A name in quotes is named as written (not by the code of its
        // first character).
        {"\"16F628A\"", "\t'\"16F628A\"' PICmicro device not recognised by the compiler. Write the device name "
                        "without quotes: DEVICE 16F628A"},
        {"= \"16f628a\"", "\t'\"16f628a\"' PICmicro device not recognised by the compiler. Write the device name "
                          "without quotes: DEVICE 16F628A"},
        {"\"16F999\"", "\t'\"16F999\"' PICmicro device not recognised by the compiler."},
        {"\"16F628A", "\t'\"16F628A' PICmicro device not recognised by the compiler."},
    };
    for (const auto& c : cases) {
        // The device text is joined on unchanged, so a case can carry quotes or an equals sign
        // into the DEVICE line.
        const std::string source = fixture.Write_source("prog.bas", {std::string("DEVICE ") + c.device, "START:"});
        EXPECT_FALSE(fixture.Compile(source)) << c.device;
        // Nothing may follow the device message: without a device the rest of the program must not
        // add errors of its own.
        const Lines expected = {"ERROR", c.message};
        EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected) << c.device;
    }
}

// Parts whose ports are not A and B in a row: one port named PORTA (10F32x),
// GPIO beside a PORTA name (12F609 ...), ports A and C without B (16F630 ...).
TEST(Program_checks, Parts_with_irregular_ports_compile_and_assemble) {
    // Whether the port names are right is decided by the assembler and its headers for each part,
    // so the test is left out when the chip tools are missing.
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    for (const char* device : {"10F320", "12F609", "12F635", "12F519", "16F630", "16F676", "16F684", "16F688"}) {
        // The program names no port itself, so a port name the assembler rejects would have to
        // come from what the compiler adds. The second sum mixes a WORD product with a BYTE, which
        // takes more than a single increment to compile.
        const std::string source = fixture.Write_source(
            "prog.bas", {std::string("DEVICE ") + device, "DIM X AS BYTE", "DIM W1 AS WORD", "START:", "X = X + 1",
                         "W1 = W1 * 3 + X", "GOTO START"});
        // The device name is part of the failure text because all parts share one source name, and
        // the loop goes on to the next part after a failure.
        EXPECT_TRUE(fixture.Compile(source))
            << device << "\n" << Compile_fixture::Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
    }
}

}  // namespace
}  // namespace quarlo::test
