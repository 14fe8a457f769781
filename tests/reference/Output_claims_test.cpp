// The reference's sentences about the output statements and the DECLAREs,
// each held by a program run on the chip: ABS, SQR, NCD and DCD at the head
// of an expression, a constant number item sized by its magnitude, SDEC of a
// BYTE or WORD, the digit counts and their messages, item lists continued
// over "_", the DECLAREs that hold for the whole program and those that hold
// from their line on, PRINT AT past the display, a declared HSERIAL_TXSTA and
// the baud warning, the software serial bit times, the pins of a part with
// one port and the display pins a part lacks, and the library's errors at
// the line of the DECLARE that asked for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "../statements/Lcd_model.h"
#include "../statements/Port_write_log.h"
#include "../statements/Serial_wave.h"
#include "Reference_text.h"
#include "source/File_paths.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

const std::string& Output_claims_text() {
    static const std::string text = Single_spaced(Plain_text(Reference_text()));
    return text;
}

void Expect_output_claim(const std::string& sentence) {
    EXPECT_NE(Output_claims_text().find(sentence), std::string::npos) << "the reference does not say: " << sentence;
}

std::string Output_error(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
}

int Txreg_of(const std::string& device) { return device == "18F452" ? 0xFAD : 0x19; }

// The program (after its DEVICE line) run to FIN: the bytes it wrote to the
// USART's TXREG, or "(not run)" with the report in `failure`.
std::string Usart_sent(const std::string& device, const Lines& lines, std::string* failure) {
    Port_write_log log;
    const Simulation sim =
        Run_to_label(device, {"DEVICE " + device}, lines, "FIN", log.Commands(Txreg_of(device)), 400000, failure);
    if (!sim.ran) return "(not run)";
    std::string sent;
    for (const Port_write& write : log.Writes(Txreg_of(device))) sent += static_cast<char>(write.value);
    return sent;
}

// The writes the program (after its DEVICE line) made to a register on its
// way to FIN; `ran` false with the report in `failure`.
struct Register_writes {
    bool ran = false;
    std::vector<Port_write> writes;
};
Register_writes Writes_to(const std::string& device, int address, const Lines& lines, std::string* failure,
                          uint64_t cycles = 400000) {
    Port_write_log log;
    const Simulation sim = Run_to_label(device, {"DEVICE " + device}, lines, "FIN", log.Commands(address), cycles, failure);
    return {sim.ran, log.Writes(address)};
}

// ---- Functions at the head of an expression ---------------------------------------

// At the head of an expression ABS, SQR, NCD and DCD take all that follows;
// a '-' after ABS negates the whole argument; written after the rest, ABS
// takes its own operand.
TEST(Output_claims, HeadFunctionsTakeAllThatFollows) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("Every function word (SIN and COS too) takes everything after it in its expression as its "
                        "argument, up to a comma, the ) of a parenthesis opened before it, or a comparison, wherever "
                        "it stands.");
    Expect_output_claim("a - written straight after ABS negates the whole argument: W = ABS -5 + 10 is ABS(-(5 + "
                        "10)), 15; with SYMBOL K = -5, W = ABS K + 10 is ABS(K + 10), 5; W = SQR W + 1 is the root of "
                        "W + 1;");
    Expect_output_claim("or write it after the rest: W = 10 + ABS K is 15.");
    const Lines lines = {"DECLARE HSERIAL_BAUD 9600", "SYMBOL K = -5", "DIM W AS WORD", "DIM B AS BYTE",
                         "W = ABS -5 + 10 : HRSOUT DEC W, \" \"", "W = ABS K + 10 : HRSOUT DEC W, \" \"",
                         "W = 10 + ABS K : HRSOUT DEC W, \" \"", "W = 15 : W = SQR W + 1 : HRSOUT DEC W, \" \"",
                         "W = 3 : W = NCD W * 4 : HRSOUT DEC W, \" \"", "B = 3 : W = DCD B + 1 : HRSOUT DEC W"};
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        EXPECT_EQ(Usart_sent(device, lines, &failure), "15 5 15 4 4 16") << device << "\n" << failure;
    }
}

// ---- Number items --------------------------------------------------------------------

// A lone constant is sized by its magnitude and its sign applied at that
// size; an expression is a WORD; SDEC reads a BYTE or WORD as signed; an
// assignment keeps the low bits of the folded constant.
TEST(Output_claims, NumberItemsSizeAConstantByItsMagnitude) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("A lone constant as the value is sized by its magnitude, a BYTE up to 255, a WORD up to 65535, a "
                "DWORD above, and a written sign is applied at that size: DEC -3 sends 253, HEX -1 FF, DEC -300 65236, "
                "SDEC 255 -1, SDEC 40000 -25536. A constant expression is the number it folds to, sized as that number "
                "written: DEC 0 - 3 sends 253, as DEC -3 does. An expression with a variable is computed as a WORD (a "
                "DWORD with a DWORD operand): with B holding 0, DEC B - 3 sends 65533.");
    Expect_output_claim("read as a signed value of its own size: a BYTE of 253 sends -3, a WORD of 65535 -1");
    Expect_output_claim("as 32-bit values, and the target keeps their low bits: B = 0 - 3 gives a BYTE 253, W = 0 - 3 a "
                "WORD 65533");
    const Lines lines = {"DECLARE HSERIAL_BAUD 9600", "DIM B AS BYTE", "DIM W AS WORD",
                         "HRSOUT DEC -3, \" \", HEX -1, \" \", DEC -300, \" \", SDEC 255, \" \", SDEC 40000, \" \"",
                         "HRSOUT DEC 0 - 3, \" \"", "B = 0", "HRSOUT DEC B - 3, \" \"", "B = 253 : W = 65535",
                         "HRSOUT SDEC B, \" \", SDEC W, \" \"",
                         "B = 0 - 3 : W = 0 - 3", "HRSOUT DEC B, \" \", DEC W"};
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        EXPECT_EQ(Usart_sent(device, lines, &failure), "253 FF 65236 -1 -25536 253 65533 -3 -1 253 65533")
            << device << "\n" << failure;
    }
}

// Each modifier's largest count is taken and prints that many digits; 0 and
// one past it are refused on their line with the modifier's message.
TEST(Output_claims, DigitCountsAndTheirMessages) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("The digit count n is 1 to 10 after DEC and SDEC, 1 to 8 after HEX and SHEX, 1 to 32 after BIN and "
                "SBIN; a count of 0 or past its range is refused with Invalid DEC modifier (Invalid DEC modifier, "
                        "Invalid SDEC modifier, Invalid HEX modifier, Invalid SHEX modifier, Invalid BIN modifier, "
                        "Invalid SBIN modifier)");
    const struct {
        const char* word;
        int largest;
    } modifiers[] = {{"DEC", 10}, {"SDEC", 10}, {"HEX", 8}, {"SHEX", 8}, {"BIN", 32}, {"SBIN", 32}};
    Lines refused = {"DEVICE 16F877A", "DECLARE HSERIAL_BAUD 9600", "DIM D AS DWORD"};
    Lines expected;
    for (const auto& modifier : modifiers) {
        for (int count : {0, modifier.largest + 1}) {
            refused.push_back("HRSOUT " + std::string(modifier.word) + std::to_string(count) + " D");
            expected.push_back(Output_error(static_cast<int>(refused.size()),
                                            "Invalid " + std::string(modifier.word) + " modifier"));
        }
    }
    Chip_program program;
    EXPECT_FALSE(program.Compile(refused));
    EXPECT_EQ(program.Result_lines_starting("Error at"), expected);
    const Lines taken = {"DECLARE HSERIAL_BAUD 9600", "DIM D AS DWORD", "D = 70000",
                         "HRSOUT DEC10 D, \" \", SDEC10 D, \" \", HEX8 D, \" \", SHEX8 D, \" \"",
                         "HRSOUT BIN32 D, \" \", SBIN32 D"};
    std::string failure;
    EXPECT_EQ(Usart_sent("16F877A", taken, &failure),
              "0000070000 0000070000 00011170 00011170 00000000000000010001000101110000 "
              "00000000000000010001000101110000")
        << failure;
}

// ---- Item lists over "_" -----------------------------------------------------------

// Each text statement's item list goes on over "_" after a comma: HRSOUT
// and HSEROUT through the USART, RSOUT and SEROUT on PORTB.0 (9600 baud,
// inverted), PRINT on the display.
TEST(Output_claims, ItemListsContinueOverAnUnderscore) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("the item lists of PRINT and of the serial text statements (RSOUT, HRSOUT, HSEROUT, SEROUT) continue "
                "the same way: HRSOUT \"A\", _ and \"B\" on the next line send AB.");
    std::string failure;
    EXPECT_EQ(Usart_sent("16F877A",
                         {"DECLARE HSERIAL_BAUD 9600", "DIM B AS BYTE", "B = 7", "HRSOUT \"A\", _", "    \"B\", _",
                          "    DEC B", "HSEROUT [\"C\", _", "    DEC B + 1]"},
                         &failure),
              "AB7C8")
        << failure;
    const Register_writes serial =
        Writes_to("16F877A", 6, {"RSOUT \"A\", _", "    \"B\"", "SEROUT PORTB.0, 16468, [\"C\", _", "    \"D\"]"},
                  &failure);
    ASSERT_TRUE(serial.ran) << failure;
    const Decoded_line line = Decode_serial(serial.writes, 0, Cycles_per_bit(4, 9600), 0);
    EXPECT_EQ(line.Text(), "ABCD");
    EXPECT_EQ(line.error, "");
    const Register_writes display = Writes_to("16F877A", 6, {"PRINT \"E\", _", "    \"F\""}, &failure);
    ASSERT_TRUE(display.ran) << failure;
    Lcd_model lcd(Lcd_wiring{}, 4);
    lcd.Decode(display.writes);
    EXPECT_EQ(lcd.Row(0).substr(0, 2), "EF");
}

// ---- Where a DECLARE holds -----------------------------------------------------------

// The library's options declared below the statements that use them: the
// RSOUT above them sends on PORTC.6, true, at 19200 baud (20 MHz); the
// USART's baud register gets 19200's value; the display is on PORTD.
TEST(Output_claims, LibraryOptionsHoldForTheWholeProgram) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("An option that shapes the runtime library holds for the whole program wherever it stands, the "
                "statements above it too");
    Expect_output_claim("and an RSOUT above RSOUT_PIN PORTC.6 sends on PORTC.6.");
    std::string failure;
    const Register_writes serial =
        Writes_to("16F877A", 7,
                  {"RSOUT \"OK\"", "GOTO FIN", "DECLARE XTAL 20", "DECLARE RSOUT_PIN PORTC.6", "DECLARE RSOUT_MODE TRUE",
                   "DECLARE SERIAL_BAUD 19200"},
                  &failure);
    ASSERT_TRUE(serial.ran) << failure;
    const Decoded_line line = Decode_serial(serial.writes, 6, Cycles_per_bit(20, 19200), 1);
    EXPECT_EQ(line.Text(), "OK");
    EXPECT_EQ(line.error, "");
    // SPBRG (0x99): 4 MHz, 19200 baud, the high-speed setting: 12.
    const Register_writes usart =
        Writes_to("16F877A", 0x99, {"HRSOUT \"A\"", "GOTO FIN", "DECLARE HSERIAL_BAUD 19200"}, &failure);
    ASSERT_TRUE(usart.ran) << failure;
    ASSERT_FALSE(usart.writes.empty());
    EXPECT_EQ(usart.writes.back().value, 12);
    const Register_writes display =
        Writes_to("16F877A", 8,
                  {"PRINT \"HI\"", "GOTO FIN", "DECLARE LCD_DTPIN PORTD.4", "DECLARE LCD_RSPIN PORTD.3",
                   "DECLARE LCD_ENPIN PORTD.2"},
                  &failure);
    ASSERT_TRUE(display.ran) << failure;
    Lcd_model lcd(Lcd_wiring{}, 4);
    lcd.Decode(display.writes);
    EXPECT_EQ(lcd.Row(0).substr(0, 2), "HI");
}

// BYTE_MATH holds from its line on: the same statement above and below it
// gives the default's value, then its own; SIGNED_DWORD_TERMS's signed
// division is the whole program's, above the DECLARE too.
TEST(Output_claims, ExpressionOptionsHoldFromTheirLineOn) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("The options that shape the code of the statements themselves hold from their DECLARE on, and "
                "statements above it see the default: BYTE_MATH (the arithmetic of each expression)");
    Expect_output_claim("SIGNED_DWORD_TERMS shapes both: the library's 32-bit division it makes signed is the whole "
                        "program's (a DWORD divided above the DECLARE is divided signed too).");
    const Lines lines = {"DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM BA AS BYTE", "DIM BB AS BYTE", "DIM D AS DWORD",
                         "DIM WA AS WORD", "DIM WB AS WORD", "B1 = 200 : B2 = 100 : D = -100",
                         "BA = (B1 + B2) / 2", "WA = D / 7", "DECLARE BYTE_MATH ON", "DECLARE SIGNED_DWORD_TERMS ON",
                         "BB = (B1 + B2) / 2", "WB = D / 7"};
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim = Run_to_label(device, {"DEVICE " + std::string(device)}, lines, "FIN", {}, 400000, &failure);
        ASSERT_TRUE(sim.ran) << device << "\n" << failure;
        EXPECT_EQ(sim.byte("BA"), 150) << device << ": 300 / 2 above BYTE_MATH";
        EXPECT_EQ(sim.byte("BB"), 22) << device << ": 44 / 2 below it";
        EXPECT_EQ(sim.value("WA", 2), 65536 - 14) << device << ": -14 above SIGNED_DWORD_TERMS";
        EXPECT_EQ(sim.value("WB", 2), 65536 - 14) << device << ": -14 below it";
    }
}

// The options a statement reads as it is compiled: the code of the same
// statement above and below the DECLARE. RSIN's time-out on the 12-bit core
// (10000 ms, then 500), whether ADIN keeps a word or a byte.
TEST(Output_claims, StatementOptionsHoldFromTheirLineOn) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("ADIN_RES (whether ADIN keeps a byte or a word) and, on the 12-bit core, RSIN_TIMEOUT.");
    const struct {
        Lines lines;
        const char* above;
        const char* below;
        const char* above_has;
        const char* below_has;
    } rows[] = {
        {{"DEVICE 16F505", "DIM B AS BYTE", "DIM C AS BYTE", "RSIN {T}, B", "DECLARE RSIN_TIMEOUT 500", "RSIN {T}, C",
          "T:"},
         "RSIN {T}, B", "RSIN {T}, C", "\tMovlw 39\n", "\tMovlw 244\n"},
        {{"DEVICE 16F877A", "DIM W AS WORD", "DIM V AS WORD", "W = ADIN 0", "DECLARE ADIN_RES 8", "V = ADIN 0"},
         "W = ADIN 0", "V = ADIN 0", "\tMovfw PP7H\n", "\tClrf _VH\n"},
    };
    for (const auto& row : rows) {
        Chip_program program;
        program.Compile(row.lines);
        EXPECT_NE(program.Statement_text(row.above).find(row.above_has), std::string::npos)
            << row.above << "\n" << program.Statement_text(row.above);
        EXPECT_NE(program.Statement_text(row.below).find(row.below_has), std::string::npos)
            << row.below << "\n" << program.Statement_text(row.below);
    }
}

// A display statement above DECLARE LCD_TYPE GRAPHIC, compiled for the
// alphanumeric display the library then does not serve, is an error on its
// own line on the 14- and 16-bit cores; with the
// DECLARE above it, PRINT, CLS and CURSOR compile for the graphic display,
// and on the 12-bit core, where a graphic display is refused, a PRINT above
// shows its text.
TEST(Output_claims, DisplayStatementsAboveAGraphicDisplayAreRefused) {
    if (!Require_chip_tools()) return;
    const std::string refused = " above DECLARE LCD_TYPE GRAPHIC is compiled for an alphanumeric display. DECLARE "
                                "LCD_TYPE GRAPHIC above it";
    Expect_output_claim("LCD_TYPE (whether PRINT, CLS and CURSOR are compiled for a graphic display; on the 14- and 16-bit "
                        "cores such a statement above DECLARE LCD_TYPE GRAPHIC is an error on its line, PRINT" + refused +
                        "), ADIN_RES");
    const struct {
        Lines lines;
        int line;
        const char* word;
    } rows[] = {
        {{"DEVICE 16F877A", "DECLARE LCD_DTPIN PORTD.4", "PRINT \"A\"", "DECLARE LCD_TYPE GRAPHIC"}, 3, "PRINT"},
        {{"DEVICE 18F452", "DECLARE LCD_DTPIN PORTD.4", "CLS", "PRINT \"A\"", "DECLARE LCD_TYPE GRAPHIC",
          "PRINT \"B\""},
         3, "CLS"},
        {{"DEVICE 16F877A", "DECLARE LCD_DTPIN PORTD.4", "GOTO X", "CURSOR 1, 1", "LCDOUT \"A\"", "X:",
          "DECLARE LCD_TYPE GRAPHIC"},
         4, "CURSOR"},
    };
    for (const auto& row : rows) EXPECT_EQ(Only_error(row.lines), Output_error(row.line, row.word + refused));
    Chip_program graphic;
    EXPECT_TRUE(graphic.Compile({"DEVICE 16F877A", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.4", "CLS",
                                 "PRINT \"A\"", "CURSOR 1, 1"}))
        << graphic.Report();
    EXPECT_NE(graphic.Statement_text("PRINT \"A\"").find("Call glcd@chr\n"), std::string::npos)
        << graphic.Statement_text("PRINT \"A\"");
    // The 12-bit 16F505 with the display on PORTC (data RC0 to RC3, RS RC4,
    // E RC5).
    std::string failure;
    const Register_writes display =
        Writes_to("16F505", 7,
                  {"DECLARE LCD_DTPIN PORTC.0", "DECLARE LCD_RSPIN PORTC.4", "DECLARE LCD_ENPIN PORTC.5", "PRINT \"OK\"",
                   "GOTO FIN", "DECLARE LCD_TYPE GRAPHIC"},
                  &failure, 3000000);
    ASSERT_TRUE(display.ran) << failure;
    Lcd_model lcd(Lcd_wiring{.enable_bit = 5, .select_bit = 4, .data_low_bit = 0}, 4);
    lcd.Decode(display.writes);
    EXPECT_EQ(lcd.Text(), "OK");
}

// ---- PRINT AT -------------------------------------------------------------------------

// The commands the display received from a program on the default wiring
// (PORTB, written through LATB on the 16-bit core).
std::vector<int> Display_commands(const Lines& lines, std::string* failure, const std::string& device = "16F877A") {
    const Register_writes display = Writes_to(device, device == "18F452" ? 0xF8A : 6, lines, failure);
    if (!display.ran) return {};
    Lcd_model lcd(Lcd_wiring{}, 4);
    lcd.Decode(display.writes);
    return lcd.Commands();
}

bool Holds(const std::vector<int>& commands, int command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// Constant places: a column past the display and rows 3 and 4 on a display
// of two lines are sent as they are, a column of 0 is 1, a row of 5 is
// refused. Places in variables are the constants' whatever LCD_LINES says:
// rows 3 and 4 at their four-line addresses, a row of 0 as 1 and a row past
// 4 as 4, never a clear (1) or a character-generator address (64 to 127),
// on the display and in a serial statement's AT.
TEST(Output_claims, PrintAtPlacesTheCursorAsTheReferenceSays) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("A constant row of AT is 1 to 4 whatever LCD_LINES says (another is refused: Cursor row must be from "
                "1 to 4); rows 3 and 4 place the cursor where a display of four lines has them");
    Expect_output_claim("The column counts from 1 (0 is taken as 1) up to 40, the addresses a display line holds: a constant "
                        "column past 40 is refused (Cursor column must be 40 or less), and a column past the display's "
                        "width places the cursor in the memory past the last column shown (AT 1, 20 sends the command 147)");
    Expect_output_claim("A row held in a variable is taken the same way whatever LCD_LINES says (R = 3 / PRINT AT R, 2 sends "
                        "the command 149 on a display of two lines as on one of four); a row of 0 in a variable is taken "
                        "as 1 and a row past 4 as 4, and a column past 40 in a variable as 40 (C = 130 / PRINT AT 1, C "
                        "sends the command 167), so the cursor moves and no other command reaches the display.");
    std::string failure;
    const std::vector<int> constant =
        Display_commands({"PRINT AT 1, 20, \"X\"", "PRINT AT 3, 1, \"Y\"", "PRINT AT 4, 2, \"Z\"", "PRINT AT 2, 0, \"W\"",
                          "PRINT AT 4, 40, \"V\""},
                         &failure);
    EXPECT_TRUE(Holds(constant, 147) && Holds(constant, 148) && Holds(constant, 213) && Holds(constant, 192) &&
                Holds(constant, 251))
        << failure;
    EXPECT_EQ(Only_error({"DEVICE 16F877A", "PRINT AT 5, 1, \"X\""}), Output_error(2, "Cursor row must be from 1 to 4"));
    // A constant column past a line's addresses is refused on its own line:
    // 1, 130 would otherwise send the command 1, a clear.
    for (const char* device : {"16F877A", "18F452"})
        for (const char* line : {"PRINT AT 1, 130, \"X\"", "CURSOR 4, 41"})
            EXPECT_EQ(Only_error({std::string("DEVICE ") + device, line}),
                      Output_error(2, "Cursor column must be 40 or less"))
                << device << ": " << line;
    const Lines variable = {"DIM R AS BYTE", "DIM C AS BYTE",        "R = 3 : C = 2", "PRINT AT R, C, \"X\"",
                            "R = 4 : C = 1", "PRINT AT R, C, \"Y\"", "R = 0 : C = 3", "PRINT AT R, C, \"Z\"",
                            "R = 9 : C = 2", "PRINT AT R, C, \"W\"", "R = 2 : C = 1", "CURSOR R, C",
                            "R = 1 : C = 130", "PRINT AT R, C, \"V\"", "CURSOR 4, C"};
    const struct {
        const char* device;
        const char* lines;
    } displays[] = {{"16F877A", "1"}, {"16F877A", "2"}, {"16F877A", "4"}, {"18F452", "2"}};
    for (const auto& display : displays) {
        Lines program = variable;
        program.insert(program.begin(), std::string("DECLARE LCD_LINES ") + display.lines);
        std::vector<int> moves;
        for (const int command : Display_commands(program, &failure, display.device))
            if (command == 1 || command >= 64) moves.push_back(command);
        EXPECT_EQ(moves, (std::vector<int>{149, 212, 130, 213, 192, 167, 251}))
            << display.device << ", LCD_LINES " << display.lines << "\n" << failure;
    }
    EXPECT_EQ(Usart_sent("16F877A",
                         {"DECLARE HSERIAL_BAUD 9600", "DIM R AS BYTE", "DIM C AS BYTE", "R = 3 : C = 2",
                          "HRSOUT AT R, C, \"X\"", "R = 7", "HRSOUT AT R, C, \"Y\""},
                         &failure),
              "\xFE\x95X\xFE\xD5Y")
        << failure;
}

// ---- The USART's baud warning ----------------------------------------------------------

// 38400 baud at 4 MHz is 7% off: the warning comes without HSERIAL_TXSTA or
// HSERIAL_SPBRG and not with either.
TEST(Output_claims, ADeclaredTxstaOrSpbrgTurnsOffTheBaudWarning) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("A declared TXSTA or SPBRG is used as it stands, and the rate is then not checked: with HSERIAL_TXSTA "
                "or HSERIAL_SPBRG declared no baud warning is given (38400 at 4 MHz with HSERIAL_TXSTA 36 compiles "
                "without one).");
    const struct {
        const char* declare;
        bool warns;
    } rows[] = {{"", true}, {"DECLARE HSERIAL_TXSTA 36", false}, {"DECLARE HSERIAL_SPBRG 6", false}};
    for (const auto& row : rows) {
        Lines lines = {"DECLARE HSERIAL_BAUD 38400", "HRSOUT \"A\""};
        if (*row.declare != '\0') lines.insert(lines.begin(), row.declare);
        std::string failure;
        const Register_writes run = Writes_to("16F877A", 0x19, lines, &failure);
        ASSERT_TRUE(run.ran) << failure;
        Chip_program program;
        lines.insert(lines.begin(), "DEVICE 16F877A");
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        const Lines result = program.Result();
        const bool warned = std::find(result.begin(), result.end(),
                                      "\tWarning!\t*** HSERIAL_BAUD 38400 at 4 MHz gives 35714 baud (-7.0%) ***") !=
                            result.end();
        EXPECT_EQ(warned, row.warns) << "with \"" << row.declare << "\"\n" << program.Report();
    }
}

// ---- Software serial bit times -----------------------------------------------------------

// The cycles between RSOUT's level changes for $55 (every bit changes the
// line): the 14-bit core's delay of whole microseconds and the routine's own
// cycles, the 16-bit core's nearest whole cycles.
TEST(Output_claims, SoftwareSerialBitTimesOnTheChip) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("on the 14-bit core at 20 MHz a bit of 9600 baud lasts 523 cycles (104.6 &micro;s, 520.8 would be exact), "
                "of 38400 baud 133 cycles (130.2 exact: 37594 baud, 2.1% slow); at 4 MHz a bit of 9600 baud lasts 104 "
                "cycles. The 16-bit core times each bit in whole instruction cycles, the nearest to the rate.");
    const std::string readme = Single_spaced(Read_file(Join_path(Source_folder(), "README.md")));
    EXPECT_NE(readme.find("at 20 MHz a bit of 38400 baud lasts 133 cycles where 130.2 would be exact"),
              std::string::npos);
    const struct {
        const char* device;
        int port;  // where the pin is written: PORTB, or LATB on the 16-bit core
        int xtal;
        int baud;
        uint64_t cycles;
    } rows[] = {{"16F877A", 6, 20, 9600, 523},
                {"16F877A", 6, 20, 38400, 133},
                {"16F877A", 6, 4, 9600, 104},
                {"18F452", 0xF8A, 20, 38400, 130}};
    for (const auto& row : rows) {
        std::string failure;
        const Register_writes run =
            Writes_to(row.device, row.port,
                      {"DECLARE XTAL " + std::to_string(row.xtal), "DECLARE SERIAL_BAUD " + std::to_string(row.baud),
                       "RSOUT $55"},
                      &failure);
        ASSERT_TRUE(run.ran) << failure;
        const std::vector<Bit_change> changes = Bit_changes(run.writes, 0, 0);
        ASSERT_GE(changes.size(), 10u) << row.device << " " << row.baud;
        for (std::size_t i = 1; i < 10; ++i)
            EXPECT_EQ(changes[i].cycle - changes[i - 1].cycle, row.cycles)
                << row.device << " at " << row.xtal << " MHz, " << row.baud << " baud, bit " << i;
    }
}

// ---- Pins a part has --------------------------------------------------------------------

// A part with one port names it GPIO and PORTB alike: PORTB.n in a
// statement and in a pin option is the bit of GPIO (the 12-bit 12F509, the
// 14-bit 12F675), as the defaults are; PORTA is no port there; the default
// display pins the 16F505 and the 12F509 lack.
TEST(Output_claims, OnePortPinsAndTheDisplayPinsAPartLacks) {
    if (!Require_chip_tools()) return;
    Expect_output_claim("On a part with one port (the 12F509: GPIO.0 to GPIO.5) a pin is written GPIO.n or PORTB.n, the "
                        "two names of the same port: HIGH PORTB.2 sets GPIO.2, DECLARE RSOUT_PIN PORTB.2 sends on GPIO.2, "
                        "and the defaults of the pin options (RSOUT_PIN PORTB.0, RSIN_PIN PORTB.1, SDA_PIN PORTB.0 ...) "
                        "are bits of GPIO: RSOUT with every default sends on GPIO.0. PORTA is not defined there.");
    Expect_output_claim("the 16F505 (RB0 to RB5) refuses it with The 16F505 has no PORTB.6 for LCD_DTPIN. DECLARE LCD_DTPIN "
                "on a pin it has until LCD_DTPIN PORTC.0 (or another pin it has) is declared; a part with one port "
                "(12F509) has no display at all (Not Enough Pins for an LCD on this Device).");
    EXPECT_EQ(Only_error({"DEVICE 12F509", "HIGH PORTA.2"}), Output_error(2, "The 12F509 has no PORTA"));
    EXPECT_EQ(Only_error({"DEVICE 12F509", "PRINT \"A\""}), Output_error(2, "Not Enough Pins for an LCD on this Device"));
    EXPECT_EQ(Only_error({"DEVICE 16F505", "PRINT \"A\""}),
              Output_error(2, "The 16F505 has no PORTB.6 for LCD_DTPIN. DECLARE LCD_DTPIN on a pin it has"));
    Chip_program declared;
    EXPECT_TRUE(declared.Compile({"DEVICE 16F505", "DECLARE LCD_DTPIN PORTC.0", "PRINT \"A\""})) << declared.Report();
    const struct {
        const char* device;
        int gpio;  // GPIO's address
        Lines lines;
        int serial_bit;  // where the text is sent
        int high_bit;    // the pin set high
    } rows[] = {
        {"12F509", 6, {"HIGH GPIO.2", "RSOUT \"OK\""}, 0, 2},
        {"12F509", 6, {"DECLARE RSOUT_PIN PORTB.2", "HIGH PORTB.4", "RSOUT \"OK\""}, 2, 4},
        {"12F675", 5, {"DECLARE RSOUT_PIN PORTB.1", "HIGH PORTB.5", "RSOUT \"OK\""}, 1, 5},
    };
    for (const auto& row : rows) {
        std::string failure;
        const Register_writes gpio = Writes_to(row.device, row.gpio, row.lines, &failure);
        ASSERT_TRUE(gpio.ran) << row.device << "\n" << failure;
        const Decoded_line line = Decode_serial(gpio.writes, row.serial_bit, Cycles_per_bit(4, 9600), 0);
        EXPECT_EQ(line.Text(), "OK") << row.device << " " << row.lines[0];
        EXPECT_EQ(line.error, "") << row.device << " " << row.lines[0];
        ASSERT_FALSE(gpio.writes.empty());
        EXPECT_EQ((gpio.writes.back().value >> row.high_bit) & 1, 1) << row.device << ": GPIO." << row.high_bit << " high";
    }
}

// ---- The library's errors at their DECLARE ---------------------------------------------

// A rate the library cannot make is reported at the line of the DECLARE that
// asked for it, or of DECLARE XTAL when the rate is the default.
TEST(Output_claims, LibraryErrorsNameTheLineOfTheirDeclare) {
    Expect_output_claim("the error names the line of the DECLARE that asked for the rate (Error at Line [4] ... *** "
                "HSERIAL_BAUD 300 cannot be reached with XTAL 20! ***), or of DECLARE XTAL when the rate is the "
                "default");
    const struct {
        const char* device;
        Lines lines;
        std::string error;
    } rows[] = {
        {"16F877A", {"DECLARE XTAL 20", "", "DECLARE HSERIAL_BAUD 300", "HRSOUT \"A\""},
         Output_error(4, "HSERIAL_BAUD 300 cannot be reached with XTAL 20")},
        {"18F452", {"DECLARE XTAL 20", "", "DECLARE HSERIAL_BAUD 300", "HRSOUT \"A\""},
         Output_error(4, "HSERIAL_BAUD 300 cannot be reached with XTAL 20")},
        {"18F452", {"", "DECLARE XTAL 64", "HRSOUT \"A\""},
         Output_error(3, "HSERIAL_BAUD 2400 cannot be reached with XTAL 64")},
        {"16F877A", {"DECLARE SERIAL_BAUD 1000000", "RSOUT \"A\""},
         Output_error(2, "SERIAL_BAUD 1000000 cannot be timed with XTAL 4: the bit time would be -12 microseconds")},
        {"18F452", {"RSOUT \"A\"", "DECLARE SERIAL_BAUD 200000"},
         Output_error(3, "SERIAL_BAUD 200000 cannot be timed with XTAL 4: the bit time would be -8 microseconds")},
        {"18F452", {"DECLARE HSERIAL_SPBRG 300", "HRSOUT \"A\""},
         Output_error(2, "HSERIAL_SPBRG 300 does not fit the baud rate generator of this device")},
        {"16F877A", {"DECLARE XTAL 4", "DIM B AS BYTE", "DECLARE HBUS_BITRATE 10000", "HBUSOUT 160, 0, [B]"},
         Output_error(4, "HBUS_BITRATE 10000 cannot be reached with XTAL 4")},
        // A crystal the delays are not written for: the DECLARE XTAL's line,
        // wherever the pause stands.
        {"16F877A", {"' a pause", "DECLARE XTAL 7", "DELAYMS 10"},
         Output_error(3, "DELAYUS, DELAYMS and the routines that pause need a crystal of 4, 8, 10, 12, 16, 20 or 24 "
                         "MHz: XTAL 7 has no microsecond delay")},
        {"16F505", {"' a pause", "DECLARE XTAL 7", "DELAYMS 10"},
         Output_error(3, "DELAYUS, DELAYMS and the routines that pause need a crystal of 4, 8, 10, 12, 16 or 20 MHz "
                         "on 12-bit core devices: XTAL 7 has no microsecond delay")},
        {"16F505", {"DELAYUS 100", "", "DECLARE XTAL 24"},
         Output_error(4, "DELAYUS, DELAYMS and the routines that pause need a crystal of 4, 8, 10, 12, 16 or 20 MHz "
                         "on 12-bit core devices: XTAL 24 has no microsecond delay")},
    };
    for (const auto& row : rows) {
        Lines lines = row.lines;
        lines.insert(lines.begin(), "DEVICE " + std::string(row.device));
        Chip_program program;
        EXPECT_FALSE(program.Compile(lines));
        EXPECT_EQ(program.Result(), (Lines{"ERROR", row.error})) << row.device << "\n" << program.Report();
    }
}

// README: its limits name no float exponent, which a constant may carry.
TEST(Output_claims, TheReadmeLimitsSayWhatIsNotDone) {
    if (!Require_chip_tools()) return;
    const std::string readme = Read_file(Join_path(Source_folder(), "README.md"));
    const std::size_t limits = readme.find("## Limits");
    ASSERT_NE(limits, std::string::npos);
    const std::string section = readme.substr(limits, readme.find("\n## ", limits + 1) - limits);
    EXPECT_EQ(section.find("exponent"), std::string::npos) << section;
    std::string failure;
    EXPECT_EQ(Usart_sent("16F877A",
                         {"DECLARE HSERIAL_BAUD 9600", "DIM F AS FLOAT", "F = 1.5E3", "HRSOUT DEC1 F"}, &failure),
              "1500.0")
        << failure;
}

}  // namespace
}  // namespace quarlo::test
