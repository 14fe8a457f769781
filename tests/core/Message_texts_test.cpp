// Messages of whole compiles: each program is compiled with the generated
// device data, and the result file must hold exactly the expected lines (the
// text and the line number), and no error on the lines that follow the one
// at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/Compile_driver.h"
#include "support/Compile_fixture.h"
#include "support/Fake_gpasm.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// Compiles whole small programs through the driver and compares the messages in the .TNE result
// file with exact texts. Two tables hold most of the work: Failing_cases lists programs that must
// stop with the given lines and nothing else, Warning_cases programs that must compile and still
// warn. The helpers at the top build the expected lines from a 1-based line number and the bare
// message, to which they add the closing exclamation mark. Each program gets its own
// Compile_fixture and a Fake_gpasm in place of the assembler. Further tests cover function words
// as whole operands and EEPROM addresses at the border.
std::string Error_at(int line, const std::string& message) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + message + "! ***";
}

// Differs from Error_at in its opening. The tests pick warnings out of a result file by the words
// "Warning! Line", so a change of this form has to be made there as well.
std::string Warning_at(int line, const std::string& message) {
    return "Warning! Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + message + "! ***";
}

// SET or CLEAR of an operand that is no variable, element or address.
std::string Refused_at(int line, const std::string& operand, const std::string& statement) {
    // The operand appears as the source writes it, with its sign or its own double quotes, inside
    // the single quotes of the message.
    return Error_at(line, "'" + operand + "' cannot take " + statement +
                              ": it takes a variable, an array element or a register address");
}

// A literal past 32 bits, used by its low 32 bits.
std::string Cut_at(int line, const std::string& literal, const std::string& low) {
    // The low part is passed as text and not worked out here, so the expected value stays
    // independent of the compiler's arithmetic. For 5000000000 it is 5000000000 - 4294967296 =
    // 705032704.
    return Warning_at(line, "Number " + literal + " does not fit in 32 bits: its low 32 bits, " + low + ", are used");
}

// A constant expression whose value passes 32 bits, quoted as written.
std::string Fold_cut_at(int line, const std::string& written, const std::string& value, const std::string& low) {
    // Quotes the expression and its full value as well as the low part: 4294967295 * 2 gives
    // 8589934590, and less 4294967296 that leaves 4294967294.
    return Warning_at(line, "Constant expression " + written + " gives " + value +
                                ", which does not fit in 32 bits: its low 32 bits, " + low + ", are used");
}

struct Message_case {
    const char* what;
    Lines program;
    Lines result;  // the result file's lines after "ERROR"
};

// Several programs end with an unrelated mistake such as PRNT B: it must still be reported, which
// shows that the quiet lines before it were not silenced by giving up on the rest of the program.
// Valid neighbours stand beside refused lines for the same reason: CLEAR $1FF (511) passes while
// CLEAR 512 fails, and A[3] passes in an array of 4 while A[4] fails. The word [LIST] is a
// placeholder that the test replaces with a long list before compiling.
const Message_case Failing_cases[] = {
    {"a second DEVICE compiles the whole program for its part: the messages name it, its line warns of both",
     {"DEVICE 16F877A", "HIGH PORTD.0", "END", "DEVICE 16F628A"},
     {Error_at(2, "The 16F628A has no PORTD"),
      Warning_at(4, "DEVICE 16F628A replaces DEVICE 16F877A given above: the whole program is compiled for the "
                    "16F628A")}},
    {"CLEAR and SET take a variable, an element or a register address within the RAM; nothing else",
     {"DEVICE 16F877A", "DIM B AS BYTE", "DIM X AS WORD", "LBL:", "CLEAR -B", "CLEAR \"x\"", "CLEAR LBL",
      "CLEAR 512", "CLEAR 1.5", "SET ~B", "CLEAR", "CLEAR X", "CLEAR 5", "CLEAR $1FF", "SET B", "B = 1"},
     {Refused_at(5, "-B", "CLEAR"), Refused_at(6, "\"x\"", "CLEAR"), Refused_at(7, "LBL", "CLEAR"),
      Error_at(8, "CLEAR 512: the 16F877A has no RAM at address 512"), Refused_at(9, "1.5", "CLEAR"),
      Refused_at(10, "~B", "SET")}},
    {"SELECT is one error on its line; its CASE and ENDSELECT lines are quiet",
     {"DEVICE 16F877A", "DIM A AS BYTE", "SELECT A", "CASE 1", "A = 2", "CASE 2", "A = 3", "ENDSELECT", "A = 4"},
     {Error_at(3, "SELECT...CASE is not part of this BASIC. Use IF...ELSE...ENDIF or BRANCH instead")}},
    {"END SELECT written as two words is as quiet as ENDSELECT",
     {"DEVICE 16F877A", "DIM A AS BYTE", "SELECT A", "CASE 1", "A = 2", "END SELECT", "A = 4"},
     {Error_at(3, "SELECT...CASE is not part of this BASIC. Use IF...ELSE...ENDIF or BRANCH instead")}},
    {"an END SELECT with no SELECT before it is refused, as ENDSELECT",
     {"DEVICE 16F877A", "DIM A AS BYTE", "A = 2", "END SELECT", "A = 4"},
     {Error_at(4, "SELECT...CASE is not part of this BASIC. Use IF...ELSE...ENDIF or BRANCH instead")}},
    {"a CASE with no SELECT before it is refused",
     {"DEVICE 16F877A", "DIM A AS BYTE", "CASE 1", "A = 2"},
     {Error_at(3, "SELECT...CASE is not part of this BASIC. Use IF...ELSE...ENDIF or BRANCH instead")}},
    {"a constant index past the end of a BYTE array, read and written",
     {"DEVICE 16F877A", "DIM A[4] AS BYTE", "DIM B AS BYTE", "B = A[4]", "A[9] = 1", "B = A[3]"},
     {Error_at(4, "A[4] is past the end of A (4 elements)"), Error_at(5, "A[9] is past the end of A (4 elements)")}},
    {"a constant index past the end of a WORD array",
     {"DEVICE 16F877A", "DIM WA[1] AS WORD", "DIM W AS WORD", "W = WA[1]"},
     {Error_at(4, "WA[1] is past the end of WA (1 element)")}},
    {"a keyword declared as a name is one error; the lines that use it are quiet",
     {"DEVICE 16F877A", "DIM COUNT AS BYTE", "DIM B AS BYTE", "COUNT = 1", "B = COUNT + 1",
      "IF COUNT > 2 THEN B = 3", "DIM TO AS WORD", "TO = 5", "B = TO", "PRNT B"},
     {Error_at(2, "'COUNT' is a PROTECTED keyword, and cannot be used at this position"),
      Error_at(7, "'TO' is a PROTECTED keyword, and cannot be used at this position"),
      Error_at(10, " Variable ' PRNT ' not defined")}},
    {"a LOOKUP list cut at 250 characters says the line is too long",
     {"DEVICE 16F877A", "DIM B AS BYTE", "DIM I AS BYTE", "B = LOOKUP I, [LIST]", "B = 1"},
     {Error_at(4, "Line longer than 250 characters: ']' missing"),
      Warning_at(4, "Line longer than 250 characters. Any characters after 250 will be ignored")}},
    {"a function word that gives a value only as a whole operand is one error inside an expression",
     {"DEVICE 16F877A", "DIM SUM AS WORD", "DIM I AS BYTE", "SUM = SUM + LOOKUP I, [10, 100]",
      "SUM = LOOKUP I, [10, 100]", "SUM = 2 * LOOKUPL I, [SUM, 100]", "SUM = SUM - LOOKDOWN I, [10, 100]",
      "SUM = SUM + LOOKDOWNL SUM, [SUM, 100]", "SUM = SUM + PEEK 5", "SUM = SUM + COUNTER PORTB.0, 10",
      "IF SUM + LOOKUP I, [1, 2] = 3 THEN SUM = 1", "SUM = I + 1"},
     {Error_at(4, "LOOKUP cannot stand inside an expression. Assign it to a variable first"),
      Error_at(6, "LOOKUPL cannot stand inside an expression. Assign it to a variable first"),
      Error_at(7, "LOOKDOWN cannot stand inside an expression. Assign it to a variable first"),
      Error_at(8, "LOOKDOWNL cannot stand inside an expression. Assign it to a variable first"),
      Error_at(9, "PEEK cannot stand inside an expression. Assign it to a variable first"),
      Error_at(10, "COUNTER cannot stand inside an expression. Assign it to a variable first"),
      Error_at(11, "LOOKUP cannot stand inside an expression. Assign it to a variable first")}},
    {"a misspelt statement word is an unknown variable",
     {"DEVICE 16F877A", "HIHG PORTB.0", "HIGH PORTB.0"},
     {Error_at(2, " Variable ' HIHG ' not defined")}},
    {"a DIM the core cannot hold is one error; the lines that use its name are quiet",
     {"DEVICE 12F509", "DIM D AS DWORD", "DIM B AS BYTE", "D = 5", "B = D + 1", "IF D > 2 THEN B = 3",
      "D = D * 2", "DIM F AS FLOAT", "F = 1.5", "B = F", "PRNT B"},
     {Error_at(2, "DWORD variables not supported with 12-bit core devices"),
      Error_at(8, "FLOAT variables not supported with 12-bit core devices"),
      Error_at(11, " Variable ' PRNT ' not defined")}},
    {"a DIM of an array it cannot make is one error; the lines that use its name are quiet",
     {"DEVICE 16F877A", "DIM B AS BYTE", "DIM BIG[300] AS BYTE", "DIM DWA[2] AS DWORD", "BIG[1] = 2",
      "B = BIG[1] + 1", "DWA[0] = B", "DIM NN[0] AS WORD", "NN[0] = 1", "B = Q"},
     {Error_at(3, "Too many elements in BYTE array 'BIG' declaration. Maximum value is 256"),
      Error_at(4, "DWORD arrays not implemented yet. Hopefully, in the next release"),
      Error_at(8, "Too few elements in ARRAY 'NN' Declaration. Minimum value is 1"),
      Error_at(10, " Variable ' Q ' not defined")}},
    {"every keyword is refused as a DIM name, in any item of the list",
     {"DEVICE 16F877A", "DIM DC AS BYTE", "DIM REM AS BYTE", "DIM COUNTER AS BYTE", "DIM A AS BYTE, ABS AS WORD",
      "DIM B AS BYTE, DWORD AS BYTE", "A = 1"},
     {Error_at(2, "'DC' is a PROTECTED keyword, and cannot be used at this position"),
      Error_at(3, "'REM' is a PROTECTED keyword, and cannot be used at this position"),
      Error_at(4, "'COUNTER' is a PROTECTED keyword, and cannot be used at this position"),
      Error_at(5, "'ABS' is a PROTECTED keyword, and cannot be used at this position"),
      Error_at(6, "'DWORD' is a PROTECTED keyword, and cannot be used at this position")}},
    {"a FOR without NEXT is reported at the FOR's line, in the usual form",
     {"DEVICE 16F877A", "DIM A AS BYTE", "A = 1", "FOR A = 1 TO 3", "A = 2"},
     {Error_at(4, "FOR without NEXT")}},
    {"SWAP of an array element, first or second",
     {"DEVICE 16F877A", "DIM AR[4] AS BYTE", "DIM B AS BYTE", "SWAP AR[1], B", "SWAP B, AR[2]", "SWAP B, B"},
     {Error_at(4, "ARRAY variables not supported in SWAP"), Error_at(5, "ARRAY variables not supported in SWAP")}},
};

// One program that must compile. Only its warnings are compared, so other lines of the result file
// do not matter here.
struct Warning_case {
    const char* what;
    Lines program;
    Lines warnings;  // every warning of the result file, in order
};

// Borders are covered from both sides: 4294967295 and -2147483648 are quiet, 4294967296 and
// -2147483649 warn. 4294967552 warns twice on its line, because its low 32 bits are 256, one more
// than a BYTE holds; 4294967296 into a BYTE warns once, its low bits being 0. Two long literals on
// one line give two warnings, even with the same text. For FLOAT, 4294967296 * 1.5 is taken whole,
// while the same literal alone or beside a variable is cut.
const Warning_case Warning_cases[] = {
    {"a constant past 32 bits warns into every width, and in SYMBOL, and where its name stands as the number "
     "written in its place does; its low 32 bits are what a BYTE or a WORD is measured against",
     {"DEVICE 16F877A", "DIM D AS DWORD", "DIM W AS WORD", "DIM B AS BYTE", "D = 5000000000", "SYMBOL K = 4294967296",
      "W = $100000000", "B = 4294967296", "D = 4294967295", "SYMBOL L = $FFFFFFFF", "D = K + L", "B = 4294967552"},
     {Cut_at(5, "5000000000", "705032704"), Cut_at(6, "4294967296", "0"), Cut_at(7, "$100000000", "0"),
      Cut_at(8, "4294967296", "0"), Cut_at(11, "4294967296", "0"), Cut_at(12, "4294967552", "256"),
      Warning_at(12, "Value will overflow a BYTE size variable")}},
    // Each literal once, whichever readers meet it (the pre-scan, the parser,
    // the constant evaluator); a constant expression whose value passes 32
    // bits is warned of as that number written, once; a sign before
    // parentheses in an expression worked out when the program runs wraps
    // without a word.
    {"a literal past 32 bits warns wherever it stands in an expression or a condition",
     {"DEVICE 18F452", "DIM D AS DWORD", "DIM X AS DWORD", "DIM B AS BYTE", "X = 3",
      "D = 4294967296 / 2", "D = X + 4294967296", "D = -2147483649", "D = -2147483649 + X",
      "IF X = 4294967296 THEN B = 1", "IF X < $100000000 + 1 THEN B = 2", "WHILE X > 4294967297 : WEND",
      "D = 4294967296 + 4294967296 - X", "D = 4294967295 + 1", "D = 0 - 2147483649", "D = -2147483648",
      "D = -(2147483649) + X", "D = 4294967295 * 2", "D = ~4294967295"},
     {Cut_at(6, "4294967296", "0"), Cut_at(7, "4294967296", "0"), Cut_at(8, "-2147483649", "2147483647"),
      Cut_at(9, "-2147483649", "2147483647"), Cut_at(10, "4294967296", "0"), Cut_at(11, "$100000000", "0"),
      Cut_at(12, "4294967297", "1"), Cut_at(13, "4294967296", "0"), Cut_at(13, "4294967296", "0"),
      Fold_cut_at(14, "4294967295 + 1", "4294967296", "0"),
      Fold_cut_at(15, "0 - 2147483649", "-2147483649", "2147483647"),
      Fold_cut_at(18, "4294967295 * 2", "8589934590", "4294967294")}},
    {"a FLOAT takes a decimal literal past 32 bits whole in a float constant expression and after a sign",
     {"DEVICE 18F452", "DIM F AS FLOAT", "DIM G AS FLOAT", "F = 4294967296 * 1.5", "F = -2147483649",
      "F = $100000000 * 1.5", "F = 4294967296", "F = G + 4294967296", "SYMBOL K = 5000000000 * 1.5"},
     {Cut_at(6, "$100000000", "0"), Cut_at(7, "4294967296", "0"), Cut_at(8, "4294967296", "0")}},
    {"an unknown DECLARE option is taken with a warning that names it",
     {"DEVICE 16F877A", "DECLARE HSER_BAUD 9600", "DECLARE HSERIAL_BAUD 9600", "HRSOUT \"A\""},
     {Warning_at(2, "'HSER_BAUD' is no DECLARE option. It is passed to the assembler as a #Define")}},
};

TEST(Message_texts, Each_warning_is_on_its_line_and_the_program_compiles) {
    for (const auto& c : Warning_cases) {
        SCOPED_TRACE(c.what);
        // A fixture of its own for each case keeps the files and settings of one program away from
        // the next.
        Compile_fixture fixture{Generated_inc{}};
        // These programs get as far as the assembler, so the fake needs a listing to hand back.
        // The cases mix 16F877A and 18F452, hence the listing for every core.
        Fake_gpasm gpasm({"", Listing_for_every_core(40), Small_hex(), 0});
        const std::string source = fixture.Write_source("prog.bas", c.program);
        const bool compiled = fixture.Compile(source);
        const Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
        // EXPECT, not ASSERT: after a failed compile the warnings are still compared, and the
        // joined result file shows what went wrong.
        EXPECT_TRUE(compiled) << Compile_fixture::Joined(result);
        Lines warnings;
        // rfind with position 0 matches at the very start of the line and nowhere else, so a line
        // that merely quotes these words is not collected.
        for (const auto& line : result)
            if (line.rfind("Warning! Line", 0) == 0) warnings.push_back(line);
        EXPECT_EQ(warnings, c.warnings) << Compile_fixture::Joined(warnings);
    }
}

// 70 three-digit items: the line runs past 250 characters.
std::string Long_list() {
    std::string list;
    // 70 numbers of three digits and 69 commas make 279 characters, so the list alone passes the
    // limit of 250, whatever stands before it.
    for (int i = 100; i < 170; ++i) list += (list.empty() ? "" : ",") + std::to_string(i);
    return list;
}

TEST(Message_texts, Each_fault_is_one_exact_error_on_its_line) {
    for (const auto& c : Failing_cases) {
        SCOPED_TRACE(c.what);
        Compile_fixture fixture{Generated_inc{}};
        Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
        // A copy, since the table is const and the placeholder is replaced in place.
        Lines program = c.program;
        for (auto& line : program) {
            const auto at = line.find("[LIST]");
            // Replaces the four letters and keeps both brackets. The text before the list is 15
            // characters long, so the closing bracket lands at character 295, behind the cut at
            // 250. That is why the expected error says that ']' is missing although the source has
            // one.
            if (at != std::string::npos) line.replace(at + 1, 4, Long_list());
        }
        const std::string source = fixture.Write_source("prog.bas", program);
        EXPECT_FALSE(fixture.Compile(source));
        // The result file of a failed compile starts with the line ERROR, and the messages follow
        // in the order they are listed in the case.
        Lines expected = {"ERROR"};
        expected.insert(expected.end(), c.result.begin(), c.result.end());
        const Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
        // Compares the whole file, so a surplus warning or a follow-up error fails the case just
        // as a missing message does.
        EXPECT_EQ(result, expected) << Compile_fixture::Joined(result);
        // A program with an error must stop before the assembler is started.
        EXPECT_EQ(gpasm.Runs(), 0);
    }
}

// The words refused inside an expression still give their value as the
// whole right side of an assignment, or as an operand of a comparison.
TEST(Message_texts, A_whole_operand_function_word_compiles_where_it_stands_whole) {
    Compile_fixture fixture{Generated_inc{}};
    Fake_gpasm gpasm({"", Listing_with_size(40), Small_hex(), 0});
    // The counterpart of the failing case with the same words. LOOKUP directly after IF is a whole
    // operand of the comparison and compiles, while SUM + LOOKUP there is refused; the same holds
    // for LOOKDOWNL, PEEK and COUNTER on the right of an assignment.
    const std::string source = fixture.Write_source(
        "prog.bas", {"DEVICE 16F877A", "DIM SUM AS WORD", "DIM I AS BYTE", "SUM = LOOKUP I, [10, 100]",
                     "SUM = LOOKDOWNL SUM, [SUM, 100]", "I = PEEK 5", "SUM = COUNTER PORTB.0, 10",
                     "IF LOOKUP I, [1, 2] = 2 THEN SUM = 1", "SUM = SUM + I"});
    EXPECT_TRUE(fixture.Compile(source)) << Compile_fixture::Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
}

// A constant EEPROM address past the device's EEPROM (256 bytes on the
// 16F877A) compiles with a warning; the last byte does not warn.
TEST(Message_texts, A_constant_eeprom_address_past_the_eeprom_is_a_warning) {
    Compile_fixture fixture{Generated_inc{}};
    Fake_gpasm gpasm({"", Listing_with_size(40), Small_hex(), 0});
    // With 256 bytes the addresses run from 0 to 255. The read at 300 and the write at 256 lie
    // past the end, and the write and the read at 255 use the last byte.
    const std::string source = fixture.Write_source(
        "prog.bas", {"DEVICE 16F877A", "DIM B AS BYTE", "B = EREAD 300", "EWRITE 256, [B]", "EWRITE 255, [B]",
                     "B = EREAD 255"});
    // An address past the end is no error, so the compile has to succeed before the warnings mean
    // anything.
    EXPECT_TRUE(fixture.Compile(source));
    Lines warnings;
    for (const auto& line : Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")))
        if (line.rfind("Warning! Line", 0) == 0) warnings.push_back(line);
    const Lines expected = {Warning_at(3, "EREAD address 300 is past the end of the EEPROM (256 bytes)"),
                            Warning_at(4, "EWRITE address 256 is past the end of the EEPROM (256 bytes)")};
    EXPECT_EQ(warnings, expected) << Compile_fixture::Joined(warnings);
}

// EWRITE at a constant address whose item bytes run past the EEPROM's end:
// the address wraps, so the first byte past it lands on address 0. Warned
// once a statement, whatever the item (WORD, DWORD, constant, text); items
// that end on the last byte do not warn. 16F877A and 18F452: 256 bytes;
// 16F873A: 128.
TEST(Message_texts, Ewrite_items_that_run_past_the_eeprom_are_a_warning) {
    // The three parts that vary between the programs. The pointers are not owned by the row, so
    // the texts they point to must live as long as the table.
    struct Row {
        const char* device;
        const char* statement;
        const char* warning;  // "" for none
    };
    // A named string, because the rows below keep the pointer from its c_str(). A temporary would
    // be gone before the loop reads the warning.
    const std::string past256 = "EWRITE writes past the end of the EEPROM (256 bytes): the byte for address 256 lands "
                                "on address 0";
    // What counts is the last byte written. A WORD at 255 needs 255 and 256 and warns, at 254 it
    // ends on 255. A DWORD fits at 252 but not at 253. Five constants from 250 end at 254, so "AB"
    // takes 255 and 256, while six constants end exactly on 255. The row with B, W, W runs up to
    // 258 and still gives one warning, naming the first byte past the end. With the variable B as
    // the address nothing is known at compile time, so there is no warning.
    const Row rows[] = {
        {"16F877A", "EWRITE 255, [W]", past256.c_str()},
        {"18F452", "EWRITE 255, [W]", past256.c_str()},
        {"16F873A", "EWRITE 127, [W]",
         "EWRITE writes past the end of the EEPROM (128 bytes): the byte for address 128 lands on address 0"},
        {"16F877A", "EWRITE 254, [W]", ""},
        {"16F877A", "EWRITE 253, [D]", past256.c_str()},
        {"18F452", "EWRITE 252, [D]", ""},
        {"16F877A", "EWRITE 255, [$1234]", past256.c_str()},
        {"16F877A", "EWRITE 250, [1, 2, 3, 4, 5, \"AB\"]", past256.c_str()},
        {"16F877A", "EWRITE 250, [1, 2, 3, 4, 5, 6]", ""},
        {"18F452", "EWRITE 254, [B, W, W]", past256.c_str()},
        {"16F877A", "EWRITE B, [W]", ""},
    };
    for (const Row& row : rows) {
        Compile_fixture fixture{Generated_inc{}};
        Fake_gpasm gpasm({"", Listing_for_every_core(40), Small_hex(), 0});
        const std::string source = fixture.Write_source(
            "prog.bas", {"DEVICE " + std::string(row.device), "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD",
                         row.statement});
        EXPECT_TRUE(fixture.Compile(source)) << row.device << ", " << row.statement;
        Lines warnings;
        for (const auto& line : Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")))
            if (line.rfind("Warning! Line", 0) == 0) warnings.push_back(line);
        // An empty warning text has the terminating zero as its first character, which turns into
        // an empty list: for such a row the program must compile without any line warning.
        const Lines expected = *row.warning ? Lines{Warning_at(5, row.warning)} : Lines{};
        EXPECT_EQ(warnings, expected) << row.device << ", " << row.statement;
    }
}

}  // namespace
}  // namespace quarlo::test
