// The serial statements' refusals, each with its message text and line,
// and the shapes of code the chip tests cannot tell apart (the channel mask
// loaded once per statement, the routine each form calls).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// The variables of every case (no FLOAT on the 12-bit core).
std::vector<std::string> Lines_for(const std::string& device, const std::string& statement) {
    std::vector<std::string> lines = {"DEVICE " + device, "DIM BB AS BYTE", "DIM WW AS WORD", "DIM BUF[4] AS BYTE",
                                      "DIM WA[2] AS WORD"};
    if (device != "16C54") lines.insert(lines.end(), {"DIM FF AS FLOAT", "DIM DD AS DWORD"});
    lines.push_back(statement);
    lines.push_back("TLAB:");
    return lines;
}

struct Refusal {
    std::string device;
    std::string statement;
    std::string text;
};

TEST(Serial_statements_text, RefusalsNameTheirLine) {
    const Refusal cases[] = {
        // STR lengths that would loop 256 times or run past the array.
        {"16F877A", "RSIN STR BUF\\0", "STR length must be from 1 to 4"},
        {"16F877A", "RSIN STR BUF\\5", "STR length must be from 1 to 4"},
        {"16F877A", "HSERIN [STR BUF\\9]", "STR length must be from 1 to 4"},
        {"16F877A", "SERIN PORTB.1, 84, [STR BUF\\0]", "STR length must be from 1 to 4"},
        {"16F877A", "RSOUT STR BUF\\0", "STR length must be from 1 to 4"},
        {"16F877A", "HSEROUT [STR BUF\\5]", "STR length must be from 1 to 4"},
        {"16F877A", "SEROUT PORTB.0, 84, [STR BUF\\5]", "STR length must be from 1 to 4"},
        {"16F877A", "RSIN STR WW", "Must be a BYTE ARRAY variable for STR"},
        {"16F877A", "RSIN STR BUF\\BB", "Must be a constant value for STR length"},
        {"16F877A", "RSIN STR", "Array name is Missing"},
        // The USART.
        {"16F84", "HRSIN BB", "PICmicro device does not contain a USART"},
        {"16F84", "HSERIN [BB]", "PICmicro device does not contain a USART"},
        {"16F84", "HRSOUT BB", "PICmicro device does not contain a USART"},
        {"16F84", "HSEROUT [BB]", "PICmicro device does not contain a USART"},
        {"16F84", "BB = HRSIN", "PICmicro device does not contain a USART"},
        {"16F877A", "HRSIN {500, TLAB, 7}, BB", "Must be a label for PARITY error to jump to"},
        {"16F877A", "HRSIN {500, TLAB BB", "'}' missing"},
        {"16F877A", "HSEROUT BB", "'[' missing"},
        {"16F877A", "HSEROUT [BB,]", "Extra Comma found"},
        {"16F877A", "HSEROUT [BB", "']' missing"},
        // RSIN.
        {"16F877A", "RSIN {TLAB} BB", "Comma missing, or command terminated incorrectly"},
        {"16F877A", "RSIN {}, BB", "TIMEOUT LABEL Missing"},
        {"16F877A", "RSIN {NOWHERE}, BB", "Label 'NOWHERE' not found"},
        {"16F877A", "RSIN DEC6 WW", "Invalid DEC modifier"},
        {"16F877A", "RSIN HEX5 WW", "Invalid HEX modifier"},
        {"16F877A", "RSIN BIN17 WW", "Invalid BIN modifier"},
        {"16F877A", "RSIN WAIT(\"OK), BB", "End Quote Expected"},
        {"16F877A", "RSIN WAIT \"OK\", BB", "Preceding parenthasis '(' missing"},
        {"16F877A", "RSIN WAIT(\"OK\", BB", "End parenthasis ')' missing"},
        {"16F877A", "RSIN WAIT(BUF[1]), BB", "Arrays not supported with the WAIT modifier"},
        {"16F877A", "RSIN SKIP 300, BB", "SKIP count must be from 0 to 255"},
        {"16F877A", "RSIN BB,", "Variable or Value is Missing"},
        {"16F877A", "RSIN 1.5", "1.5 is an unsupported variable type/value at this position"},
        {"16C54", "RSIN STR BUF", "STR modifier not supported with 12-bit core devices"},
        {"16C54", "RSIN DEC BB", "DEC modifier not supported with 12-bit core devices"},
        {"16C54", "RSIN BB, HEX2 WW", "HEX modifier not supported with 12-bit core devices"},
        {"16C54", "RSIN {TLAB}, BIN BB", "BIN modifier not supported with 12-bit core devices"},
        // A time-out is a WORD of milliseconds: a constant past it is refused
        // as DECLARE RSIN_TIMEOUT refuses it, from a literal or a SYMBOL.
        {"16F877A", "HSERIN 70000, TLAB, [BB]", "Time-out 70000 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "HRSIN {70000, TLAB}, BB", "Time-out 70000 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "BB = HRSIN, {65536, TLAB}", "Time-out 65536 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SERIN PORTB.1, 396, 70000, TLAB, [BB]", "Time-out 70000 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SYMBOL TMO = 70000 : HSERIN TMO, TLAB, [BB]",
         "Time-out 70000 is out of range. Only 0 to 65535 allowed"},
        {"18F452", "HRSIN {70000, TLAB}, BB", "Time-out 70000 is out of range. Only 0 to 65535 allowed"},
        {"18F452", "SERIN PORTB.1, 396, 70000, TLAB, [BB]", "Time-out 70000 is out of range. Only 0 to 65535 allowed"},
        // SEROUT's time-out, mode and pace and SERIN's mode are WORDs too,
        // one past the largest refused, written or named: cut, 65536 was a
        // time-out of 0 and 70000 the mode 4464.
        {"16F877A", "SEROUT PORTB.0\\PORTB.2, 396, 65536, TLAB, [BB]",
         "Time-out 65536 is out of range. Only 0 to 65535 allowed"},
        {"18F452", "SEROUT PORTB.0\\PORTB.2, 396, 65536, TLAB, [BB]",
         "Time-out 65536 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SYMBOL TMO = 65536 : SEROUT PORTB.0\\PORTB.2, 396, TMO, TLAB, [BB]",
         "Time-out 65536 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SEROUT PORTB.0\\PORTB.2, 396, 10, -1000000, TLAB, [BB]",
         "Time-out -1000000 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SEROUT PORTB.0, 65536, [BB]", "Mode 65536 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "MD CON 70000 : SEROUT PORTB.0, MD, [BB]", "Mode 70000 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SEROUT PORTB.0, 84, 65536, [BB]", "Pace 65536 is out of range. Only 0 to 65535 allowed"},
        {"18F452", "SYMBOL PACE = 65536 : SEROUT PORTB.0, 84, PACE, [BB]",
         "Pace 65536 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SEROUT PORTB.0\\PORTB.2, 84, 65536, 100, TLAB, [BB]",
         "Pace 65536 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SERIN PORTB.1, 65536, [BB]", "Mode 65536 is out of range. Only 0 to 65535 allowed"},
        {"18F452", "SYMBOL MD = 70000.5 : SERIN PORTB.1, MD, [BB]", "Mode 70000 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SERIN PORTB.1, 65536, 100, TLAB, [BB]", "Mode 65536 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SERIN PORTB.1, 84, 65536, TLAB, [BB]", "Time-out 65536 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "SYMBOL TMO = 65536 : SERIN PORTB.1, 84, TMO, TLAB, [BB]",
         "Time-out 65536 is out of range. Only 0 to 65535 allowed"},
        {"16F877A", "HSERIN 65536, TLAB, [BB]", "Time-out 65536 is out of range. Only 0 to 65535 allowed"},
        {"16C54", "RSIN 1.5", "1.5 is an unsupported variable type/value at this position"},
        {"16C54", "SERIN PORTB.1, 84, [BB]", "SERIN not supported with 12-bit core devices"},
        {"16C54", "SEROUT PORTB.1, 84, [BB]", "SEROUT not supported with 12-bit core devices"},
        // RSOUT on a 12-bit core: its reduced item set.
        {"16C54", "RSOUT CSTR TLAB", "CSTR not supported with 12-bit core devices"},
        {"16C54", "RSOUT AT 1, 1, BB", "AT modifier not supported with 12-bit core devices"},
        {"16C54", "RSOUT HEX BB", "HEX modifier not supported with 12-bit core devices"},
        {"16C54", "RSOUT \"A\", SDEC BB", "SDEC modifier not supported with 12-bit core devices"},
        {"16C54", "RSOUT STR BUF", "STR modifier not supported with 12-bit core devices"},
        {"16C54", "RSOUT REP \"*\"\\3", "REP modifier not supported with 12-bit core devices"},
        {"16C54", "RSOUT DEC4 BB", "Only DEC or DEC3 modifier supported with 12-bit devices"},
        // Text glued to a number modifier and its count is refused, naming it.
        {"16F877A", "RSOUT DEC-5 WW", "Invalid DEC modifier: 'DEC-5'. A modifier is followed by its digit count, a blank or its value"},
        {"16F877A", "RSOUT DEC-X WW", "Invalid DEC modifier: 'DEC-X'. A modifier is followed by its digit count, a blank or its value"},
        {"16F877A", "RSOUT DEC- WW", "Invalid DEC modifier: 'DEC-'. A modifier is followed by its digit count, a blank or its value"},
        {"16F877A", "RSOUT DEC~3 WW", "Invalid DEC modifier: 'DEC~3'. A modifier is followed by its digit count, a blank or its value"},
        {"16F877A", "RSOUT HEX-2 WW", "Invalid HEX modifier: 'HEX-2'. A modifier is followed by its digit count, a blank or its value"},
        {"16F877A", "RSOUT HEX12 WW", "Invalid HEX modifier: 'HEX12'. A modifier is followed by its digit count, a blank or its value"},
        {"16F877A", "RSOUT \"A\", SDEC3-1 WW", "Invalid SDEC modifier: 'SDEC3-1'. A modifier is followed by its digit count, a blank or its value"},
        {"16F877A", "RSOUT IBIN-1 BB", "Invalid BIN modifier: 'BIN-1'. A modifier is followed by its digit count, a blank or its value"},
        {"18F452", "HSEROUT [DEC-5 WW]", "Invalid DEC modifier: 'DEC-5'. A modifier is followed by its digit count, a blank or its value"},
        {"18F452", "HRSOUT SHEX~2 WW", "Invalid SHEX modifier: 'SHEX~2'. A modifier is followed by its digit count, a blank or its value"},
        {"16F877A", "SEROUT PORTB.0, 84, [DEC5-5 WW]", "Invalid DEC modifier: 'DEC5-5'. A modifier is followed by its digit count, a blank or its value"},
        {"16C54", "RSOUT DEC-5 WW", "Invalid DEC modifier: 'DEC-5'. A modifier is followed by its digit count, a blank or its value"},
        {"16C54", "RSOUT DEC3~1 BB", "Invalid DEC modifier: 'DEC3~1'. A modifier is followed by its digit count, a blank or its value"},
        // A bracket is no glued text: a sign glued before it is, and an item
        // in brackets left open is refused.
        {"16F877A", "RSOUT DEC-(WW)", "Invalid DEC modifier: 'DEC-(WW)'. A modifier is followed by its digit count, a blank or its value"},
        {"16F877A", "HRSOUT DEC(WW", "Expression Syntax error"},
        {"16C54", "RSOUT DEC3(BB, 1", "Expression Syntax error"},
        // SERIN and SEROUT.
        {"16F877A", "SEROUT PORTB.0, 84, 1000, TLAB, [\"A\"]",
         "TIMEOUT must be used in conjunction with a FLOW control pin"},
        {"16F877A", "SEROUT PORTB.0, 84, BB + 1, [\"A\"]", "Comma missing, or command terminated incorrectly"},
        {"16F877A", "SEROUT PORTB.0 + 1, 84, [\"A\"]", "Expressions not supported as a PIN declaration"},
        {"16F877A", "SEROUT BUF[1], 84, [\"A\"]", "Arrays not allowed as a PIN declaration"},
        {"16F877A", "SEROUT PORTB.0, 84, (\"A\")", "'[' missing"},
        {"16F877A", "SERIN PORTB.1, 84, 100, NOWHERE, [BB]", "Label 'NOWHERE' not found"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = Lines_for(c.device, c.statement);
        const std::string error = Only_error(lines);
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.device << ": " << c.statement << ": " << error;
        EXPECT_NE(error.find("Line [" + std::to_string(lines.size() - 1) + "]"), std::string::npos)
            << c.statement << ": " << error;
    }
}

// The largest value of each WORD argument is taken, written and named.
TEST(Serial_statements_text, LargestWordArgumentsAreTaken) {
    const std::string taken[] = {
        "SEROUT PORTB.0\\PORTB.2, 65535, 65535, 65535, TLAB, [BB]",
        "SYMBOL BIG = 65535 : SEROUT PORTB.0\\PORTB.2, BIG, BIG, BIG, TLAB, [BB]",
        "SEROUT PORTB.0, 84, 65535, [BB]",
        "SERIN PORTB.1\\PORTB.2, 65535, 65535, TLAB, [BB]",
        "BIG CON 65535 : SERIN PORTB.1, BIG, BIG, TLAB, [BB]",
        "HSERIN 65535, TLAB, [BB]",
        "SEROUT PORTB.0, WW, WW, [BB]",
        "SERIN PORTB.1, WW + 1, [BB]",
    };
    for (const std::string& statement : taken) {
        for (const char* device : {"16F877A", "18F452"}) {
            Chip_program program;
            EXPECT_TRUE(program.Compile(Lines_for(device, statement))) << device << ": " << statement << program.Report();
            EXPECT_TRUE(program.Result_lines_starting("Error at").empty()) << statement << program.Report();
        }
    }
}

// A WAIT value past a byte is cut to its low byte, and a number item into a
// DWORD or FLOAT gets 16 bits: each says so on its line, from a literal and
// from a SYMBOL alike; a byte (-1 is one) and a WORD target say nothing. The compared byte is the constant's value.
TEST(Serial_statements_text, CutWaitValuesAndWideNumberTargetsWarnOnTheirLine) {
    struct Warned {
        std::string device;
        std::string statement;
        std::string warning;  // "" for none
        std::string code;     // lines the statement writes ("" unchecked)
    };
    const Warned cases[] = {
        {"16F877A", "HSERIN [WAIT(300), BB]", "Value will be truncated to 44", "\tSublw 44\r\n"},
        {"16F877A", "SYMBOL K = 300 : RSIN WAIT(K), BB", "Value will be truncated to 44", "\tSublw 44\r\n"},
        {"16F877A", "SYMBOL K = 71 : RSIN WAIT(K), BB", "", "\tSublw 71\r\n"},
        {"18F452", "HRSIN WAIT(300), BB", "Value will be truncated to 44", "\tSublw 44\r\n"},
        {"16C54", "RSIN WAIT(256), BB", "Value will be truncated to 0", "\tMovlw 0\r\n\tSubwf PP1,W\r\n"},
        {"16F877A", "HSERIN [WAIT(255), WAIT(-1), DEC WW]", "", ""},
        // A negative value is the number written in its place, from a name as
        // from the literal: -200 is the byte 56, -1000 the WORD 64536.
        {"16F877A", "RSIN WAIT(-200), BB", "", "\tSublw 56\r\n"},
        {"16F877A", "SYMBOL K = -200 : RSIN WAIT(K), BB", "", "\tSublw 56\r\n"},
        {"16F877A", "RSIN WAIT(-1000), BB", "Value will be truncated to 24", "\tSublw 24\r\n"},
        {"16F877A", "SYMBOL K = -1000 : RSIN WAIT(K), BB", "Value will be truncated to 24", "\tSublw 24\r\n"},
        {"16F877A", "HSERIN [DEC DD]", "DEC input reads 16 bits: DD gets 0 to 65535", ""},
        {"16F877A", "RSIN BB, HEX4 FF", "HEX input reads 16 bits: FF gets 0 to 65535", ""},
        {"18F452", "SERIN PORTB.1, 84, [BIN DD]", "BIN input reads 16 bits: DD gets 0 to 65535", ""},
        {"18F452", "HRSIN {100, TLAB}, DEC3 DD", "DEC input reads 16 bits: DD gets 0 to 65535", ""},
    };
    for (const auto& c : cases) {
        Chip_program program;
        const std::vector<std::string> lines = Lines_for(c.device, c.statement);
        ASSERT_TRUE(program.Compile(lines)) << c.statement << program.Report();
        const auto warnings = program.Result_lines_starting("Warning!");
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << c.statement << program.Report();
        } else {
            ASSERT_EQ(warnings.size(), 1u) << c.statement << program.Report();
            EXPECT_EQ(warnings[0], "Warning! Line [" + std::to_string(lines.size() - 1) +
                                       "]\tIn file [prog.bas]\t\t*** " + c.warning + "! ***")
                << c.statement;
        }
        if (!c.code.empty()) {
            EXPECT_NE(program.Asm().find(c.code), std::string::npos) << c.statement << program.Asm();
        }
    }
}

// The number items load RPFH once per statement with the channel's mask;
// each form calls its own receive routine.
TEST(Serial_statements_text, ChannelMasksAndRoutines) {
    struct Shape {
        std::string statement;
        std::string mask;     // the Movlw before "Movwf RPFH" ("" when none)
        std::string routine;  // a call the statement writes
    };
    const Shape shapes[] = {
        {"RSIN DEC WW, HEX BB", "128", "in@dec"},
        {"RSIN {TLAB}, DEC WW, BIN BB", "64", "in@bin"},
        {"HRSIN DEC WW", "2", "in@dec"},
        {"HRSIN {500, TLAB}, HEX WW", "1", "in@hex"},
        {"SERIN PORTB.1, 84, [DEC WW]", "32", "in@dec"},
        {"SERIN PORTB.1\\PORTB.2, 84, [DEC WW]", "16", "in@dec"},
        {"SERIN PORTB.1, 84, 500, TLAB, [DEC WW]", "8", "in@dec"},
        {"SERIN PORTB.1\\PORTB.2, 84, 500, TLAB, [DEC WW]", "4", "in@dec"},
        {"SERIN PORTB.1\\PORTB.2, 84, 500, TLAB, [BB]", "", "Srin@ft"},
        {"HSERIN 1000, TLAB, [BB]", "", "Hrsin2"},
        {"BB = RSIN, {TLAB}", "", "rsin2"},
        {"SEROUT PORTB.0\\PORTB.1, 84, 1000, TLAB, [\"AB\"]", "", "sro@t"},
    };
    for (const auto& shape : shapes) {
        Chip_program program;
        ASSERT_TRUE(program.Compile(Lines_for("16F877A", shape.statement))) << shape.statement << program.Report();
        const std::string text = program.Asm();
        const std::string load = "\tMovlw " + shape.mask + "\r\n\tMovwf RPFH\r\n";
        std::size_t loads = 0;
        for (std::size_t at = text.find("Movwf RPFH"); at != std::string::npos; at = text.find("Movwf RPFH", at + 1))
            ++loads;
        if (shape.mask.empty()) {
            EXPECT_EQ(loads, 0u) << shape.statement;
        } else {
            EXPECT_EQ(loads, 1u) << shape.statement;
            EXPECT_NE(text.find(load), std::string::npos) << shape.statement << "\n" << text;
        }
        EXPECT_NE(text.find("Call " + shape.routine + "\r\n"), std::string::npos) << shape.statement << "\n" << text;
    }
}

// The function forms with and without their braced group store into the
// assignment's own variable (a comma after RSIN starts no expression).
TEST(Serial_statements_text, FunctionFormsStoreIntoTheirTarget) {
    struct Form {
        std::string statement;
        std::string call;
        std::string store;
    };
    const Form forms[] = {
        {"BB = RSIN", "Call rsin\r\n", "\tMovwf BB\r\n"},
        {"BB = RSIN, {TLAB}", "Call rsin2\r\n", "\tMovwf BB\r\n"},
        {"WW = DEBUGIN, {TLAB}", "Call rsin2\r\n", "\tClrf WWH\r\n\tMovwf WW\r\n"},
        {"BB = HRSIN, {500, TLAB}", "Call HRsin2\r\n", "\tMovwf BB\r\n"},
        {"WW = HRSIN, {TLAB}", "Call HRsin\r\n", "\tClrf WWH\r\n\tMovwf WW\r\n"},
    };
    for (const auto& form : forms) {
        Chip_program program;
        ASSERT_TRUE(program.Compile(Lines_for("16F877A", form.statement))) << form.statement << program.Report();
        const std::string text = program.Asm();
        const std::size_t call = text.find(form.call);
        ASSERT_NE(call, std::string::npos) << form.statement << "\n" << text;
        EXPECT_NE(text.find(form.store, call), std::string::npos) << form.statement << "\n" << text;
    }
}

// RSOUT on a 12-bit core calls the library's own routines: Rsout for
// quoted text, rsout with a single operand in W, rsoutb with a computed
// character in PP1, r@dec / r@dec2b for the two decimal forms; CLS waits
// through dlus@w and asks for the millisecond delay.
TEST(Serial_statements_text, TwelveBitRsoutRoutines) {
    struct Shape {
        std::string statement;
        std::string code;     // lines the statement writes, in order
        std::string library;  // a label the library holds
    };
    const Shape shapes[] = {
        {"RSOUT \"A\", BB", "\tMovlw 'A'\r\n\tCall Rsout\r\n\tMovfw BB\r\n\tCall rsout\r\n", "rsoutb"},
        {"RSOUT BB + 1", "\tBcf GPR,5\r\n\tCall rsoutb\r\n", "rsoutb"},
        {"RSOUT DEC 300", "\tMovlw 1\r\n\tMovwf PP2H\r\n\tMovlw 44\r\n\tMovwf PP2\r\n\tCall r@dec\r\n",
         "rs@g"},
        {"RSOUT DEC3 WW", "\tMovfw WW\r\n\tMovwf PP2\r\n\tCall r@dec2b\r\n", "r@dec2b"},
        {"RSOUT CLS",
         "\tMovlw 254\r\n\tCall Rsout\r\n\tMovlw 1\r\n\tCall Rsout\r\n\tMovlw 117\r\n\tMovwf PP0H\r\n"
         "\tMovlw 48\r\n\tCall Dlus@w\r\n",
         "dl@ms"},
    };
    for (const auto& shape : shapes) {
        Chip_program program;
        ASSERT_TRUE(program.Compile(Lines_for("16C54", shape.statement))) << shape.statement << program.Report();
        const std::string text = program.Asm();
        EXPECT_NE(text.find(shape.code), std::string::npos) << shape.statement << "\n" << text;
        const std::string library = program.Library();
        EXPECT_NE(library.find("\n" + shape.library), std::string::npos) << shape.statement << "\n" << library;
    }
}

}  // namespace
}  // namespace quarlo::test
