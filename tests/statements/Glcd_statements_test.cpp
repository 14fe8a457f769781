// The graphic display statements on the chip: programs compiled with the
// compiler run in gpsim with our model of a 128 x 64 KS0108 display wired to
// the 16F877A (data PORTD, RS RB3, E RB2, RW RE0, CS1 RE1, CS2 RE2); the
// screen is compared with a picture the test draws itself from the same
// rules (a failing comparison writes both pictures as PBM files and prints
// the difference as text art). Each program draws many things, so one run
// checks many cases. Also the messages of the statements.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Chip_program.h"
#include "Glcd_screen.h"
#include "symbols/Analogue_pins.h"
#include "support/Glcd_font.h"
#include "support/Glcd_model.h"

namespace quarlo::test {
namespace {

// The display lines of every program, after DEVICE and XTAL.
const std::vector<std::string> Wiring = {"DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0"};

struct Glcd_program_run {
    bool ok = false;
    std::string failure;
    Glcd_run run;
    Simulation* sim() { return &run.sim; }
};

// Compiles DEVICE 16F877A, XTAL, the wiring, the lines, "DONE:" and "END";
// runs it to DONE with the display model.
Glcd_program_run Run_glcd(int xtal, const std::vector<std::string>& lines, Glcd_options glcd = {},
                          uint64_t cycles = 4000000, const std::vector<std::string>& setup = {}) {
    Glcd_program_run result;
    std::vector<std::string> source = {"DEVICE 16F877A", "DECLARE XTAL " + std::to_string(xtal)};
    source.insert(source.end(), Wiring.begin(), Wiring.end());
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"DONE:", "END"});
    Chip_program program;
    if (!program.Compile(source)) {
        result.failure = program.Report();
        return result;
    }
    glcd.xtal_hz = int64_t{xtal} * 1000000;
    Simulation_options options = Simulation_options::For("16F877A", "DONE", cycles);
    options.setup_commands = setup;
    result.run = Simulate_glcd_file(Compile_fixture::Output(program.source, ".cod"), options, glcd);
    if (!result.run.ok() || !result.run.sim.reached_label) {
        result.failure = result.run.sim.log + "\n" + program.Library();
        return result;
    }
    result.ok = true;
    return result;
}

using Screen = Glcd_screen;

class Glcd_drawing : public ::testing::TestWithParam<int> {};

// PLOT of a diagonal and a border, UNPLOT of part of them, LCDWRITE across
// the half boundary and past the last column, values out of range at run
// time, and PIXEL and LCDREAD reading back what was drawn on both halves.
TEST_P(Glcd_drawing, PlotUnplotLcdwritePixelLcdread) {
    if (!Require_chip_tools(true)) return;
    const int xtal = GetParam();
    const Glcd_drawing_case drawing = Glcd_drawing_program();
    std::vector<std::string> lines = {"DIM X AS BYTE", "DIM Y AS BYTE", "DIM W AS WORD", "DIM A[3] AS BYTE",
                                      "DIM READS[12] AS BYTE"};
    lines.insert(lines.end(), drawing.lines.begin(), drawing.lines.end());
    const Glcd_program_run r = Run_glcd(xtal, lines);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_TRUE(Same_picture(r.run.picture, drawing.screen.picture));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(r.run.sim.byte("READS", i), drawing.reads[i]) << "R[" << i << "]";
    EXPECT_EQ(r.run.counter("enable_errors"), 0);
    EXPECT_EQ(r.run.counter("read_errors"), 0);
    EXPECT_EQ(r.run.counter("busy_errors"), 0);
}

// Text: every number form at several AT places, wrapping after column 21
// and after row 8, INVERSE, OR and XOR over drawn pixels, CURSOR and CLS
// inside PRINT, the library's font in code memory.
TEST_P(Glcd_drawing, PrintItemsAndModifiers) {
    if (!Require_chip_tools(true)) return;
    const int xtal = GetParam();
    std::vector<std::string> lines = {
        "DECLARE INTERNAL_FONT ON", "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM S[4] AS BYTE",
        "DIM K AS BYTE", "GOTO MAIN", "MSG: CDATA \"Code\", 0", "MAIN:", "B = 251", "W = 65531", "D = 123456",
        "S[0] = \"H\"", "S[1] = \"i\"", "S[2] = 0", "PRINT \"junk\"", "CLS", "PRINT \"Abc\", 33, B"};
    for (const std::string& line : Glcd_print_rows_2_to_8("STR S\\2, REP \"*\"\\3, CSTR MSG")) lines.push_back(line);
    const Glcd_program_run r = Run_glcd(xtal, lines, {}, 8000000);
    ASSERT_TRUE(r.ok) << r.failure;
    Screen s;
    s.Text("Abc!");  // B = 251: no character of the font, nothing drawn
    Draw_glcd_rows_2_to_8(s, "Hi***Code");
    EXPECT_TRUE(Same_picture(r.run.picture, s.picture));
    EXPECT_EQ(r.run.counter("enable_errors"), 0);
    EXPECT_EQ(r.run.counter("read_errors"), 0);
    EXPECT_EQ(r.run.counter("busy_errors"), 0);
}

INSTANTIATE_TEST_SUITE_P(Xtal, Glcd_drawing, ::testing::Values(4, 20),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "MHz"; });

// A font of the program's own, a CDATA table at a label (five bytes a
// character from 32), and back to the declared font with FONT 0.
TEST(Glcd_statements, CdataFontByLabel) {
    if (!Require_chip_tools(true)) return;
    const Glcd_program_run r = Run_glcd(
        4, {"DECLARE INTERNAL_FONT ON", "GOTO MAIN", "BOXES: CDATA 0, 0, 0, 0, 0, 127, 65, 65, 65, 127, 1, 2, 4, 8, 16",
            "MAIN:", "CLS", "PRINT \"!\", FONT BOXES, \"!\", 34, FONT 0, \"!\""});
    ASSERT_TRUE(r.ok) << r.failure;
    Screen s;
    s.Text("!");
    s.Glyph({127, 65, 65, 65, 127});
    s.Glyph({1, 2, 4, 8, 16});
    s.Text("!");
    EXPECT_TRUE(Same_picture(r.run.picture, s.picture));
}

// The font in a serial EEPROM at slave address 3.
TEST(Glcd_statements, EepromFontAtSlaveAddress3) {
    if (!Require_chip_tools(true)) return;
    const Glcd_eeprom_font_case font = Glcd_eeprom_font();
    for (int xtal : {4, 20}) {
        const Glcd_program_run r = Run_glcd(xtal, font.lines, {}, 4000000, font.setup);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_TRUE(Same_picture(r.run.picture, font.screen.picture, std::to_string(xtal)));
    }
}

// Chip selects active low on the display and in the program.
TEST(Glcd_statements, ChipSelectsActiveLow) {
    if (!Require_chip_tools(true)) return;
    Glcd_options glcd;
    glcd.cs_active_low = true;
    const Glcd_program_run r = Run_glcd(20, {"DECLARE GLCD_CS_INVERT ON", "CLS", "PLOT 1, 2", "PLOT 62, 125",
                                             "LCDWRITE 3, 62, [15, 15, 15, 15]", "DIM READS AS BYTE", "READS = LCDREAD 3, 64"},
                                        glcd);
    ASSERT_TRUE(r.ok) << r.failure;
    Screen s;
    s.Plot(1, 2);
    s.Plot(62, 125);
    s.Write(3, 62, {15, 15, 15, 15});
    EXPECT_TRUE(Same_picture(r.run.picture, s.picture));
    EXPECT_EQ(r.run.sim.byte("READS"), 15);
}

// The enable high time and the read delay the program keeps, measured by
// the display model against the declared delays: met, and not by much more
// (one instruction cycle longer in the model is missed).
TEST(Glcd_statements, DeclaredStrobeAndReadDelays) {
    if (!Require_chip_tools(true)) return;
    struct Case {
        int xtal;
        std::vector<std::string> declares;
        int e_high_ns, read_delay_ns;  // what the program must keep
        int cycle_ns;
    };
    const Case cases[] = {
        {20, {}, 600, 400, 200},
        {20, {"DECLARE GLCD_STROBE_DELAY 2", "DECLARE GLCD_READ_DELAY 1"}, 2000, 1000, 200},
        {4, {"DECLARE GLCD_STROBE_DELAY 3", "DECLARE GLCD_READ_DELAY 2"}, 3000, 2000, 1000},
        {20, {"DECLARE GLCD_STROBE_DELAY 2", "DECLARE GLCD_READ_DELAY 1", "DECLARE GLCD_FAST_STROBE ON"}, 600, 400, 200},
    };
    for (const auto& c : cases) {
        for (int longer : {0, 1}) {
            Glcd_options glcd;
            glcd.e_high_ns = c.e_high_ns + longer * c.cycle_ns;
            glcd.read_delay_ns = c.read_delay_ns + longer * c.cycle_ns;
            std::vector<std::string> lines = c.declares;
            lines.insert(lines.end(), {"PLOT 5, 70", "PLOT 6, 7"});
            const Glcd_program_run r = Run_glcd(c.xtal, lines, glcd);
            ASSERT_TRUE(r.ok) << r.failure;
            const std::string what = std::to_string(c.xtal) + " MHz, E high " + std::to_string(glcd.e_high_ns) +
                                     " ns, read " + std::to_string(glcd.read_delay_ns) + " ns";
            if (longer == 0) {
                EXPECT_EQ(r.run.counter("enable_errors"), 0) << what;
                EXPECT_EQ(r.run.counter("read_errors"), 0) << what;
                Screen s;
                s.Plot(5, 70);
                s.Plot(6, 7);
                EXPECT_TRUE(Same_picture(r.run.picture, s.picture, std::to_string(c.xtal)));
            } else {
                EXPECT_GT(r.run.counter("enable_errors"), 0) << what;
                EXPECT_GT(r.run.counter("read_errors"), 0) << what;
            }
        }
    }
}

// A display that never stops being busy (its busy line pulled high, no
// display on the bus): every access gives up after a bounded wait, so the
// program runs on to its end.
TEST(Glcd_statements, ABusyOrMissingDisplayNeverHangsTheProgram) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DECLARE XTAL 4", "DECLARE LCD_TYPE GRAPHIC",
                                 "DECLARE LCD_DTPIN PORTD.0", "DIM B AS BYTE", "B = 7", "PLOT 1, 2",
                                 "B = PIXEL 1, 2", "LCDWRITE 0, 63, [1, 2]", "DONE:", "END"}))
        << program.Report();
    Simulation_options options = Simulation_options::For("16F877A", "DONE", 2000000);
    options.setup_commands = {"module library libgpsim_modules", "module load pullup busy", "node busy_line",
                              "attach busy_line portd7 busy.pin"};
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok()) << sim.log;
    EXPECT_TRUE(sim.reached_label) << "stopped at cycle " << sim.cycles << "\n" << sim.log;
    // The status reads return the pulled-up line: PIXEL reads it as a data
    // byte too and still gives 0 or 1.
    EXPECT_LE(sim.byte("B"), 1);
}

// With the watchdog on at its shortest period (about 18 ms: the prescaler
// given to TMR0), a drawing far longer (a CLS takes about 30 ms at 4 MHz)
// runs to its end: the routines clear the watchdog as they wait.
TEST(Glcd_statements, TheWatchdogNeverRunsOutWhileDrawing) {
    if (!Require_chip_tools(true)) return;
    const Glcd_program_run r =
        Run_glcd(4, {"DECLARE WATCHDOG ON", "CONFIG XT_OSC, WDT_ON, PWRTE_ON, LVP_OFF",
                     "OPTION_REG = 0", "DIM X AS BYTE", "CLS", "FOR X = 0 TO 127", "PLOT 5, X", "NEXT", "CLS",
                     "PLOT 9, 9"});
    ASSERT_TRUE(r.ok) << r.failure;
    Screen s;
    s.Plot(9, 9);
    EXPECT_TRUE(Same_picture(r.run.picture, s.picture));
}

// The display's set-up beside ADIN 0 (Glcd_analogue_case).
TEST(Glcd_statements, TheDisplaysSetUpLeavesTheOtherChannelsAnalogue) {
    if (!Require_chip_tools(true)) return;
    for (const Glcd_analogue_case& c : Glcd_analogue_cases) {
        SCOPED_TRACE(c.first);
        const Glcd_program_run r = Run_glcd(4, Glcd_analogue_lines(c), {}, 2000000, Glcd_analogue_setup);
        ASSERT_TRUE(r.ok) << r.failure;
        Expect_glcd_analogue(r.run, c);
    }
}

// The configuration the display's pins ask on the parts whose ADCON1 holds
// the nested port configuration: each row (PCFG value) that leaves one of
// the pins analogue, and the row it becomes, the one converting against
// Vdd and Vss that keeps the most of its analogue pins (a reference pin
// counted). The reset's 0000 and the references' rows show it; ALL_DIGITAL's 011x and the rows that leave the pins digital are
// never written. Without PCFG3 (16F74) the first eight rows alone. On the
// 18-pin parts (16F818) and where PCFG3..0 count channels (18F4550) the
// write is as before: no rows.
TEST(Glcd_statements, TheConfigurationThePinsAskOnEachRow) {
    struct Case {
        std::string device;
        std::vector<Port_pin> pins;
        std::vector<std::pair<int, int>> changes;  // from, to
    };
    const Port_pin re0{"PORTE", 0}, re1{"PORTE", 1}, re2{"PORTE", 2}, ra0{"PORTA", 0}, ra2{"PORTA", 2},
        ra3{"PORTA", 3}, ra5{"PORTA", 5}, rb3{"PORTB", 3};
    const std::vector<std::pair<int, int>> porte = {{0, 2}, {1, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}};
    const Case cases[] = {
        {"16F877A", {re0, re1, re2, rb3}, porte},
        {"18F452", {re0, re1, re2}, porte},
        // RE1 and RE2 (AN6, AN7): AN0..AN5 stay.
        {"16F877A", {re1, re2}, {{0, 9}, {1, 9}, {8, 9}}},
        // RA5 (AN4): AN0, AN1, AN3.
        {"16F877A", {ra5}, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 4}, {12, 4}}},
        // RA2 (AN2, the negative reference of 1000, 1011 ..): AN0, AN1 and
        // AN3, or AN0 alone from 1111 (RA1 digital there).
        {"16F877A",
         {ra2},
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 4}, {12, 4}, {13, 4}, {15, 14}}},
        {"16F74", {ra2}, {{0, 4}, {1, 4}, {2, 4}, {3, 4}}},
        // RA3 (AN3): AN0 alone; without PCFG3 no such row: every pin digital.
        {"16F877A",
         {ra3},
         {{0, 14}, {1, 14}, {2, 14}, {3, 14}, {4, 14}, {5, 14}, {8, 14}, {9, 14}, {10, 14}, {11, 14}, {12, 14},
          {13, 14}, {15, 14}}},
        {"16F74", {ra3}, {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}}},
        // RA0 (AN0): every row but 011x becomes all digital.
        {"16F877A", {ra0}, {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {8, 7}, {9, 7}, {10, 7}, {11, 7},
                             {12, 7}, {13, 7}, {14, 7}, {15, 7}}},
        {"16F818", {ra2}, {}},
        {"18F4550", {ra2}, {}},
    };
    for (const Case& c : cases) {
        std::string pins;
        for (const Port_pin& pin : c.pins) pins += " " + pin.port + "." + std::to_string(pin.bit);
        SCOPED_TRACE(c.device + pins);
        Chip_program program;
        program.fixture.Use_assembler_stand_in();
        ASSERT_TRUE(program.Compile({"DEVICE " + c.device, "END"})) << program.Report();
        const std::vector<Digital_write> writes = Digital_writes_for(c.pins);
        ASSERT_EQ(writes.size(), 1U);
        EXPECT_EQ(writes[0].reg, "ADCON1");
        std::vector<std::pair<int, int>> changes;
        for (const Configuration_change& change : writes[0].rows) changes.emplace_back(change.from, change.to);
        EXPECT_EQ(changes, c.changes);
    }
}

// The messages of the graphic statements, each the only error of its program.
TEST(Glcd_statements, Messages) {
    struct Case {
        std::vector<std::string> lines;
        std::string text;
    };
    const std::vector<std::string> wired = {"DEVICE 16F877A", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0",
                                            "DIM B AS BYTE", "DIM W AS WORD"};
    auto with = [&](std::vector<std::string> lines) {
        std::vector<std::string> all = wired;
        all.insert(all.end(), lines.begin(), lines.end());
        return all;
    };
    const Case cases[] = {
        {{"DEVICE 16F877A", "PLOT 1, 2"}, "PLOT needs LCD_TYPE GRAPHIC"},
        {{"DEVICE 16F877A", "UNPLOT 1, 2"}, "UNPLOT needs LCD_TYPE GRAPHIC"},
        {{"DEVICE 16F877A", "LCDWRITE 1, 2, [3]"}, "LCDWRITE needs LCD_TYPE GRAPHIC"},
        {{"DEVICE 16F877A", "DIM B AS BYTE", "B = PIXEL 1, 2"}, "PIXEL needs LCD_TYPE GRAPHIC"},
        {{"DEVICE 16F877A", "DIM B AS BYTE", "B = LCDREAD 1, 2"}, "LCDREAD needs LCD_TYPE GRAPHIC"},
        {{"DEVICE 16F877A", "DECLARE LCD_TYPE GRAPHIC", "CLS"},
         "LCD_RSPIN PORTB.3 is on the graphic LCD's data port PORTB. DECLARE LCD_RSPIN on another port"},
        {{"DEVICE 16F877A", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_RSPIN PORTC.3", "PRINT \"A\""},
         "LCD_ENPIN PORTB.2 is on the graphic LCD's data port PORTB. DECLARE LCD_ENPIN on another port"},
        {{"DEVICE 16F877A", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0", "DECLARE LCD_CS2PIN PORTE.1",
          "PLOT 1, 1"},
         "LCD_CS2PIN PORTE.1 is the pin of LCD_CS1PIN. DECLARE LCD_CS2PIN on a pin of its own"},
        {{"DEVICE 16F628A", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTA.0", "CURSOR 1, 1"},
         "The device has no PORTE for LCD_RWPIN. DECLARE LCD_RWPIN on a port it has"},
        {{"DEVICE 16F877A", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTA.0", "PRINT \"A\""},
         "SDA_PIN PORTA.0 is on the graphic LCD's data port PORTA. DECLARE SDA_PIN on another port, or INTERNAL_FONT ON"},
        {with({"PLOT 64, 0"}), "PLOT y 64 is out of range (0 to 63)"},
        {with({"UNPLOT 0, 128"}), "UNPLOT x 128 is out of range (0 to 127)"},
        {with({"PLOT -1, 0"}), "PLOT y -1 is out of range (0 to 63)"},
        {with({"LCDWRITE 8, 0, [1]"}), "LCDWRITE page 8 is out of range (0 to 7)"},
        {with({"LCDWRITE 0, 200, [1]"}), "LCDWRITE column 200 is out of range (0 to 127)"},
        {with({"B = PIXEL 70, 0"}), "PIXEL y 70 is out of range (0 to 63)"},
        {with({"B = LCDREAD 9, 0"}), "LCDREAD page 9 is out of range (0 to 7)"},
        {with({"CURSOR 9, 1"}), "CURSOR row 9 is out of range (1 to 8)"},
        {with({"CURSOR 1, 0"}), "CURSOR column 0 is out of range (1 to 21)"},
        {with({"PRINT AT 1, 22, \"A\""}), "PRINT AT column 22 is out of range (1 to 21)"},
        {with({"PLOT 1"}), "Comma missing, or command terminated incorrectly"},
        {with({"PLOT 1,"}), "Value Expected"},
        {with({"PLOT"}), "Value Expected"},
        {with({"LCDWRITE 1, 2, 3"}), "'[' missing"},
        {with({"LCDWRITE 1, 2, [3"}), "']' missing"},
        {with({"PLOT 1, 2 3"}), "Unrecognised character ' 3 '"},
        {with({"START:", "PLOT START, 1"}), "START is an unsupported variable type/value at this position"},
        {with({"PRINT INVERSE"}), "Value Expected"},
        {with({"PRINT FONT NOWHERE"}), "Label 'NOWHERE' not found"},
        {{"DEVICE 16F877A", "PRINT INVERSE 1"}, "Invalid LCD Type for the INVERSE modifier"},
        {{"DEVICE 16C54", "PLOT 1, 2"}, "PLOT not supported with 12-bit core devices"},
        {{"DEVICE 16C54", "LCDWRITE 1, 2, [3]"}, "LCDWRITE not supported with 12-bit core devices"},
        {{"DEVICE 16C54", "DIM B AS BYTE", "B = PIXEL 1, 2"}, "PIXEL not supported with 12-bit core devices"},
        {{"DEVICE 16C54", "DECLARE LCD_TYPE GRAPHIC", "PRINT \"A\""}, "Graphic LCD not supported with 12-bit CORE devices"},
        {{"DEVICE 16C54", "DECLARE LCD_TYPE GRAPHIC", "CLS"}, "Graphic LCD not supported with 12-bit CORE devices"},
    };
    for (const auto& c : cases) {
        const std::string error = Only_error(c.lines);
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.lines.back() << "\n" << error;
    }
}

// Each statement alone: its arguments into GEN and W and the call of its
// routine, the calling contract of the library.
TEST(Glcd_statements, InstructionsOfTheStatements) {
    struct Text_case {
        const char* statement;
        const char* text;
    };
    const Text_case cases[] = {
        {"PLOT 5, XX", "\tMovlw 5\n\tMovwf GEN\n\tMovfw XX\n\tF@Call glcd@plt\n"},
        {"UNPLOT XX, 127", "\tMovfw XX\n\tMovwf GEN\n\tMovlw 127\n\tF@Call glcd@unp\n"},
        {"LCDWRITE 1, 2, [XX]", "\tMovlw 1\n\tMovwf GEN\n\tMovlw 2\n\tF@Call glcd@lwa\n\tMovfw XX\n\tF@Call glcd@put\n"},
        {"XX = PIXEL 1, 2", "\tMovlw 1\n\tMovwf GEN\n\tMovlw 2\n\tF@Call glcd@pix\n\tMovwf XX\n"},
        {"XX = LCDREAD 1, 2", "\tMovlw 1\n\tMovwf GEN\n\tMovlw 2\n\tF@Call glcd@lrd\n\tMovwf XX\n"},
        {"CLS", "\tF@Call GLcd@Cls\n"},
        {"CURSOR 2, 3", "\tMovlw 2\n\tMovwf GEN\n\tMovlw 3\n\tF@Call glcd_cur\n"},
        {"PRINT INVERSE 1, \"A\"", "\tMovlw 1\n\tBcf GLCD_FLAG,1\n\tAndlw 1\n\tBtfss STATUS,2\n\tBsf GLCD_FLAG,1\n"
                                     "\tMovlw 'A'\n\tF@Call glcd@chr\n"},
    };
    for (const auto& c : cases) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0",
                                     "DIM XX AS BYTE", c.statement}))
            << c.statement << program.Report();
        EXPECT_EQ(program.Statement_text(c.statement), c.text) << c.statement;
    }
}

// The whole compile of one statement of each kind, and the library routines
// it asks for.
TEST(Glcd_statements, EachStatementCompilesAlone) {
    struct Case {
        std::string line;
        std::vector<std::string> labels;  // in the library file
    };
    const Case cases[] = {
        {"PLOT 1, 2", {"glcd@plt", "glcd@yx", "glcd@get", "glcd@put", "glcd@set", "glcd@ins", "glcd@rdb"}},
        {"UNPLOT B, B + 1", {"glcd@unp"}},
        {"LCDWRITE 1, 2, [3, B]", {"glcd@lwa", "glcd@put"}},
        {"B = PIXEL 1, B", {"glcd@pix"}},
        {"B = LCDREAD B, 2", {"glcd@lrd", "glcd@get"}},
        {"CLS", {"GLcd@Cls"}},
        {"CURSOR 2, B", {"glcd_cur"}},
        {"PRINT \"A\", DEC B", {"glcd@chr", "ch@snd", "glcd@fe", "glcd@i2w"}},
        {"IF PIXEL 1, 2 = 1 THEN B = 2", {"glcd@pix"}},
        // Routines asked for by name, for a program's own assembler.
        {"#ENABLE LCD_PLOT, GLCD_CURSOR", {"glcd@plt", "glcd_cur", "glcd@adr"}},
    };
    for (const auto& c : cases) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0",
                                     "DIM B AS BYTE", c.line}))
            << c.line << program.Report();
        const std::string library = program.Library();
        for (const auto& label : c.labels)
            EXPECT_NE(library.find("\n" + label), std::string::npos) << c.line << ": " << label;
    }
}

}  // namespace
}  // namespace quarlo::test
