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

// The display's set-up on the 18F4550, whose ADCON1 makes the channels from
// a threshold up digital (PCFG3..0): it makes its own pin digital (RS on
// RB4, AN11) and never turns back a pin the start-up made digital. The
// MSSP's SCL on RB1 (AN10) and SDA on RB0 (AN12) stay digital after the
// display started, so HBUSOUT and HBUSIN reach an EEPROM; RA0 (AN0) stays
// analogue for ADIN. The set-up's own write of PCFG 4 (AN11 up digital)
// turned RB1 analogue again: HBUSIN read nothing.
TEST(Glcd_statements_16, TheDisplaysSetUpKeepsThePinsTheStartUpMadeDigital) {
    if (!Require_chip_tools(true)) return;
    const std::vector<std::string> setup = {
        "module library libgpsim_modules", "module load e24xx024 ee", "module load pullup pusda",
        "module load pullup puscl", "module load pullup v0", "v0.voltage = 2.5", "node nsda", "node nscl", "node n0",
        "attach nsda portb0 ee.SDA pusda.pin", "attach nscl portb1 ee.SCL puscl.pin", "attach n0 v0.pin porta0"};
    const std::vector<std::string> lines = {
        "DECLARE INTERNAL_FONT ON", "DECLARE ADIN_STIME 20", "DIM RB AS BYTE", "DIM PB AS BYTE", "DIM SEL AS BYTE",
        "DIM W0 AS WORD",
        "ADCON2 = %10000000",    "PLOT 3, 2",      "SEL = ADCON1",    "HBUSOUT $A0, $10, [5]", "DELAYMS 10",
        "HBUSIN $A0, $10, [RB]", "PB = PORTB & 3", "ADIN 0, W0"};
    const Glcd_run_16 r = Run_glcd_16("18F4550", 4, lines, Glcd_wiring_of_16("18F4550").model, 3000000, setup);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_TRUE(r.run.picture.pixel(2, 3)) << "PLOT 3, 2: row 3, column 2";
    EXPECT_EQ(r.run.picture.count(), 1);
    EXPECT_EQ(r.run.sim.byte("SEL") & 15, 5) << "ADCON1's PCFG after the display's set-up";
    EXPECT_EQ(r.run.sim.byte("RB"), 5) << "HBUSIN";
    EXPECT_EQ(r.run.sim.byte("PB"), 3) << "RB0 and RB1 digital";
    EXPECT_EQ(r.run.sim.value("W0", 2), 511) << "ADIN 0 at 2.5 V";
}

// The same set-up after ALL_DIGITAL ON (PCFG 15): every pin stays digital,
// RA0 and RA1 read their pull-ups after the display started (its write of
// PCFG 4 gave AN0 to AN10 back to the converter: they read 0).
TEST(Glcd_statements_16, TheDisplaysSetUpKeepsEveryPinDigitalAfterAllDigital) {
    if (!Require_chip_tools(true)) return;
    const std::vector<std::string> setup = {"module library libgpsim_modules", "module load pullup p0",
                                            "module load pullup p1", "node n0", "node n1", "attach n0 p0.pin porta0",
                                            "attach n1 p1.pin porta1"};
    const std::vector<std::string> lines = {"DECLARE INTERNAL_FONT ON", "DIM PA AS BYTE", "DIM SEL AS BYTE",
                                            "ALL_DIGITAL ON", "PLOT 3, 2", "SEL = ADCON1", "PA = PORTA & 3"};
    const Glcd_run_16 r = Run_glcd_16("18F4550", 4, lines, Glcd_wiring_of_16("18F4550").model, 1000000, setup);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_TRUE(r.run.picture.pixel(2, 3));
    EXPECT_EQ(r.run.sim.byte("SEL") & 15, 15) << "ADCON1's PCFG after the display's set-up";
    EXPECT_EQ(r.run.sim.byte("PA"), 3) << "RA0 and RA1 digital";
}

// The display's set-up beside ADIN 0 on the 18F452 (Glcd_analogue_case).
TEST(Glcd_statements_16, TheDisplaysSetUpLeavesTheOtherChannelsAnalogue) {
    if (!Require_chip_tools(true)) return;
    for (const Glcd_analogue_case& c : Glcd_analogue_cases) {
        SCOPED_TRACE(c.first);
        const Glcd_run_16 r = Run_glcd_16("18F452", 4, Glcd_analogue_lines(c), Glcd_wiring_of_16("18F452").model,
                                          2000000, Glcd_analogue_setup);
        ASSERT_TRUE(r.ok) << r.failure;
        Expect_glcd_analogue(r.run, c);
    }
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
