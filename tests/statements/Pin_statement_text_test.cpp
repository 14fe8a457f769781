// The pin, delay, BUTTON and INKEY statements: the lines they write on each
// core and their messages. Of DELAYUS only the calls of the library routine
// stand here (what it is called with); the inline waits are timed on the
// chip (Delay_statements_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// Compiles small BASIC programs through Chip_program and compares what comes back with tables: the
// assembler text for statements that are accepted, the reported error lines for statements that
// are not. Each loop pass builds a source from a DEVICE line, declarations and the statement under
// test, calls Compile, and only then reads Asm, Result or Report. Assembler text first has its CR
// LF line ends reduced to LF, so the expectations can be written with a plain "\n". The
// continuation test has no expected text of its own: it compiles two spellings of one statement
// and compares their outputs with each other. No program is simulated here.
std::string Unix_lines(std::string text) {
    // Erasing one character at the match removes the CR and leaves the LF, so "a\r\nb" becomes
    // "a\nb". Each pass shortens the text, which ends the loop. A CR that is not followed by LF
    // stays.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// One row: a program and a fragment its assembler text must contain. The fragment is compared
// character for character, with tabs, letter case and line ends.
struct Text_case {
    std::string device;
    // A case may need more than the statement itself: a DECLARE XTAL goes before it, and a label
    // such as PRESSED: goes after it so that the BUTTON jump has a target.
    std::vector<std::string> lines;  // after DEVICE
    // Ending the fragment with "\n" matters: "\tMovlw 1\n" cannot match the line "\tMovlw 10",
    // which it would do without the line end.
    std::string expected;            // lines that must stand together in the .ASM
};

TEST(Pin_statement_text, StatementsWriteTheirLinesOnEachCore) {
    // Inserted into every program, whether or not it uses B, so a row can name B without declaring
    // it. In the expected text the variable appears as _B.
    const std::vector<std::string> vars = {"DIM B AS BYTE"};
    // Word constants are split into a high and a low byte: DELAYUS 300 is 1 x 256 + 44, so 1 goes
    // to PP0H and 44 stays in W for the call; PAUSE 1000 is 3 x 256 + 232. Pin bits passed to a
    // routine are masks: bit 3 is 8, bit 1 is 2. LOW PORTE on the 18F452 ands TRISE with 248,
    // which clears the three lowest bits and keeps the other five.
    const std::vector<Text_case> cases = {
        {"16F84", {"DELAYUS 24"}, "\tMovlw 24\n\tCall dl@us\n"},
        {"16F84", {"DELAYUS 300"}, "\tMovlw 1\n\tMovwf PP0H\n\tMovlw 44\n\tCall dlus@w\n"},
        {"16F84", {"DECLARE XTAL 40", "DELAYUS 1"}, "\tMovlw 1\n\tCall dl@us\n"},
        {"16F84", {"DELAYMS 0"}, "\tClrw\n\tCall dl@ms\n"},
        {"16F84", {"DELAYMS B"}, "\tMovfw _B\n\tCall dl@ms\n"},
        {"16F84", {"PAUSE 1000"}, "\tMovlw 3\n\tMovwf PP1H\n\tMovlw 232\n\tCall dly@w\n"},
        {"16F84", {"SLEEP"}, "\tSleep\n"},
        {"16F84", {"SLEEP 1"}, "\tMovlw 1\n\tCall dl@s\n"},
        {"16F84", {"NAP 1S"}, "\tMovlw 5\n\tCall sn@ze\n"},
        {"16F84", {"SNOOZE 18MS"}, "\tClrw\n\tCall sn@ze\n"},
        {"16F84", {"NAP 3"}, "\tMovlw 3\n\tCall sn@ze\n"},
        {"16F84", {"HIGH PORTB.3"}, "\tBsf PORTB,3\n\tBsf STATUS,5\nram_bank = 1\n\tBcf TRISB,3\n"},
        {"16F84", {"HIGH 9"}, "\tBsf PORTA,1\n"},
        {"16F877A", {"HIGH 9"}, "\tBsf PORTC,1\n"},
        {"12F509", {"HIGH 9"}, "\tBsf GPIO,1\n"},
        {"16F84", {"TOGGLE PORTA.2"}, "\tMovlw 4\n\tXorwf PORTA,F\n\tBsf STATUS,5\nram_bank = 1\n\tBcf TRISA,2\n"},
        {"16F84", {"TOGGLE PORTB"}, "\tMovfw PORTB\n\tCall t@gl\n"},
        {"16F84", {"HIGH B"}, "\tMovfw _B\n\tCall high@n\n"},
        {"16C54", {"INPUT PORTB"}, "\tMovlw 255\n\tMovwf TRISB\n\tTris PORTB\n"},
        {"18F452", {"INPUT PORTB"}, "\tSetf TRISB\n"},
        {"18F452", {"OUTPUT PORTB"}, "\tClrf TRISB\n"},
        // The 16-bit core writes a pin's level to its latch.
        {"18F452", {"TOGGLE PORTA.2"}, "\tBtg LATA,2\n\tBcf TRISA,2\n"},
        {"18F452", {"HIGH PORTA.0"}, "\tBsf LATA,0\n\tBcf TRISA,0\n"},
        {"18F452", {"LOW 9"}, "\tBcf LATC,1\n\tBcf TRISC,1\n"},
        {"18F452", {"HIGH PORTD"}, "\tSetf LATD\n\tClrf TRISD\n"},
        {"18F452", {"LOW PORTE"}, "\tClrf LATE\n\tMovlw 248\n\tAndwf TRISE,F\n"},
        {"18F452", {"PULSOUT PORTB.1, 100, LOW"}, "\tBcf TRISB,1\n\tBsf LATB,1\n"},
        {"18F452", {"SERVO PORTB.3, 1500"},
         "\tBcf TRISB,3\n\tBsf LATB,3\n\tMovlw 5\n\tMovwf PP0H\n\tMovlw 220\n\tF@Call dlus@w\n\tBcf LATB,3\n"},
        {"16F84",
         {"BUTTON PORTB.0, 0, 255, 10, B, 1, PRESSED", "PRESSED:"},
         "\tMovlw PORTB\n\tMovwf GEN\n\tMovlw 1\n\tMovwf GENH\n\tClrf PP6\n\tMovlw 255\n\tMovwf PP5\n\tMovlw 10\n"
         "\tMovwf PP5H\n\tMovlw 1\n\tMovwf PP6H\n\tMovfw _B\n\tCall but@n\n\tMovwf _B\n\tBtfsc STATUS,0\n"
         "\tGoto PRESSED\n"},
        {"16C54",
         {"BUTTON PORTB.0, 0, 255, 10, B, 1, PRESSED", "PRESSED:"},
         "\tClrf PP3\n\tMovlw 255\n\tMovwf PP2\n\tMovlw 10\n\tMovwf PP2H\n\tMovlw 1\n\tMovwf PP3H\n\tMovfw _B\n"
         "\tCall but@n\n\tMovfw PP0\n\tMovwf _B\n"},
        {"18F452", {"BUTTON PORTB.0, 0, 255, 10, B, 1, PRESSED", "PRESSED:"}, "\tSetf PP5\n"},
        // A constant pin number is the port bit it names, as HIGH 3 names it.
        {"16F84", {"BUTTON 3, 0, 255, 10, B, 1, PRESSED", "PRESSED:"}, "\tMovlw PORTB\n\tMovwf GEN\n\tMovlw 8\n\tMovwf GENH\n"},
        {"16F84", {"BUTTON B, 0, 255, 10, B, 1, PRESSED", "PRESSED:"}, "\tMovfw _B\n\tCall p@gen\n"},
        {"16F84", {"B = INKEY"}, "\tCall inkey\n\tMovwf _B\n"},
        {"16C54", {"B = INKEY"}, "\tCall inkey\n\tMovfw PP0\n\tMovwf _B\n"},
        {"16F84", {"PULSOUT PORTB.1, 1000"},
         "\tMovlw 3\n\tMovwf PP0H\n\tMovlw 232\n\tMovwf PP0\n\tMovlw 6\n\tMovwf FSR\n\tMovlw 2\n\tCall p@out\n"},
        {"16F84", {"PULSOUT PORTB.1, 100, LOW"}, "\tBsf PORTB,1\n"},
        {"16F84", {"PULSIN 3, LOW, B"}, "\tClrf PP0\n\tMovlw 6\n\tMovwf FSR\n\tMovlw 8\n\tCall p@in\n\tMovfw PP0\n"},
        {"16F84", {"PULSIN B, LOW, B"}, "\tClrf PP0\n\tMovfw _B\n\tCall p@inn\n\tMovfw PP0\n\tMovwf _B\n"},
        {"16F84", {"B = RCIN PORTB.2, 1"}, "\tMovlw 1\n\tMovwf PP0\n\tMovlw 6\n\tMovwf FSR\n\tMovlw 4\n\tCall rc@in\n"},
        {"16F84", {"SERVO PORTB.3, 1500"},
         "\tBsf PORTB,3\n\tMovlw 5\n\tMovwf PP0H\n\tMovlw 220\n\tCall dlus@w\n\tBcf PORTB,3\n"},
        {"16F84", {"SERVO PORTB.3, 200"}, "\tMovlw 200\n\tCall dl@us\n"},
        {"16F84", {"RCTIME PORTB.2, 0, B"}, "\tClrf PP0\n\tMovlw 6\n\tMovwf FSR\n\tMovlw 4\n\tCall rc@in\n"},
        {"16F84", {"COUNT 3, 1000, B"}, "\tMovlw 6\n\tMovwf FSR\n\tMovlw 8\n\tCall c@nt\n\tMovwf _B\n"},
        {"16F84", {"COUNT B, 1000, B"}, "\tMovfw _B\n\tCall c@ntn\n\tMovwf _B\n"},
        {"16F84", {"PWM 2, 127, 100"}, "\tMovlw 6\n\tMovwf FSR\n\tMovlw 4\n\tCall pwm\n"},
        {"16F84", {"PWM B, 127, 100"}, "\tMovfw _B\n\tCall pwm@n\n"},
        {"16F84", {"POT PORTB.3, 255, B"}, "\tMovlw 255\n\tMovwf PP2\n\tMovlw 6\n\tMovwf FSR\n\tMovlw 8\n\tCall pot\n\tMovwf _B\n"},
        {"16C54", {"POT PORTB.3, 255, B"}, "\tCall pot\n\tMovfw PP0H\n\tMovwf _B\n"},
        // A constant frequency: Timer 2 worked out by the compiler (1:4, 250
        // counts at 4 MHz), the channel into PP4H, the routine after its
        // division.
        {"16F877A", {"HPWM 1, 127, 1000"},
         "\tMovlw 127\n\tMovwf GEN\n\tBsf T2CON,0\n\tBcf T2CON,1\n\tClrf PP0H\n\tMovlw 250\n\tMovwf PP0\n"
         "\tMovlw 1\n\tMovwf PP4H\n\tF@Call h@pwp\n"},
        {"16F877A", {"SOUND2 PORTB.0, 1, [1000\\2000\\20, B\\1\\2]"},
         "\tClrf PP0H\n\tMovlw 20\n\tMovwf PP0\n\tF@Call snd@2\n"},
        {"16F877A", {"HPWM B, B, B"}, "\tMovfw _B\n\tMovwf GEN\n\tClrf PP1H\n\tMovfw _B\n\tMovwf PP1\n\tMovfw _B\n\tF@Call H@pwm\n"},
    };
    for (const auto& c : cases) {
        Chip_program program;
        // DEVICE has to stay the first line, followed by the declarations and then the row's own
        // lines, so that B is declared before a statement uses it.
        std::vector<std::string> lines = {"DEVICE " + c.device};
        lines.insert(lines.end(), vars.begin(), vars.end());
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        // The return value is not tested here; the assembler text alone decides the case. That is
        // why the report is added to the failure output below.
        program.Compile(lines);
        const std::string text = Unix_lines(program.Asm());
        // The fragment may stand anywhere in the text, but its lines must follow each other
        // without a gap. EXPECT rather than ASSERT lets the remaining rows run after a mismatch,
        // so one run shows every row that differs.
        EXPECT_NE(text.find(c.expected), std::string::npos)
            << c.device << ": " << c.lines.front() << "\nexpected:\n" << c.expected << "in:\n" << text
            << program.Report();
    }
}

// The assembler text without the lines that quote the source (their
// "equ $ ;" lines name the file and the statement as written, the #include
// the folder the program was compiled in).
std::string Code_of(const Chip_program& program) {
    std::string code;
    const std::string text = Unix_lines(program.Asm());
    // Walks the text line by line. Since start must be below the size, a final "\n" does not
    // produce an extra empty line.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end runs to the end of the text; start then moves past the
        // size and the loop stops. Every kept line is written back with "\n", so a missing final
        // line end makes no difference to the comparison.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // The whole " equ $ ;" pattern is needed for a line to be dropped. An equ line of another
        // form is kept and still takes part in the comparison.
        if (line.find(" equ $ ;") == std::string::npos && line.find("#include") == std::string::npos)
            code += line + "\n";
        start = end + 1;
    }
    return code;
}

// A "_" after a comma, with blanks between, continues the statement on the
// next line, in every slot after a comma: the continued statement writes
// what the statement on one line writes (one blank line keeps the count of
// lines).
TEST(Pin_statement_text, ContinuationAfterAnyCommaContinuesTheStatement) {
    struct Row {
        std::string device;
        // The first part must end in "_" and the second must hold something other than blanks,
        // because the joined form is cut out of these two strings below.
        std::string first, second;  // the statement's two lines; joined, one line
    };
    // The rows vary the blanks on purpose: one or three before the "_", none or two at the start
    // of the next line. None of them may change the code written.
    const Row rows[] = {
        {"16F877A", "B = PULSIN PORTB.0, _", "  HIGH"},
        {"18F452", "B = PULSIN PORTB.0,   _", "LOW"},
        {"16F84", "PULSIN PORTB.0, _", "  1, W"},
        {"16F877A", "PULSOUT PORTB.0, _", "  100"},
        {"16F877A", "FREQOUT PORTB.0, _", "  100, 1000"},
        {"18F452", "SEROUT PORTB.0, _", "  84, [\"A\"]"},
        {"16F877A", "HPWM 1, _", "  127, 1000"},
    };
    for (const Row& row : rows) {
        const std::vector<std::string> head = {"DEVICE " + row.device, "DIM B AS BYTE", "DIM W AS WORD"};
        Chip_program continued, joined;
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), {row.first, row.second, "END"});
        // Only an EXPECT, so the joined form is still compiled and compared when the continued one
        // is refused.
        EXPECT_TRUE(continued.Compile(lines)) << row.first << "\n" << continued.Report();
        // Takes the text before the last "_" and then strips the blanks left behind: "B = PULSIN
        // PORTB.0,   _" becomes "B = PULSIN PORTB.0,". Using the last "_" leaves an earlier one in
        // the statement alone.
        std::string one_line = row.first.substr(0, row.first.rfind('_'));
        while (one_line.back() == ' ') one_line.pop_back();
        std::string rest = row.second;
        // Drops the indentation, so that exactly one blank separates the two parts when they are
        // joined.
        rest.erase(0, rest.find_first_not_of(' '));
        lines = head;
        lines.insert(lines.end(), {one_line + " " + rest, "", "END"});
        // The joined statement is the reference. If it does not compile there is nothing to
        // compare with, and the ASSERT ends the whole test, including the rows still to come.
        ASSERT_TRUE(joined.Compile(lines)) << one_line << " " << rest << "\n" << joined.Report();
        EXPECT_EQ(Code_of(continued), Code_of(joined)) << row.device << ": " << row.first;
    }
}

// One statement that must be refused, and the words of its message without the frame: the line
// number, the file name and the closing "! ***" are added by the test.
struct Pin_message_case {
    std::string device;
    // Must stay on one source line, since the expected line number depends on it. Two statements
    // joined by ":" still count as one line.
    std::string statement;
    std::string message;
};

// Each statement on its own line 4 (after DEVICE and the declarations) and
// a label L.
TEST(Pin_statement_text, StatementsReportTheirFaults) {
    // The range rows sit just outside a limit where they can: 65536 against 65535, 256 against
    // 255. For HPWM at 4 MHz the instruction rate is 1000000, and 1000000 / (16 x 256) is about
    // 244.1, so 243 is refused with 244 named as the lowest value.
    const std::vector<Pin_message_case> cases = {
        {"16F84", "INPUT B + 1", "Expressions not supported as a PIN declaration"},
        {"16F84", "HIGH", "HIGH PIN variable/value required"},
        {"16F84", "HIGH BA[1]", "Arrays not allowed as a PIN declaration"},
        {"16F84", "TOGGLE BA[1]", "ARRAY variables not supported in TOGGLE"},
        {"16F84", "TOGGLE D", "TOGGLE does not support DWORD type variables"},
        {"16F84", "TOGGLE 2.5", "TOGGLE does not support floating point constants"},
        {"16F84", "TOGGLE F", "TOGGLE does not support FLOAT type variables"},
        {"16F84", "HIGH 16", "Pin number 16 is outside 0 to 15"},
        {"16F84", "HIGH B.3", "Unknown PORT"},
        {"16F84", "DELAYMS", "Variable or Value is Missing"},
        {"16F84", "DELAYMS 70000", "Delay amount 70000 is outside 0 to 65535"},
        {"16F84", "DELAYUS -1.5", "-1.5 is an unsupported variable type/value at this position"},
        {"16F84", "BUTTON PORTB.0, 0, 255, 10, B.1, 1, L", "User variable in BUTTON must be of a suitable type"},
        {"16F84", "BUTTON PORTB.0, 0, 255, 10, B + 1, 1, L", "User variable in BUTTON cannot be an expression"},
        {"16F84", "BUTTON PORTB.0, 0, 255, 10, B, 1", "Comma missing, or command terminated incorrectly"},
        {"16F84", "BUTTON PORTB.0, 0, 255, 10, B, 1,", "LABEL Missing"},
        {"16F84", "BUTTON PORTB.0, 0, 255, 10, B, 1, L + 1", "User LABEL cannot be an expression"},
        {"16C54", "BUTTON PORTB.0, 0, 255, 10, B, 1, L + 1", "LABEL in BUTTON cannot be an expression"},
        {"16C54", "BUTTON PORTB.0, 0, 2.5, 10, B, 1, L", "2.5 is an unsupported variable type/value at this position"},
        {"16F84", "BUTTON B + 1, 0, 255, 10, B, 1, L", "Expressions not supported as a PIN declaration"},
        {"12F509", "B = INKEY", "Not Enough pins for a KEYPAD on this device"},
        {"16F84", "PULSOUT 5, 100, HIGH", "Optional HIGH/LOW only allowed when PORT.BIT used for PIN assignment"},
        {"16F84", "PULSOUT PORTB.1, 100, UP", "Invalid 'initial state' condition. HIGH or LOW only"},
        {"16F84", "PULSOUT PORTB.1, 100,", "Initial state condition missing"},
        {"16F84", "PULSIN PORTB.0, B, B", "Must be a CONSTANT declaration for the STATE"},
        {"16F84", "PULSIN PORTB.0, B + 1, B", "Expressions cannot be used for STATE value"},
        {"16F84", "RCIN PORTB.0 + 1, 1, B", "Expressions not supported as a PIN declaration"},
        // PULSIN's and RCIN's state: missing, or a word that is no state.
        {"16F84", "B = PULSIN PORTB.0", "Initial state condition missing"},
        {"16F84", "B = RCIN PORTB.0", "Initial state condition missing"},
        {"16F84", "B = PULSIN PORTB.0,", "Initial state condition missing"},
        {"16F84", "PULSIN PORTB.0", "Initial state condition missing"},
        {"16F84", "RCIN PORTB.0 : B = 1", "Initial state condition missing"},
        {"16F84", "IF PULSIN PORTB.0 > 5 THEN B = 1", "Initial state condition missing"},
        {"16F877A", "B = PULSIN PORTB.0, UP", "Invalid 'initial state' condition. HIGH or LOW only"},
        {"16F877A", "B = RCIN PORTB.0, UP", "Invalid 'initial state' condition. HIGH or LOW only"},
        {"18F452", "PULSIN PORTB.0, UP, B", "Invalid 'initial state' condition. HIGH or LOW only"},
        {"16C54", "RCIN PORTB.0, RISING, B", "Invalid 'initial state' condition. HIGH or LOW only"},
        {"16F84", "B = PULSIN PORTB.0 HIGH", "Comma missing, or command terminated incorrectly"},
        {"16F84", "SERVO 3, 1500", "Must be a PORT.BIT declaration for the SERVO pin"},
        {"16F84", "COUNT B + 1, 10, B", "Expressions not supported as a PIN declaration"},
        {"16F84", "PWM BA[1], 10, 10", "Arrays not allowed as a PIN declaration"},
        {"16F84", "PWM PORTB.0, 10", "Comma missing, or command terminated incorrectly"},
        {"16F84", "HPWM 1, 127, 1000", "PICmicro device does not contain a CCP1 module for HPWM"},
        {"16F877A", "HPWM B + 1, 127, 1000", "Expressions not supported for the HPWM channel"},
        {"16F877A", "HPWM 1, 127", "Comma missing, or command terminated incorrectly"},
        // Constant arguments outside their routine's range, never cut to fit
        // (HPWM's frequencies at 4 MHz: Timer 2 at 1:16 with 256 counts to
        // the instruction rate).
        {"16F877A", "HPWM 1, 300, 1000", "HPWM duty 300 is outside 0 to 255"},
        {"16F877A", "HPWM 1, -1, 1000", "HPWM duty -1 is outside 0 to 255"},
        {"16F877A", "HPWM 1, 128, 243", "HPWM frequency 243 is outside 244 to 1000000"},
        {"16F877A", "HPWM 1, 128, 1000001", "HPWM frequency 1000001 is outside 244 to 1000000"},
        {"16F877A", "HPWM 1, 128, 0", "HPWM frequency 0 is outside 244 to 1000000"},
        {"16F877A", "HPWM 1, 128, -100000", "HPWM frequency -100000 is outside 244 to 1000000"},
        {"16F84", "PULSOUT PORTB.1, 70000", "PULSOUT period 70000 is outside 0 to 65535"},
        {"16F84", "PULSOUT 5, -1", "PULSOUT period -1 is outside 0 to 65535"},
        {"16F84", "PWM PORTB.0, 256, 10", "PWM duty 256 is outside 0 to 255"},
        {"16F84", "PWM 3, 128, 65536", "PWM cycles 65536 is outside 0 to 65535"},
        {"16F877A", "FREQOUT PORTB.0, 70000, 1000", "FREQOUT duration 70000 is outside 0 to 65535"},
        {"16F877A", "FREQOUT PORTB.0, 100, 65536", "FREQOUT frequency 65536 is outside 0 to 65535"},
        {"16F877A", "FREQOUT PORTB.0, 100, 1000, -5", "FREQOUT frequency -5 is outside 0 to 65535"},
        {"16F84", "COUNT PORTB.0, 100000, B", "COUNT period 100000 is outside 0 to 65535"},
        {"16F84", "B = COUNTER PORTB.0, 70000", "COUNT period 70000 is outside 0 to 65535"},
        {"16C54", "SOUND2 PORTB.0, PORTB.1, [1\\2\\3]", "SOUND2 command not available on 12-bit core devices"},
        {"16F877A", "SOUND2 PORTB.0, PORTB.1, [1\\2 3]", "Seperator '\\' missing"},
        {"16F877A", "SOUND2 PORTB.0, PORTB.1, [1\\2\\3,]", "Extra Comma found"},
        {"16F877A", "SOUND2 PORTB.0, PORTB.1, [1\\2\\3", "']' missing"},
        {"16F877A", "SOUND2 PORTB.0, PORTB.1, 1\\2\\3]", "'[' missing"},
        {"16F877A", "SOUND2 PORTB.0 + 1, PORTB.1, [1\\2\\3]", "Expressions not supported as a PIN declaration"},
    };
    for (const auto& c : cases) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE " + c.device, "DIM B AS BYTE", "DIM BA[4] AS BYTE"};
        // These two parts get no DWORD or FLOAT variable, so a row for them must not use D or F. A
        // further part that has to go without them must be added to this condition.
        if (c.device != "16C54" && c.device != "12F509") {
            lines.push_back("DIM D AS DWORD");
            lines.push_back("DIM F AS FLOAT");
        }
        const std::string line_number = std::to_string(lines.size() + 1);
        lines.push_back(c.statement);
        // The label follows the statement, so it gives BUTTON its jump target without moving the
        // statement's line number.
        lines.push_back("L:");
        EXPECT_FALSE(program.Compile(lines)) << c.statement;
        // The complete report line, tabs included. A change to the file name or to the error
        // format therefore fails every row, not just one.
        const std::string expected = "Error at Line [" + line_number + "]\tIn file [prog.bas]\t\t*** " + c.message +
                                     "! ***";
        // Kept in a variable so that begin and end below belong to the same container.
        const auto result = program.Result();
        // Looks for an element equal to the whole expected line. Further messages beside it are
        // accepted, and their order does not matter.
        EXPECT_NE(std::find(result.begin(), result.end(), expected), result.end())
            << c.device << ": " << c.statement << "\nexpected: " << expected << "\n" << program.Report();
    }
}

// A crystal without a microsecond form is refused by the library writer
// instead of leaving dl@us undefined for the assembler.
TEST(Pin_statement_text, ACrystalWithoutAMicrosecondFormIsRefused) {
    // The std::string type is needed: with auto the elements would be character pointers, and
    // "DEVICE " + device would not compile.
    for (const std::string device : {"16F84", "16C54"}) {
        Chip_program program;
        // The only delay is DELAYMS, so the refusal must come even though the program has no
        // DELAYUS of its own.
        EXPECT_FALSE(program.Compile({"DEVICE " + device, "DECLARE XTAL 14", "DELAYMS 5"}));
        const std::string report = program.Report();
        // Only this part of the message is compared, so the text around it may change. The false
        // result above would not be enough alone, as any other error would also give it.
        EXPECT_NE(report.find("XTAL 14 has no microsecond delay"), std::string::npos) << device << "\n" << report;
    }
}

}  // namespace
}  // namespace quarlo::test
