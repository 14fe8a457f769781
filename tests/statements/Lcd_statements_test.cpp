// PRINT, CLS and CURSOR on the chip: the port writes gpsim logs are decoded
// by an HD44780 model into the characters and commands the display took,
// with its enable-pulse and command timing checked; the text of every
// output item and number modifier over edge values, the screen after AT,
// CLS and CURSOR; the statements' messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "Chip_program_16.h"
#include "Lcd_model.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

// Compiles small programs for a chosen chip, runs them in gpsim and checks what an LCD on the port
// would have shown. Run_lcd carries a program from source to decoded display: compile, simulate
// with the port log attached, then feed the logged writes to the model. Expect_items builds one
// long program from many PRINT items on top of it. The 8-bit bus and low-data-line tests do the
// same steps by hand, since Run_lcd assumes the default wiring on one port. The message and
// instruction tests look at the compiler's output instead. In a result, lcd means something just
// when ok is true; otherwise failure holds the reason.
struct Lcd_run {
    bool ok = false;
    std::string failure;
    // Lcd_model has no default constructor, so this initializer is what lets a plain Lcd_run be
    // declared. Run_lcd replaces the model with one for the real clock and width before decoding.
    Lcd_model lcd{Lcd_wiring{}, 4};
};

// Runs the lines (after DEVICE and XTAL) to the label LCD_DONE, decoding the
// writes to PORTB (LATB on the 16-bit core), the screen `columns` wide.
Lcd_run Run_lcd(const std::string& device, int xtal, const std::vector<std::string>& lines,
                uint64_t cycles = 3000000, int columns = 16) {
    Lcd_run run;
    run.lcd = Lcd_model(Lcd_wiring{}, xtal, columns);
    // Searching backwards from position 0 makes this a prefix test: "18F452" matches at 0, while
    // "16F877A" and "16C54" give npos and take the other port.
    const int port = device.rfind("18", 0) == 0 ? Latb_18 : 6;
    std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)};
    source.insert(source.end(), lines.begin(), lines.end());
    // The label follows the last statement under test, so reaching it means that all of them have
    // run. The lines passed in must therefore not define LCD_DONE themselves.
    source.insert(source.end(), {"LCD_DONE:", "END"});
    Chip_program program;
    if (!program.Compile(source)) {
        run.failure = program.Report();
        return run;
    }
    Port_write_log log;
    Simulation_options options = Simulation_options::For(device, "LCD_DONE", cycles);
    // The log commands go into the options before the simulation starts, because the writes are
    // recorded while the program runs. The same port must be given here and to Writes below.
    options.setup_commands = log.Commands(port);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    // A run that stops without reaching the label has logged just part of the output, so it counts
    // as a failure even when the simulator itself reports no error.
    if (!sim.ok() || !sim.reached_label) {
        run.failure = sim.log + "\n" + program.Library();
        return run;
    }
    run.lcd.Decode(log.Writes(port));
    run.ok = true;
    return run;
}

// Puts each timing fault on an indented line of its own, for streaming into a failed expectation.
std::string Faults_of(const Lcd_model& lcd) {
    std::string text;
    for (const auto& fault : lcd.Faults()) text += "  " + fault + "\n";
    return text;
}

// A quoted text, a character code and a constant with a fraction share one PRINT. 65 is 'A' and
// 66.7 shows as 'B' (66), its fraction dropped, so the text is AAB, A, B. Four_bit turns true once
// the model has taken a function set with bit 4 clear.
TEST(Lcd_statements, QuotedTextOnA4BitBus) {
    if (!Require_chip_tools()) return;
    const Lcd_run run = Run_lcd("16F877A", 4, {"PRINT \"AAB\", 65, 66.7"});
    ASSERT_TRUE(run.ok) << run.failure;
    EXPECT_EQ(run.lcd.Text(), "AABAB");
    EXPECT_TRUE(run.lcd.Faults().empty()) << Faults_of(run.lcd);
    EXPECT_TRUE(run.lcd.Four_bit());
}


// One PRINT item and the text it must show.
struct Item_case {
    // Source text placed after PRINT "|", so it may hold several items separated by commas.
    // Neither it nor the expected text may print a '|', which is the separator.
    std::string item;
    std::string text;
};

// Every case printed after a '|' in one program; the text seen between the
// bars is compared case by case.
void Expect_items(const std::string& device, const std::vector<std::string>& setup,
                  const std::vector<Item_case>& cases) {
    std::vector<std::string> lines = setup;
    std::string expected;
    for (const auto& c : cases) {
        lines.push_back("PRINT \"|\", " + c.item);
        // The cases {"DEC 0", "0"} and {"DEC 1", "1"} give "|0|1" here, the same string that the
        // generated PRINT lines should produce.
        expected += "|" + c.text;
    }
    // The cycle limit is raised because one program holds all the cases. At 4 clocks a cycle and
    // 20 MHz, 20000000 cycles are 4 seconds of chip time, against 3 seconds for the default
    // 3000000 at 4 MHz.
    const Lcd_run run = Run_lcd(device, 20, lines, 20000000);
    ASSERT_TRUE(run.ok) << run.failure;
    EXPECT_TRUE(run.lcd.Faults().empty()) << Faults_of(run.lcd);
    const std::string& seen = run.lcd.Text();
    size_t at = 0;
    for (const auto& c : cases) {
        const size_t bar = seen.find('|', at);
        // With no further bar there is nothing to match the remaining cases against, so one
        // failure is reported and the loop ends instead of repeating it for each later case.
        if (bar == std::string::npos) {
            ADD_FAILURE() << "nothing shown for PRINT " << c.item;
            return;
        }
        const size_t next = seen.find('|', bar + 1);
        // The text runs from this bar to the next, or to the end for the last case. An item that
        // prints nothing, such as REP 45\0, leaves two bars side by side and a length of 0.
        EXPECT_EQ(seen.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1), c.text)
            << "PRINT " << c.item;
        // Continues just past this case's own bar, not past the next one, which opens the
        // following case and still has to be found.
        at = bar + 1;
    }
    // Catches what the search skips, such as characters sent before the first bar, which find
    // passes over silently.
    EXPECT_EQ(seen, expected);
}

// Declarations shared by the 16F877A number tests: one variable of each size plus a BYTE and a
// WORD array. The values are assigned by each test, so a new item can use these names without
// another DIM.
const std::vector<std::string> Number_variables = {
    "DIM BB AS BYTE", "DIM WW AS WORD", "DIM DD AS DWORD", "DIM BT AS BIT", "DIM BA[4] AS BYTE",
    "DIM WA[3] AS WORD"};

// Takes the first list by value and appends to that copy, so the shared Number_variables stays as
// it is between calls.
std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// A digit count fixes the width: short values get leading zeros (DEC3 7 is 007) and long ones keep
// their low digits (DEC2 1234 is 34). A value that fits a WORD shows at most five digits, so DEC8
// 42 is 00042, while a DWORD can fill all ten.
TEST(Lcd_statements, DecimalItemsOverEdgeValues) {
    if (!Require_chip_tools()) return;
    Expect_items("16F877A",
                 With(Number_variables, {"BB = 0", "WW = 0", "DD = 0"}),
                 {{"DEC 0", "0"}, {"DEC 1", "1"}, {"DEC 9", "9"}, {"DEC 10", "10"}, {"DEC 255", "255"},
                  {"DEC 256", "256"}, {"DEC 65535", "65535"}, {"DEC 65536", "65536"},
                  {"DEC 4294967295", "4294967295"}, {"DEC BB", "0"}, {"DEC WW", "0"}, {"DEC DD", "0"},
                  {"DEC3 7", "007"}, {"DEC2 1234", "34"}, {"DEC8 42", "00042"}, {"DEC10 DD", "0000000000"}, {"DEC6 70000", "070000"},
                  {"@ 77", "77"}, {"#1000", "1000"}, {"IDEC 5", "#5"}});
    // The second program holds the largest values, where arithmetic wraps at the operand's size.
    // WW + 1 is 65536, which is 0 in 16 bits; -WW is 1, so adding 10 gives 11; and -300 shows as
    // 65536 - 300 = 65236.
    Expect_items("16F877A",
                 With(Number_variables, {"BB = 255", "WW = 65535", "DD = 4294967295", "BT = 1", "BA[2] = 9",
                                         "WA[1] = 1000"}),
                 {{"DEC BB", "255"}, {"DEC WW", "65535"}, {"DEC DD", "4294967295"}, {"DEC BT", "1"},
                  {"DEC BA[2]", "9"}, {"DEC WA[1]", "1000"}, {"DEC3 WW", "535"}, {"DEC3 1000", "000"}, {"DEC10 4294967295", "4294967295"}, {"DEC4 WW", "5535"},
                  {"DEC WW + 1", "0"}, {"DEC -WW + 10", "11"}, {"DEC DD - 1", "4294967294"}, {"DEC -300", "65236"}});
}

// Each variable holds -5 in two's complement at its own size: 251 - 256, 65531 - 65536 and
// 4294967291 - 4294967296. The sign is not counted as a digit, so SDEC3 gives -005. The two lowest
// values are included because their magnitudes have no positive counterpart at that size.
TEST(Lcd_statements, SignedDecimalItems) {
    if (!Require_chip_tools()) return;
    Expect_items("16F877A",
                 With(Number_variables, {"BB = 251", "WW = 65531", "DD = 4294967291"}),
                 {{"SDEC BB", "-5"}, {"SDEC WW", "-5"}, {"SDEC3 WW", "-005"}, {"SDEC DD", "-5"}, {"SDEC 5", "5"},
                  {"SDEC 0", "0"}, {"SDEC4 WW", "-0005"}, {"SDEC -32768", "-32768"},
                  {"SDEC -2147483648", "-2147483648"}, {"SDEC 2147483647", "2147483647"}, {"ISDEC WW", "#-5"}});
}

// The values are chosen for readable digits: 2748 is ABC and 305419896 is 12345678 in hexadecimal.
// As with DEC, the width is limited by the value's size: HEX8 1 shows four digits and BIN32 1
// sixteen, while DD and 65536 reach the full eight and thirty-two.
TEST(Lcd_statements, HexadecimalAndBinaryItems) {
    if (!Require_chip_tools()) return;
    Expect_items("16F877A",
                 With(Number_variables, {"BB = 255", "WW = 2748", "DD = 305419896"}),
                 {{"HEX 0", "0"}, {"HEX BB", "FF"}, {"HEX WW", "ABC"}, {"HEX4 WW", "0ABC"}, {"HEX2 WW", "BC"},
                  {"HEX DD", "12345678"}, {"HEX8 1", "0001"}, {"HEX8 DD", "12345678"}, {"HEX2 DD", "78"}, {"HEX 65535", "FFFF"},
                  {"HEX 4294967295", "FFFFFFFF"}, {"SHEX -1", "-1"}, {"IHEX BB", "$FF"}, {"BIN 5", "101"},
                  {"BIN8 5", "00000101"}, {"BIN 0", "0"}, {"BIN16 WW", "0000101010111100"},
                  {"BIN32 1", "0000000000000001"}, {"BIN32 65536", "00000000000000010000000000000000"}, {"BIN 65536", "10000000000000000"},
                  {"SBIN -2", "-10"}, {"IBIN 2", "%10"}});
}

// The zero in BA[2] ends STR BA after "Hi", and the count in STR BA\1 stops it sooner. A doubled
// backslash in these literals is a single one in the program. A bare value is sent as a character
// code, so BB = 88 shows X and BB + 1 shows Y.
TEST(Lcd_statements, TextStrRepAndValues) {
    if (!Require_chip_tools()) return;
    Expect_items("16F877A",
                 With(Number_variables, {"BA[0] = \"H\"", "BA[1] = \"i\"", "BA[2] = 0", "BB = 88"}),
                 {{"STR BA", "Hi"}, {"STR BA\\1", "H"}, {"REP \"*\"\\3", "***"}, {"REP BB\\2", "XX"},
                  {"REP 45\\0", ""}, {"BB", "X"}, {"BB + 1", "Y"}, {"\"it's \\ ok\"", "it's \\ ok"},
                  {"\"A\", DEC 12, \"B\"", "A12B"}});
}

TEST(Lcd_statements, CstrSendsATextFromCodeMemory) {
    if (!Require_chip_tools()) return;
    // GOTO START jumps over the tables so that their data is not executed as code. The 0 closes
    // each text; EMPTY starts with it and must show nothing. The last case checks that the item
    // list carries on after the text.
    Expect_items("16F877A", {"GOTO START", "MSG: CDATA \"Code text\", 0", "EMPTY: CDATA 0", "START:"},
                 {{"CSTR MSG", "Code text"}, {"CSTR EMPTY", ""}, {"CSTR MSG, DEC 5", "Code text5"}});
}

// GARBAGE is longer than HELLO, so a CLS that failed to clear would leave "GE" after it. In the
// first program the closing CLS also cancels AT 1, 16, which is why Z stands in column 1 of an
// empty line.
TEST(Lcd_statements, AtClsAndCursorPlaceTheText) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        const Lcd_run run = Run_lcd("16F877A", xtal,
                                    {"DIM RW AS BYTE", "DIM CL AS BYTE", "PRINT \"GARBAGE\"", "CLS",
                                     "PRINT AT 1, 1, \"HELLO\"", "RW = 2", "CL = 5",
                                     "PRINT AT RW, CL, \"X\", AT 2, 1, \"ab\"", "CURSOR 1, 10", "PRINT \"C\"",
                                     "CURSOR RW, CL + 8", "PRINT \"D\"", "PRINT AT 1, 16, CLS, \"Z\""});
        ASSERT_TRUE(run.ok) << run.failure;
        EXPECT_TRUE(run.lcd.Faults().empty()) << "XTAL " << xtal << "\n" << Faults_of(run.lcd);
        EXPECT_EQ(run.lcd.Row(0), "Z               ") << "XTAL " << xtal;
        // The model keeps just the final screen, so the same program is run again without its last
        // PRINT to see what the earlier placements left. CURSOR RW, CL + 8 is row 2, column 13,
        // where the D stands.
        const Lcd_run before = Run_lcd("16F877A", xtal,
                                       {"DIM RW AS BYTE", "DIM CL AS BYTE", "PRINT \"GARBAGE\"", "CLS",
                                        "PRINT AT 1, 1, \"HELLO\"", "RW = 2", "CL = 5",
                                        "PRINT AT RW, CL, \"X\", AT 2, 1, \"ab\"", "CURSOR 1, 10", "PRINT \"C\"",
                                        "CURSOR RW, CL + 8", "PRINT \"D\""});
        ASSERT_TRUE(before.ok) << before.failure;
        EXPECT_EQ(before.lcd.Row(0), "HELLO    C      ") << "XTAL " << xtal;
        EXPECT_EQ(before.lcd.Row(1), "ab  X       D   ") << "XTAL " << xtal;
    }
}

// A WORD or DWORD row or column is judged by its whole value: 257 (and
// 65537) is past the last column, where it lands as 41 does, and past the
// last row, on the last row; never its low byte, 1. A small WORD column
// stands where its value says, a constant column past 255 beside a
// variable row as 257 does.
TEST(Lcd_statements, AWideRowOrColumnIsJudgedWhole) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        // The screen is 40 wide here because Row returns just that many characters and the A lands
        // in column 40, outside the usual 16.
        const Lcd_run run =
            Run_lcd(device, 4,
                    {"DIM COLW AS WORD", "DIM ROWW AS WORD", "DIM COLD AS DWORD", "DIM ROWD AS DWORD", "DIM COLB AS BYTE",
                     "DIM ROWB AS BYTE", "CLS", "COLW = 3 : PRINT AT 1, COLW, \"H\"", "COLW = 257 : ROWW = 257",
                     "PRINT AT 1, COLW, \"A\"", "PRINT AT ROWW, 1, \"B\"", "COLB = 41 : PRINT AT 2, COLB, \"D\"",
                     "ROWB = 3 : PRINT AT ROWB, 257, \"E\"", "ROWD = 65538 : CURSOR ROWD, 2 : PRINT \"F\"",
                     "COLD = 65537 : CURSOR ROWW, COLD : PRINT \"G\""},
                    3000000, 40);
        ASSERT_TRUE(run.ok) << device << "\n" << run.failure;
        EXPECT_TRUE(run.lcd.Faults().empty()) << device << "\n" << Faults_of(run.lcd);
        EXPECT_EQ(run.lcd.Text(), "HABDEFG") << device;
        // The cursor moves (128 + the line's address): 1,3; 1,40; 4,1;
        // 2,40; 3,40; 4,2; 4,40.
        std::vector<int> moves;
        // Bit 7 marks a command that sets the display address, so this filter drops the set-up and
        // clear commands. Text cannot show a misplaced character, as it lists characters in the
        // order written; the moves can.
        for (const int command : run.lcd.Commands())
            if (command >= 128) moves.push_back(command);
        // Row 2, column 40 is 128 + 64 + 39 = 231. Judging 257 by its low byte would place the A
        // at 128 instead of 167, and 65538 as a row would give 193 instead of 213.
        EXPECT_EQ(moves, (std::vector<int>{130, 167, 212, 231, 187, 213, 251})) << device;
        // The first line, 40 addresses (the lines of a four-line display
        // share the others).
        EXPECT_EQ(run.lcd.Row(0), "  H" + std::string(36, ' ') + "A") << device;
    }
}

// A WORD or DWORD expression and a WORD array element as a row or column
// are judged by their whole value too, as a variable of their size is: 257
// lands past the last column (or on the last row), never on its low byte,
// 1. A small value stands where it says, a BYTE expression included; an
// array element is a row as well as a column. The same lines inside a macro
// body place the cursor alike.
TEST(Lcd_statements, AWideExpressionOrElementRowOrColumnIsJudgedWhole) {
    if (!Require_chip_tools()) return;
    // The trailing notes give the row and column each line must reach, with the values assigned
    // further down: WW = 256, DD = 65536, BB = 2, WA[1] = 257 and WA[2] = 5. WW - 253 is thus row
    // 3, and DD + 3 is 65539, past the last column.
    const std::vector<std::string> placements = {
        "PRINT AT 1, WW + 1, \"A\"",        // 1,40
        "PRINT AT 2, WA[1], \"B\"",         // 2,40
        "PRINT AT WW - 253, 2, \"C\"",      // 3,2
        "PRINT AT WA[1], WA[2], \"D\"",     // 4,5
        "PRINT AT 3, DD + 3, \"E\"",        // 3,40
        "CURSOR WW + 4, WA[1] : PRINT \"F\"",  // 4,40
        "CURSOR 1, WA[2] : PRINT \"G\"",    // 1,5
        "PRINT AT BB + 1, BB * 3, \"H\"",   // 3,6
        "CURSOR 2, WW - 256 + WA[2] : PRINT \"I\"",  // 2,5
    };
    // One address command per placement, in the same order, so the two lists must change together.
    // Lines start at 0, 64, 20 and 84: row 3, column 2 is 128 + 20 + 1 = 149, and row 4, column 5
    // is 128 + 84 + 4 = 216.
    const std::vector<int> expected_moves = {167, 231, 149, 216, 187, 251, 132, 153, 196};
    for (const char* device : {"16F877A", "18F452"}) {
        for (const bool in_macro : {false, true}) {
            std::vector<std::string> lines = {"DIM WW AS WORD", "DIM DD AS DWORD", "DIM BB AS BYTE",
                                              "DIM WA[3] AS WORD"};
            if (in_macro) {
                // The macro is defined ahead of the assignments, but its statements take effect at
                // the PLACEALL line after them, so both forms run with the same values.
                lines.push_back("PLACEALL MACRO");
                lines.insert(lines.end(), placements.begin(), placements.end());
                lines.push_back("ENDM");
            }
            lines.insert(lines.end(), {"CLS", "WW = 256", "DD = 65536", "BB = 2", "WA[1] = 257", "WA[2] = 5"});
            if (in_macro) lines.push_back("PLACEALL");
            else lines.insert(lines.end(), placements.begin(), placements.end());
            const std::string where = std::string(device) + (in_macro ? " in a macro body" : "");
            const Lcd_run run = Run_lcd(device, 4, lines, 3000000, 40);
            ASSERT_TRUE(run.ok) << where << "\n" << run.failure;
            EXPECT_TRUE(run.lcd.Faults().empty()) << where << "\n" << Faults_of(run.lcd);
            EXPECT_EQ(run.lcd.Text(), "ABCDEFGHI") << where;
            std::vector<int> moves;
            for (const int command : run.lcd.Commands())
                if (command >= 128) moves.push_back(command);
            EXPECT_EQ(moves, expected_moves) << where;
        }
    }
}

// A plain value in parentheses is the value itself: PRINT (BB) shows what
// PRINT BB shows, (BB + 1) what the expression gives.
TEST(Lcd_statements, ABracketedValueIsTheValue) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        // WW is 322 = 256 + 66, so as a character it shows its low byte, B. The five items spell
        // ABCDE, and the bracketed line must repeat them exactly.
        const Lcd_run run = Run_lcd(device, 4,
                                    {"DIM BB AS BYTE", "DIM WW AS WORD", "DIM BA[2] AS BYTE", "CLS", "BB = 65",
                                     "WW = 322", "BA[1] = 68", "PRINT BB, WW, BB + 2, BA[1], 69",
                                     "PRINT (BB), (WW), (BB + 2), (BA[1]), (69)"});
        ASSERT_TRUE(run.ok) << device << "\n" << run.failure;
        EXPECT_TRUE(run.lcd.Faults().empty()) << device << "\n" << Faults_of(run.lcd);
        EXPECT_EQ(run.lcd.Row(0), "ABCDEABCDE      ") << device;
    }
}

// Run_lcd decodes a single port, so the steps are written out here. The enable and select lines
// stay on PORTB as in the default wiring, while the data byte is on PORTD.
TEST(Lcd_statements, EightBitBus) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        std::vector<std::string> source = {"DEVICE 16F877A", "DECLARE XTAL " + std::to_string(xtal),
                                           "DECLARE LCD_INTERFACE 8", "DECLARE LCD_DTPIN PORTD.0",
                                           "PRINT \"8 bits\", AT 2, 3, DEC 255", "DONE:", "END"};
        Chip_program program;
        ASSERT_TRUE(program.Compile(source)) << program.Report();
        Port_write_log log;
        Simulation_options options = Simulation_options::For("16F877A", "DONE", 3000000);
        // Both ports go into one log, so their writes carry cycle stamps from the same run.
        // Decode_8bit needs that to tell which data value stood on the bus at each enable edge.
        options.setup_commands = log.Commands(std::vector<int>{6, 8});
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        Lcd_model lcd(Lcd_wiring{}, xtal);
        lcd.Decode_8bit(log.Writes(6), log.Writes(8));
        EXPECT_TRUE(lcd.Faults().empty()) << "XTAL " << xtal << "\n" << Faults_of(lcd);
        EXPECT_EQ(lcd.Row(0), "8 bits          ") << "XTAL " << xtal;
        EXPECT_EQ(lcd.Row(1), "  255           ") << "XTAL " << xtal;
        // 51 (0x33) three times is the wake-up sequence, 56 (0x38) selects an 8-bit bus and two
        // lines, 12 turns the display on without a cursor and 6 makes the address advance. 194 is
        // 128 + 64 + 2, the move to row 2, column 3.
        EXPECT_EQ(lcd.Commands(), (std::vector<int>{51, 51, 51, 56, 12, 6, 194})) << "XTAL " << xtal;
    }
}

TEST(Lcd_statements, FourLineDisplay) {
    if (!Require_chip_tools()) return;
    const Lcd_run run = Run_lcd("16F877A", 4,
                                {"DECLARE LCD_LINES 4", "DIM RW AS BYTE", "PRINT AT 3, 1, \"three\"",
                                 "RW = 4", "PRINT AT RW, 2, \"four\"", "PRINT AT 1, 1, \"one\""});
    ASSERT_TRUE(run.ok) << run.failure;
    EXPECT_TRUE(run.lcd.Faults().empty()) << Faults_of(run.lcd);
    EXPECT_EQ(run.lcd.Row(0), "one             ");
    EXPECT_EQ(run.lcd.Row(2), "three           ");
    EXPECT_EQ(run.lcd.Row(3), " four           ");
}

// Many cases sit just outside a limit: HEX9, DEC11, BIN33, row 5 and column 41. The column limit
// is tested with a constant row as well; beside a variable row, the constant 257 compiles, as the
// wide-row test above relies on.
TEST(Lcd_statements, Messages) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PRINT HEX9 B1", "Invalid HEX modifier"},
        {"PRINT DEC11 B1", "Invalid DEC modifier"},
        {"PRINT BIN33 B1", "Invalid BIN modifier"},
        {"PRINT SDEC0 B1", "Invalid SDEC modifier"},
        {"PRINT INVERSE 1", "Invalid LCD Type for the INVERSE modifier"},
        {"PRINT REP \"*3", "Missing Quote"},
        {"PRINT REP \"*\" 3", "Invalid REP modifier"},
        {"PRINT REP 42\\BA[1]", "ARRAY variables not supported by REP"},
        {"PRINT STR W1", "Must be a BYTE ARRAY variable for STR"},
        {"PRINT STR BA\\9", "STR length must be from 1 to 4"},
        {"PRINT STR BA\\0", "STR length must be from 1 to 4"},
        {"PRINT HEX F1", "Cannot display a HEX floating point value"},
        {"PRINT BIN F1 * 2", "Cannot display a BINARY floating point equation"},
        {"PRINT DEC9 F1", "Cannot display more than 8 remainder digits"},
        {"PRINT DEC ~F1", "Cannot complement a floating point variable"},
        {"PRINT AT 5, 1, \"A\"", "Cursor row must be from 1 to 4"},
        {"CURSOR 0, 1", "Cursor row must be from 1 to 4"},
        {"PRINT AT 1, 41, \"A\"", "Cursor column must be 40 or less"},
        {"CURSOR 3, 130", "Cursor column must be 40 or less"},
        {"CLS 5", "Unrecognised character ' 5 '"},
        {"PRINT CSTR NOWHERE", "Label 'NOWHERE' not found"},
    };
    for (const auto& [line, text] : cases) {
        // Each faulty line gets a program of its own with the same declarations, so one case's
        // error cannot hide another's. BA has four elements, which is where the "1 to 4" of the
        // STR messages comes from.
        const std::string error = Only_error({"DEVICE 16F877A", "DIM B1 AS BYTE", "DIM W1 AS WORD", "DIM F1 AS FLOAT",
                                              "DIM BA[4] AS BYTE", line});
        EXPECT_TRUE(Has_error_text(error, text)) << line << "\n" << error;
    }
    EXPECT_TRUE(Has_error_text(Only_error({"DEVICE 12F675", "PRINT \"A\""}),
                               "Not Enough Pins for an LCD on this Device"));
    // A graphic display on the default wiring: its data port is PORTB, where
    // RS and E lie too.
    for (const char* line : {"PRINT \"A\"", "CLS", "CURSOR 1, 1"})
        EXPECT_TRUE(Has_error_text(
            Only_error({"DEVICE 16F877A", "DECLARE LCD_TYPE GRAPHIC", line}),
            "LCD_RSPIN PORTB.3 is on the graphic LCD's data port PORTB. DECLARE LCD_RSPIN on another port"))
            << line;
}

// The 12-bit core handles fewer forms and some results differ from the 16F877A. DEC3 WW with 65535
// shows 255, the value of the low byte, not the last three digits 535, and DEC -5 wraps in a byte
// to 251.
TEST(Lcd_statements, TwelveBitPrint) {
    if (!Require_chip_tools()) return;
    Expect_items("16C54",
                 {"DIM BB AS BYTE", "DIM WW AS WORD", "DIM BT AS BIT", "DIM BA[3] AS BYTE", "BB = 88", "WW = 65535",
                  "BT = 1", "BA[1] = 200"},
                 {{"\"AAB\"", "AAB"}, {"\"it's\"", "it's"}, {"DEC 0", "0"}, {"DEC 1", "1"}, {"DEC 9", "9"},
                  {"DEC 10", "10"}, {"DEC 255", "255"}, {"DEC 300", "300"}, {"DEC 65535", "65535"},
                  {"DEC WW", "65535"}, {"DEC3 WW", "255"}, {"DEC BB", "88"}, {"DEC BT", "1"}, {"DEC BA[1]", "200"},
                  {"DEC BB + 1000", "1088"}, {"@WW", "65535"}, {"#100", "100"}, {"DEC -5", "251"},
                  {"@-5", "251"}, {"BB", "X"}, {"BB + 1", "Y"}, {"65, 66", "AB"}, {"DEC 7, BB", "7X"},
                  // A computed character after a number: printb must not return into
                  // the decimal dispatcher.
                  {"DEC 7, BB + 1", "7Y"}});
    // CLS needs a program of its own, because Expect_items compares the stream of characters,
    // which still holds text that has since been cleared. The row shows that GARBAGE and HI are
    // gone.
    const Lcd_run run = Run_lcd("16C54", 4, {"PRINT \"GARBAGE\"", "CLS", "PRINT \"HI\", CLS, \"OK\", DEC 42"});
    ASSERT_TRUE(run.ok) << run.failure;
    EXPECT_TRUE(run.lcd.Faults().empty()) << Faults_of(run.lcd);
    EXPECT_EQ(run.lcd.Row(0), "OK42            ");
}

// Several of these lines, such as HEX, SDEC and STR, are valid on the 16F877A, so the refusal
// comes from the core. DEC4 is refused although DEC3 is accepted.
TEST(Lcd_statements, TwelveBitMessages) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PRINT AT 1, 1, \"A\"", "AT modifier not supported with 12-bit core devices"},
        {"PRINT HEX B1", "HEX modifier not supported with 12-bit core devices"},
        {"PRINT SDEC B1", "SDEC modifier not supported with 12-bit core devices"},
        {"PRINT STR BA", "STR modifier not supported with 12-bit core devices"},
        {"PRINT REP \"*\"\\3", "REP modifier not supported with 12-bit core devices"},
        {"PRINT DEC4 B1", "Only DEC or DEC3 modifier supported with 12-bit devices"},
        {"PRINT FONT 1", "Invalid LCD Type for the FONT modifier"},
        {"CURSOR 1, 1", "CURSOR command not supported with 12-bit core devices"},
    };
    for (const auto& [line, text] : cases) {
        const std::string error = Only_error({"DEVICE 16F57", "DIM B1 AS BYTE", "DIM BA[4] AS BYTE", line});
        EXPECT_TRUE(Has_error_text(error, text)) << line << "\n" << error;
    }
}

TEST(Lcd_statements, InstructionsOfTheItems) {
    struct Text_case {
        const char* device;
        const char* statement;
        const char* text;
    };
    // The instructions are compared as exact text, tabs and register names included, so a
    // deliberate change in the generated code has to be made here too. 36 is the '$' that IHEX
    // puts first and 42 is '*'. Before LCD@crs the number is the address command: 128 for row 1,
    // column 1, and 128 + 64 + 4 = 196 for row 2, column 5.
    const std::vector<Text_case> cases = {
        // A repeated character is still in W after the call.
        {"16F877A", "PRINT \"AAB\"", "\tMovlw 'A'\n\tF@Call Print\n\tF@Call Print\n\tMovlw 'B'\n\tF@Call Print\n"},
        {"16C54", "PRINT \"AAB\"", "\tMovlw 'A'\n\tCall Print\n\tMovlw 'A'\n\tCall Print\n\tMovlw 'B'\n\tCall Print\n"},
        // The channel mask once, before the first formatted item.
        {"16F877A", "PRINT DEC XX, IHEX XX, \"C\"",
         "\tMovlw 128\n\tMovwf BPFH\n\tMovfw XX\n\tF@Call out@decb\n\tMovlw 36\n\tF@Call ch@snd\n\tMovfw XX\n"
         "\tF@Call out@hexb\n\tMovlw 'C'\n\tF@Call Print\n"},
        {"16F877A", "PRINT REP \"*\"\\10", "\tMovlw 128\n\tMovwf BPFH\n\tMovlw 10\n\tMovwf GEN4H\n\tMovlw 42\n\tF@Call Rep\n"},
        {"16F877A", "CURSOR 1, 1", "\tMovlw 128\n\tF@Call LCD@crs\n\tClrf BPFH\n"},
        {"16F877A", "PRINT AT 2, 5, XX", "\tMovlw 128\n\tMovwf BPFH\n\tMovlw 196\n\tF@Call LCD@crs\n\tMovfw XX\n\tF@Call Print\n"},
        {"16F877A", "PRINT DEC3 XX", "\tMovlw 128\n\tMovwf BPFH\n\tMovlw 3\n\tMovwf GEN4H\n\tMovfw XX\n\tF@Call out@decc\n"},
        {"16F877A", "PRINT \"\"", ""},
    };
    for (const auto& c : cases) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + c.device, "DIM XX AS BYTE", c.statement}))
            << c.statement << program.Report();
        // The statement's own source text is the key for finding its instructions, so it must be
        // the same string that was compiled. An empty PRINT must generate nothing.
        EXPECT_EQ(program.Statement_text(c.statement), c.text) << c.device << ": " << c.statement;
    }
}

// Moves the data to bits 0 to 3, with select on bit 4 and enable on bit 5, on both a 14-bit and a
// 12-bit chip.
TEST(Lcd_statements, DataOnTheLowFourLinesAndOneLine) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16C54"}) {
        std::vector<std::string> source = {std::string("DEVICE ") + device, "DECLARE XTAL 4",
                                           "DECLARE LCD_DTPIN PORTB.0", "DECLARE LCD_RSPIN PORTB.4",
                                           "DECLARE LCD_ENPIN PORTB.5", "DECLARE LCD_LINES 1",
                                           "PRINT \"low\", DEC 42", "DONE:", "END"};
        Chip_program program;
        ASSERT_TRUE(program.Compile(source)) << program.Report();
        Port_write_log log;
        Simulation_options options = Simulation_options::For(device, "DONE", 3000000);
        options.setup_commands = log.Commands(6);
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        // The wiring values are in the order enable, select, lowest data line, and must agree with
        // the three DECLARE pins above; otherwise the model would watch the wrong bits.
        Lcd_model lcd(Lcd_wiring{5, 4, 0}, 4);
        lcd.Decode(log.Writes(6));
        EXPECT_TRUE(lcd.Faults().empty()) << device << "\n" << Faults_of(lcd);
        EXPECT_EQ(lcd.Text(), "low42") << device;
        // Function set for a 4-bit bus and one line.
        ASSERT_GE(lcd.Commands().size(), 5u) << device;
        // 32 is 0x20: bit 4 clear for the 4-bit bus and bit 3 clear for one line. Two lines would
        // give 40 (0x28). The size check above keeps this index valid.
        EXPECT_EQ(lcd.Commands()[4], 32) << device;
    }
}

// PRINT as the statement of a one-line IF and of its ELSE: the item list
// ends at ELSE, and each pass of the loop prints the branch it takes.
TEST(Lcd_statements, OneLineIfEndsThePrintItemsAtElse) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16C54"}) {
        // With A = 0 the ELSE branch prints Y and the character 65 + 0, A; with A = 1 the other
        // branch prints X and the digit 1. Together that is YAX1.
        const Lcd_run run = Run_lcd(device, 4,
                                    {"DIM A AS BYTE", "FOR A = 0 TO 1",
                                     "IF A = 1 THEN PRINT \"X\", DEC A ELSE PRINT \"Y\", 65 + A", "NEXT"});
        ASSERT_TRUE(run.ok) << device << "\n" << run.failure;
        EXPECT_EQ(run.lcd.Text(), "YAX1") << device;
    }
}

}  // namespace
}  // namespace quarlo::test
