// The graphic display statements on 16-bit core parts, shared by the
// everyday tests (Glcd_statements_16_test.cpp: the 18F452 at 20 MHz) and the
// crystal and device matrix (Glcd_statements_16_matrix_test.cpp). Each
// Expect_ function compiles one program against the 16-bit library and runs
// it in gpsim with our model of the 128 x 64 display wired to the part's
// pins; the screen is compared with the picture the test draws itself
// (Glcd_screen.h), and the model counts every enable pulse and bus read
// that came sooner than it allows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Glcd_screen.h"
#include "support/Glcd_model.h"

namespace quarlo::test {
namespace {

// The display's wiring on a part: the DECLAREs, the model's pins, and a
// spare pin on the port of the control lines (an input whose latch is set:
// a read-modify-write of the port would copy its low level into the latch).
struct Glcd_wiring_16 {
    std::vector<std::string> declares;
    Glcd_options model;
    std::string spare = "PORTB.0";        // the BASIC name
    std::string spare_latch = "LATB";     // its latch register
    int spare_bit = 0;
    std::string spare_gpsim = "portb0";   // gpsim's pin, pulled low
};

// gpsim's name of a pin or port ("PORTB.4" is portb4, "PORTB" portb).
std::string Gpsim_pin_name(std::string pin) {
    std::erase(pin, '.');
    for (char& c : pin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return pin;
}

// The wiring with the data bus on `data_port` and the control lines RS, E,
// RW, CS1 and CS2 on `control` (BASIC pin names), the spare pin `spare`.
Glcd_wiring_16 Glcd_wiring_on(const std::string& data_port, const std::array<std::string, 5>& control,
                              const std::string& spare) {
    static constexpr const char* names[] = {"LCD_RSPIN", "LCD_ENPIN", "LCD_RWPIN", "LCD_CS1PIN", "LCD_CS2PIN"};
    Glcd_wiring_16 w;
    w.declares = {"DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN " + data_port + ".0"};
    for (std::size_t n = 0; n < control.size(); ++n)
        w.declares.push_back("DECLARE " + std::string(names[n]) + " " + control[n]);
    w.model.data_port = Gpsim_pin_name(data_port);
    std::string* const model_pins[] = {&w.model.rs_pin, &w.model.enable_pin, &w.model.rw_pin, &w.model.cs1_pin,
                                       &w.model.cs2_pin};
    for (std::size_t n = 0; n < control.size(); ++n) *model_pins[n] = Gpsim_pin_name(control[n]);
    w.spare = spare;
    w.spare_latch = "LAT" + spare.substr(4, 1);
    w.spare_bit = spare.back() - '0';
    w.spare_gpsim = Gpsim_pin_name(spare);
    return w;
}

Glcd_wiring_16 Glcd_wiring_of_16(const std::string& device) {
    // 28 pins: no PORTD and only RE3 (an input). The data bus on PORTB, the
    // control lines on PORTC; all of them start analogue.
    if (device == "18F26K22")
        return Glcd_wiring_on("PORTB", {"PORTC.0", "PORTC.1", "PORTC.2", "PORTC.4", "PORTC.5"}, "PORTC.7");
    // The control lines off PORTA and PORTE: RS on RB4 (AN11), the
    // display's only A/D pin, so its set-up asks the fewest pins digital
    // (AN11 and AN12); the rest on PORTB's digital RB5 and on PORTC.
    if (device == "18F4550")
        return Glcd_wiring_on("PORTD", {"PORTB.4", "PORTB.5", "PORTC.0", "PORTC.1", "PORTC.2"}, "PORTC.6");
    Glcd_wiring_16 w;
    w.declares = {"DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN PORTD.0"};
    return w;
}

struct Glcd_run_16 {
    bool ok = false;
    std::string failure;
    Glcd_run run;
    std::string library;
};

// Compiles DEVICE, XTAL, the wiring, the lines, "FIN:" and "END" (DONE is a
// name of the part's assembler header); runs it to FIN with the display
// model. The cycle limit is for 20 MHz, doubled at 40 MHz (the display's
// busy time is more cycles there).
Glcd_run_16 Run_glcd_16(const std::string& device, int xtal, const std::vector<std::string>& lines,
                        Glcd_options model, uint64_t cycles, const std::vector<std::string>& setup = {}) {
    Glcd_run_16 result;
    std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)};
    const Glcd_wiring_16 wiring = Glcd_wiring_of_16(device);
    source.insert(source.end(), wiring.declares.begin(), wiring.declares.end());
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"FIN:", "END"});
    Chip_program program;
    if (!program.Compile(source)) {
        result.failure = program.Report();
        return result;
    }
    result.library = program.Library();
    model.xtal_hz = int64_t{xtal} * 1000000;
    Simulation_options options = Simulation_options::For(device, "FIN", xtal > 20 ? cycles * 2 : cycles);
    options.setup_commands = setup;
    result.run = Simulate_glcd_file(Compile_fixture::Output(program.source, ".cod"), options, model);
    if (!result.run.ok() || !result.run.sim.reached_label) {
        result.failure = result.run.sim.log + "\n" + result.library;
        return result;
    }
    result.ok = true;
    return result;
}

std::string Glcd_where_16(const std::string& device, int xtal) { return device + " at " + std::to_string(xtal) + " MHz"; }

void Expect_no_timing_faults_16(const Glcd_run& run, const std::string& where) {
    EXPECT_EQ(run.counter("enable_errors"), 0) << where;
    EXPECT_EQ(run.counter("read_errors"), 0) << where;
    EXPECT_EQ(run.counter("busy_errors"), 0) << where;
}

// The drawing program both cores share (Glcd_drawing_program), the chip
// selects active high or (GLCD_CS_INVERT) low. The spare pin's
// latch stays set: the routines write the latches, never the port.
void Expect_glcd_drawing_16(const std::string& device, int xtal, bool cs_active_low) {
    const std::string where = Glcd_where_16(device, xtal) + (cs_active_low ? ", chip selects active low" : "");
    const Glcd_wiring_16 wiring = Glcd_wiring_of_16(device);
    Glcd_options model = wiring.model;
    model.cs_active_low = cs_active_low;
    const std::string spare_bit = std::to_string(wiring.spare_bit);
    const Glcd_drawing_case drawing = Glcd_drawing_program();
    std::vector<std::string> lines = {"DIM X AS BYTE", "DIM Y AS BYTE", "DIM W AS WORD", "DIM A[3] AS BYTE",
                                      "DIM READS[13] AS BYTE", "INPUT " + wiring.spare,
                                      wiring.spare_latch + "." + spare_bit + " = 1"};
    lines.insert(lines.end(), drawing.lines.begin(), drawing.lines.end());
    lines.push_back("READS[12] = " + wiring.spare_latch);
    if (cs_active_low) lines.insert(lines.begin(), "DECLARE GLCD_CS_INVERT ON");
    const std::vector<std::string> setup = {"module library libgpsim_modules", "module load pulldown spare_pd",
                                            "node spare_line", "attach spare_line " + wiring.spare_gpsim + " spare_pd.pin"};
    const Glcd_run_16 r = Run_glcd_16(device, xtal, lines, model, 4000000, setup);
    ASSERT_TRUE(r.ok) << where << "\n" << r.failure;
    EXPECT_TRUE(Same_picture(r.run.picture, drawing.screen.picture, std::to_string(xtal))) << where;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(r.run.sim.byte("READS", i), drawing.reads[i]) << where << ": READS[" << i << "]";
    EXPECT_EQ((r.run.sim.byte("READS", 12) >> wiring.spare_bit) & 1, 1) << where << ": the spare pin's latch";
    Expect_no_timing_faults_16(r.run, where);
}

// Text: every number form at several AT places, wrapping after column 21
// and after row 8, INVERSE, OR and XOR over drawn pixels, CURSOR and CLS
// inside PRINT, a CDATA string by CSTR, STR arrays in the first
// and the second 256 bytes of RAM, the library's font in code memory (read with TBLRD), and a
// CDATA font by label (bytes on this core), then FONT 0 back.
void Expect_glcd_print_16(const std::string& device, int xtal) {
    const std::string where = Glcd_where_16(device, xtal);
    std::vector<std::string> lines = {
        "DECLARE INTERNAL_FONT ON", "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM S[4] AS BYTE",
        "DIM K AS BYTE", "DIM PAD[250] AS BYTE", "DIM FAR[3] AS BYTE", "GOTO MAIN",
        "BOXES: CDATA 0, 0, 0, 0, 0, 127, 65, 65, 65, 127, 1, 2, 4, 8, 16, 0", "MSG: CDATA \"Code\", 0", "MAIN:",
        "B = 251", "W = 65531", "D = 123456", "S[0] = \"H\"", "S[1] = \"i\"", "S[2] = 0", "FAR[0] = \"Q\"",
        "FAR[1] = \"r\"", "PAD[0] = 0", "PRINT \"junk\"", "CLS", "PRINT \"Abc\", 33, B",
        "PRINT AT 1, 10, \"!\", FONT BOXES, \"!\", 34, FONT 0, \"!\""};
    for (const std::string& line : Glcd_print_rows_2_to_8("STR S\\2, REP \"*\"\\3, STR FAR\\2, CSTR MSG"))
        lines.push_back(line);
    const Glcd_run_16 r = Run_glcd_16(device, xtal, lines, Glcd_wiring_of_16(device).model, 8000000);
    ASSERT_TRUE(r.ok) << where << "\n" << r.failure;
    Glcd_screen s;
    s.Text("Abc!");  // B = 251: no character of the font, nothing drawn
    s.At(1, 10);
    s.Text("!");
    s.Glyph({127, 65, 65, 65, 127});
    s.Glyph({1, 2, 4, 8, 16});
    s.Text("!");
    Draw_glcd_rows_2_to_8(s, "Hi***QrCode");
    EXPECT_TRUE(Same_picture(r.run.picture, s.picture, std::to_string(xtal))) << where;
    Expect_no_timing_faults_16(r.run, where);
    // FAR lies past the first 256 bytes: its STR is read through FSR0H.
    EXPECT_GE(r.run.sim.symbols.count("FAR") ? r.run.sim.symbols.at("FAR") : 0, 256) << where;
}

// The font in a serial EEPROM (Glcd_eeprom_font) on RA0 and RA1, which are
// analogue at reset on both parts.
void Expect_glcd_eeprom_font_16(const std::string& device, int xtal, bool cs_active_low) {
    const std::string where = Glcd_where_16(device, xtal) + (cs_active_low ? ", chip selects active low" : "");
    const Glcd_eeprom_font_case font = Glcd_eeprom_font();
    Glcd_options model = Glcd_wiring_of_16(device).model;
    model.cs_active_low = cs_active_low;
    std::vector<std::string> lines = font.lines;
    if (cs_active_low) lines.insert(lines.begin(), "DECLARE GLCD_CS_INVERT ON");
    const Glcd_run_16 r = Run_glcd_16(device, xtal, lines, model, 4000000, font.setup);
    ASSERT_TRUE(r.ok) << where << "\n" << r.failure;
    EXPECT_TRUE(Same_picture(r.run.picture, font.screen.picture, std::to_string(xtal))) << where;
    Expect_no_timing_faults_16(r.run, where);
}

// The enable high time and the read delay the program keeps, measured by
// the display model: met when the model asks for exactly the time the
// program should keep (the shortest whole number of cycles over 450 ns and
// 320 ns, or the declared microseconds), and missed when it asks for one
// cycle more, so the program keeps no more than it must either.
void Expect_glcd_delays_16(const std::string& device, int xtal, bool with_fast_strobe) {
    const int cycle_ns = 4000 / xtal;
    auto at_least = [cycle_ns](int ns) { return (ns + cycle_ns - 1) / cycle_ns * cycle_ns; };
    struct Case {
        std::vector<std::string> declares;
        int e_high_ns, read_delay_ns;
    };
    std::vector<Case> cases = {{{}, at_least(450), at_least(320)},
                               {{"DECLARE GLCD_STROBE_DELAY 2", "DECLARE GLCD_READ_DELAY 1"}, 2000, 1000}};
    if (with_fast_strobe)
        cases.push_back({{"DECLARE GLCD_STROBE_DELAY 2", "DECLARE GLCD_READ_DELAY 1", "DECLARE GLCD_FAST_STROBE ON"},
                         at_least(450), at_least(320)});
    for (const Case& c : cases) {
        for (int longer : {0, 1}) {
            Glcd_options model = Glcd_wiring_of_16(device).model;
            model.e_high_ns = c.e_high_ns + longer * cycle_ns;
            model.read_delay_ns = c.read_delay_ns + longer * cycle_ns;
            std::vector<std::string> lines = c.declares;
            lines.insert(lines.end(), {"PLOT 5, 70", "PLOT 6, 7"});
            const Glcd_run_16 r = Run_glcd_16(device, xtal, lines, model, 1000000);
            const std::string what = Glcd_where_16(device, xtal) + ", E high " + std::to_string(model.e_high_ns) +
                                     " ns, read " + std::to_string(model.read_delay_ns) + " ns";
            ASSERT_TRUE(r.ok) << what << "\n" << r.failure;
            if (longer == 0) {
                EXPECT_EQ(r.run.counter("enable_errors"), 0) << what;
                EXPECT_EQ(r.run.counter("read_errors"), 0) << what;
                Glcd_screen s;
                s.Plot(5, 70);
                s.Plot(6, 7);
                EXPECT_TRUE(Same_picture(r.run.picture, s.picture, std::to_string(xtal))) << what;
            } else {
                EXPECT_GT(r.run.counter("enable_errors"), 0) << what;
                EXPECT_GT(r.run.counter("read_errors"), 0) << what;
            }
        }
    }
}

}  // namespace
}  // namespace quarlo::test
