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

bool Have_glcd_tools_16() { return Have_chip_tools() && !Glcd_module_path().empty(); }

TEST(Glcd_statements_16, DrawingAndReadingBackOn18F452) {
    if (!Have_glcd_tools_16()) GTEST_SKIP() << "gpasm, gpsim or the display model is missing";
    Expect_glcd_drawing_16("18F452", 20, false);
}

TEST(Glcd_statements_16, PrintItemsModifiersAndFontsInCodeMemory) {
    if (!Have_glcd_tools_16()) GTEST_SKIP() << "gpasm, gpsim or the display model is missing";
    Expect_glcd_print_16("18F452", 20);
}

TEST(Glcd_statements_16, EepromFontWithChipSelectsActiveLow) {
    if (!Have_glcd_tools_16()) GTEST_SKIP() << "gpasm, gpsim or the display model is missing";
    Expect_glcd_eeprom_font_16("18F452", 20, true);
}

TEST(Glcd_statements_16, EnableHighTimeAndReadDelay) {
    if (!Have_glcd_tools_16()) GTEST_SKIP() << "gpasm, gpsim or the display model is missing";
    Expect_glcd_delays_16("18F452", 20, false);
}

// The whole compile of one statement of each kind on the 18F452, the
// library routines it asks for, and the 16-bit forms of their pin and font
// accesses: the control lines and the bus written through the latches, the
// direction registers by name, the font in code memory read with TBLRD.
TEST(Glcd_statements_16, EachStatementCompilesAlone) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> present;  // lines or labels of the library file
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {{"PLOT 1, 2"},
         {"\nglcd@plt", "\nglcd@yx", "\nglcd@get", "\nglcd@put", "\nglcd@set", "\nglcd@ins", "\nglcd@rdb",
          "bsf LATB,2", "bcf LATB,2", "movwf LATD", "movf PORTD,w", "clrf TRISD", "bcf TRISE,0", "movwf ADCON1"},
         {"bsf PORTB", "bcf PORTB", "bsf PORTE", "bcf PORTE", "movwf PORTD"}},
        {{"UNPLOT B, B + 1"}, {"\nglcd@unp"}, {}},
        {{"LCDWRITE 1, 2, [3, B]"}, {"\nglcd@lwa", "\nglcd@put"}, {}},
        {{"B = PIXEL 1, B"}, {"\nglcd@pix"}, {}},
        {{"B = LCDREAD B, 2"}, {"\nglcd@lrd", "\nglcd@get"}, {}},
        {{"CLS"}, {"\nGLcd@Cls"}, {}},
        {{"CURSOR 2, B"}, {"\nglcd_cur"}, {}},
        {{"PRINT \"A\", DEC B"}, {"\nglcd@chr", "\nch@snd", "\nglcd@fe", "\nglcd@i2w", "bcf LATA,0", "bsf TRISA,0"},
         {"glcd@fnt", "EEADR"}},
        {{"DECLARE INTERNAL_FONT ON", "PRINT \"A\""},
         {"\nglcd@fr", "\ttblrd*", "\nglcd@fnt", "\tDB 0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x5F,0x00,0x00"},
         {"EEADR", "EECON1", "glcd@fe"}},
        {{"IF PIXEL 1, 2 = 1 THEN B = 2"}, {"\nglcd@pix"}, {}},
        {{"#ENABLE LCD_PLOT, GLCD_CURSOR"}, {"\nglcd@plt", "\nglcd_cur", "\nglcd@adr"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> source = {"DEVICE 18F452", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0",
                                           "DIM B AS BYTE"};
        source.insert(source.end(), c.lines.begin(), c.lines.end());
        source.insert(source.end(), {"FIN:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(source)) << c.lines.back() << program.Report();
        const std::string library = program.Library();
        for (const auto& text : c.present)
            EXPECT_NE(library.find(text), std::string::npos) << c.lines.back() << ": " << text;
        for (const auto& text : c.absent)
            EXPECT_EQ(library.find(text), std::string::npos) << c.lines.back() << ": " << text;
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
