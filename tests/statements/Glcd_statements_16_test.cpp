// The graphic display statements on a 16-bit core part: programs compiled
// against the 16-bit library run in gpsim on the 18F452 at 20 MHz with our
// display model (data PORTD, RS RB3, E RB2, RW RE0, CS1 RE1, CS2 RE2);
// each program draws many things. The crystals and the K-series part are
// the matrix's (Glcd_statements_16_matrix_test.cpp). Also each statement's
// whole compile and the messages on this core.
#include <string>
#include <vector>

#include "Glcd_statements_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Glcd_statements_16, DrawingAndReadingBackOn18F452) {
    if (!Require_chip_tools(true)) return;
    Expect_glcd_drawing_16("18F452", 20, false);
}

TEST(Glcd_statements_16, PrintItemsModifiersAndFontsInCodeMemory) {
    if (!Require_chip_tools(true)) return;
    Expect_glcd_print_16("18F452", 20);
}

TEST(Glcd_statements_16, EepromFontWithChipSelectsActiveLow) {
    if (!Require_chip_tools(true)) return;
    Expect_glcd_eeprom_font_16("18F452", 20, true);
}

TEST(Glcd_statements_16, EnableHighTimeAndReadDelay) {
    if (!Require_chip_tools(true)) return;
    Expect_glcd_delays_16("18F452", 20, false);
}

// The whole compile of one statement of each kind on the 18F452 and the
// library routines (labels) it asks for. How the routines reach the pins on
// this core (the latches, the direction registers, the pins made digital,
// the fonts read with TBLRD or from the EEPROM) is checked on the chip by
// the tests above.
TEST(Glcd_statements_16, EachStatementCompilesAlone) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> present;  // labels of the library file
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {{"PLOT 1, 2"}, {"glcd@plt", "glcd@yx", "glcd@get", "glcd@put", "glcd@set", "glcd@ins", "glcd@rdb"}, {}},
        {{"UNPLOT B, B + 1"}, {"glcd@unp"}, {}},
        {{"LCDWRITE 1, 2, [3, B]"}, {"glcd@lwa", "glcd@put"}, {}},
        {{"B = PIXEL 1, B"}, {"glcd@pix"}, {}},
        {{"B = LCDREAD B, 2"}, {"glcd@lrd", "glcd@get"}, {}},
        {{"CLS"}, {"GLcd@Cls"}, {}},
        {{"CURSOR 2, B"}, {"glcd_cur"}, {}},
        {{"PRINT \"A\", DEC B"}, {"glcd@chr", "ch@snd", "glcd@fe", "glcd@i2w"}, {"glcd@fnt"}},
        {{"DECLARE INTERNAL_FONT ON", "PRINT \"A\""}, {"glcd@fr", "glcd@fnt"}, {"glcd@fe", "glcd@i2w"}},
        {{"IF PIXEL 1, 2 = 1 THEN B = 2"}, {"glcd@pix"}, {}},
        {{"#ENABLE LCD_PLOT, GLCD_CURSOR"}, {"glcd@plt", "glcd_cur", "glcd@adr"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> source = {"DEVICE 18F452", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0",
                                           "DIM B AS BYTE"};
        source.insert(source.end(), c.lines.begin(), c.lines.end());
        source.insert(source.end(), {"FIN:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(source)) << c.lines.back() << program.Report();
        const std::string library = program.Library();
        for (const auto& label : c.present)
            EXPECT_NE(library.find("\n" + label), std::string::npos) << c.lines.back() << ": " << label;
        for (const auto& label : c.absent)
            EXPECT_EQ(library.find("\n" + label), std::string::npos) << c.lines.back() << ": " << label;
    }
}

// The messages of the graphic statements on 16-bit core parts, each the
// only error of its program: the wiring checks name the part's own ports.
TEST(Glcd_statements_16, Messages) {
    struct Case {
        std::vector<std::string> lines;
        std::string text;
    };
    const Case cases[] = {
        {{"DEVICE 18F452", "PLOT 1, 2"}, "PLOT needs LCD_TYPE GRAPHIC"},
        {{"DEVICE 18F452", "DIM B AS BYTE", "B = LCDREAD 1, 2"}, "LCDREAD needs LCD_TYPE GRAPHIC"},
        {{"DEVICE 18F452", "DECLARE LCD_TYPE GRAPHIC", "CLS"},
         "LCD_RSPIN PORTB.3 is on the graphic LCD's data port PORTB. DECLARE LCD_RSPIN on another port"},
        {{"DEVICE 18F26K22", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTC.0", "PLOT 1, 1"},
         "The device has no PORTE.0 for LCD_RWPIN. DECLARE LCD_RWPIN on a pin it has"},
        {{"DEVICE 18F452", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0", "PLOT 64, 0"},
         "PLOT y 64 is out of range (0 to 63)"},
        {{"DEVICE 18F452", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0", "LCDWRITE 1, 2, [3"},
         "']' missing"},
    };
    for (const auto& c : cases) {
        const std::string error = Only_error(c.lines);
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.lines.back() << "\n" << error;
    }
}

}  // namespace
}  // namespace quarlo::test
