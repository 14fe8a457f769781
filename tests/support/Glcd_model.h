// The chip harness for graphic display programs: a program (assembler text,
// an .ASM or .cod file, or BASIC) runs in gpsim with our gpsim model of a
// 128 x 64 display (two KS0108 controllers, tests/gpsim_modules) wired to
// the PIC's pins; the result gives the picture on the screen and the model's
// counters of timing faults.
//
//     Glcd_options glcd;                          // data PORTD, RS RB3, E RB2, RW RE0, CS1 RE1, CS2 RE2
//     glcd.xtal_hz = 4000000;
//     Glcd_run run = Simulate_glcd_assembler(text, Simulation_options::For("16F877A", "done"), glcd);
//     ASSERT_TRUE(run.ok()) << run.sim.log;
//     EXPECT_TRUE(Same_picture(run.picture, expected));   // on a difference: PBM files and text art
//     EXPECT_EQ(run.counter("enable_errors"), 0);
//
// The gpsim commands that load and wire the model (Glcd_commands) go before
// the run; the picture is dumped after it, as a PBM whose comment lines carry
// the model's attributes.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/common/Glcd_display.h"
#include "support/Simulator.h"

namespace quarlo::test {

// Pins by gpsim's names ("portd" gives portd0..portd7); the model's settings.
struct Glcd_options {
    std::string data_port = "portd";
    std::string rs_pin = "portb3";
    std::string enable_pin = "portb2";
    std::string rw_pin = "porte0";
    std::string cs1_pin = "porte1";
    std::string cs2_pin = "porte2";
    bool cs_active_low = false;
    int64_t xtal_hz = 20000000;  // gpsim's clock: the model times E and busy from it
    int busy_ns = 3000;          // busy after each instruction and data write
    int e_high_ns = 450;         // shortest E high time
    int read_delay_ns = 320;     // E rising to reading the bus
};

// The 128 x 64 pixels, x 0..127 from the left, y 0..63 from the top.
class Glcd_picture {
public:
    bool pixel(int x, int y) const { return rows_[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
    void set(int x, int y, bool on = true) { rows_[static_cast<size_t>(y)][static_cast<size_t>(x)] = on; }
    // The display byte of a page at a column: bit 0 the top row of the page.
    int column_byte(int page, int x) const;
    void set_column_byte(int page, int x, int byte);
    int count() const;  // pixels set
    bool operator==(const Glcd_picture& other) const { return rows_ == other.rows_; }

    // Plain PBM (P1), 1 = dark.
    std::string pbm() const;
    // Parses a plain PBM of 128 x 64, skipping comment lines; false when it is not one.
    bool read_pbm(const std::string& text);
    // 64 lines of 128 characters: '#' set, '.' clear.
    std::string text_art() const;

private:
    std::array<std::bitset<glcd::Width>, glcd::Height> rows_{};
};

struct Glcd_run {
    Simulation sim;
    Glcd_picture picture;
    bool dumped = false;                   // the model wrote its picture
    std::map<std::string, int64_t> counters;  // the model's attributes from the dump
    std::string pbm_path;                  // where the model wrote the picture

    bool ok() const { return sim.ok() && dumped; }
    // A model attribute ("enable_errors", "read_errors", "busy_errors",
    // "writes", "read_register" ...); -1 when missing.
    int64_t counter(const std::string& name) const;
};

// The path of the display model library ("" when it was not built).
std::string Glcd_module_path();
// The gpsim commands that load the model as `name`, set it up and wire it.
std::vector<std::string> Glcd_commands(const Glcd_options& glcd, const std::string& name = "glcd");

Glcd_run Simulate_glcd_assembler(const std::string& text, const Simulation_options& options,
                                 const Glcd_options& glcd);
// An .ASM file (assembled first) or a .cod file.
Glcd_run Simulate_glcd_file(const std::string& path, const Simulation_options& options, const Glcd_options& glcd);
Glcd_run Simulate_glcd_basic(const std::string& source, const Simulation_options& options, const Glcd_options& glcd,
                             std::string* compiler_output = nullptr);

// Compares the screen with the expected picture; on a difference writes both
// as PBM files in the working folder (glcd-<suite>.<test>[-label].pbm and
// ...-expected.pbm) and gives the picture as text art with the differences
// marked ('+' set but not expected, '-' expected but clear).
::testing::AssertionResult Same_picture(const Glcd_picture& actual, const Glcd_picture& expected,
                                        const std::string& label = "");

}  // namespace quarlo::test
