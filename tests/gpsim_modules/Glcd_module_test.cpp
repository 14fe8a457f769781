// The graphic display model (two KS0108 controllers, a gpsim module of our
// own) driven by assembler programs on 16F877A and 18F452: writes to both
// halves, reads back through the dummy read, status and busy, page, column
// and start line, both chip select polarities, the timing fault counters and
// the picture dump. One program runs every case; each run is one gpsim call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Glcd_model.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

struct Device {
    const char* name;
    int portd;
    const char* registers;  // equ lines
    const char* bank1;      // reaches the TRIS registers
    const char* bank0;
};

const Device P16f877a = {"16F877A", 0x08,
                         "STATUS equ 0x03\nPORTB equ 0x06\nPORTD equ 0x08\nPORTE equ 0x09\nTRISB equ 0x86\nTRISD equ 0x88\n"
                         "TRISE equ 0x89\nADCON1 equ 0x9F\n",
                         "\tbsf STATUS,5\n", "\tbcf STATUS,5\n"};
const Device P18f452 = {"18F452", 0xF83,
                        "STATUS equ 0xFD8\nPORTB equ 0xF81\nPORTD equ 0xF83\nPORTE equ 0xF84\nTRISB equ 0xF93\nTRISD equ 0xF95\n"
                        "TRISE equ 0xF96\nADCON1 equ 0xFC1\n",
                        "", ""};

// The program: data on PORTD, RS RB3, E RB2, RW RE0, CS1 RE1, CS2 RE2; E
// held high for three cycles and the bus read three cycles after E rose
// (600 ns at 20 MHz). The results it reads go to RAM:
//   ST_OFF   status before anything: off, not busy
//   ST_BUSY  status just after "display on": busy, on
//   ST_IDLE  status once busy has cleared: on, not busy
//   ST_RIGHT status of the right half switched off
//   RD0..RD3 left page 0 from column 0 after the dummy read; right page 7
//            from column 62 after the dummy read
//   POLLS    busy polls of one wait (more than one: busy was seen)
// Three deliberate faults: E high for one cycle (a page instruction), the
// bus read one cycle after E rose (a status read), a data write while busy
// (ignored by the controller).
std::string Program(const Device& device, bool cs_invert) {
    std::string text = std::string("\tradix dec\n") + device.registers +
                       "RS equ 3\nEN equ 2\nRW equ 0\nCS1 equ 1\nCS2 equ 2\n"
                       "ST_OFF equ 0x20\nST_BUSY equ 0x21\nST_IDLE equ 0x22\nST_RIGHT equ 0x23\n"
                       "RD0 equ 0x24\nRD1 equ 0x25\nRD2 equ 0x26\nRD3 equ 0x27\nPOLLS equ 0x28\n"
                       "TMP equ 0x29\nCOUNT equ 0x2A\nBYTE equ 0x2B\n";
    // Chip select levels: active high unless inverted.
    const std::string on = cs_invert ? "bcf" : "bsf", off = cs_invert ? "bsf" : "bcf";
    // The control lines take their idle levels (E low, both halves not
    // selected) before they become outputs: no stray E pulse.
    text += "\torg 0\n\tclrf PORTB\n\tclrf PORTD\n";
    text += cs_invert ? "\tmovlw 6\n" : "\tmovlw 0\n";
    text += "\tmovwf PORTE\n";
    text += device.bank1;
    text += "\tmovlw 6\n\tmovwf ADCON1\n\tclrf TRISB\n\tclrf TRISD\n\tclrf TRISE\n";
    text += device.bank0;
    // Left half: status before anything, then on, status at once, wait, status.
    text += "\tcall left\n\tcall rstatus\n\tmovwf ST_OFF\n"
            "\tmovlw 0x3F\n\tcall cmd_now\n\tcall rstatus\n\tmovwf ST_BUSY\n"
            "\tcall wait\n\tmovwf POLLS\n\tcall rstatus\n\tmovwf ST_IDLE\n";
    // Right half on; both halves start at line 0.
    text += "\tcall right\n\tmovlw 0x3F\n\tcall cmd\n\tmovlw 0xC0\n\tcall cmd\n"
            "\tcall left\n\tmovlw 0xC0\n\tcall cmd\n";
    // Left page 0 from column 0: 01 02 04; page 3 column 10: 3C (the page
    // instruction with a short E pulse still takes effect).
    text += "\tmovlw 0xB8\n\tcall cmd\n\tmovlw 0x40\n\tcall cmd\n"
            "\tmovlw 0x01\n\tcall wdata\n\tmovlw 0x02\n\tcall wdata\n\tmovlw 0x04\n\tcall wdata\n"
            "\tcall wait\n\tmovlw 0xBB\n\tmovwf PORTD\n\tbcf PORTB,RS\n\tbsf PORTB,EN\n\tbcf PORTB,EN\n"
            "\tmovlw 0x4A\n\tcall cmd\n\tmovlw 0x3C\n\tcall wdata\n";
    // Right page 7 from column 60: AA 55 FF 81, then the column wraps to 0: 18.
    text += "\tcall right\n\tmovlw 0xBF\n\tcall cmd\n\tmovlw 0x7C\n\tcall cmd\n"
            "\tmovlw 0xAA\n\tcall wdata\n\tmovlw 0x55\n\tcall wdata\n\tmovlw 0xFF\n\tcall wdata\n"
            "\tmovlw 0x81\n\tcall wdata\n\tmovlw 0x18\n\tcall wdata\n";
    // Read back: left page 0 column 0, dummy read, two reads; the column is
    // then 3, where 77 is written.
    text += "\tcall left\n\tmovlw 0xB8\n\tcall cmd\n\tmovlw 0x40\n\tcall cmd\n"
            "\tcall rdata\n\tcall rdata\n\tmovwf RD0\n\tcall rdata\n\tmovwf RD1\n"
            "\tmovlw 0x77\n\tcall wdata\n";
    // Right page 7 column 62: dummy read, FF, 81.
    text += "\tcall right\n\tmovlw 0xBF\n\tcall cmd\n\tmovlw 0x7E\n\tcall cmd\n"
            "\tcall rdata\n\tcall rdata\n\tmovwf RD2\n\tcall rdata\n\tmovwf RD3\n";
    // Right half off: the status shows it; on again, then start line 56.
    text += "\tmovlw 0x3E\n\tcall cmd\n\tcall wait\n\tcall rstatus\n\tmovwf ST_RIGHT\n"
            "\tmovlw 0x3F\n\tcall cmd\n\tmovlw 0xF8\n\tcall cmd\n";
    // A status read one cycle after E rose.
    text += "\tcall wait\n" + std::string(device.bank1) + "\tmovlw 0xFF\n\tmovwf TRISD\n" + device.bank0 +
            "\tbcf PORTB,RS\n\tbsf PORTE,RW\n\tbsf PORTB,EN\n\tmovf PORTD,w\n\tnop\n\tnop\n\tbcf PORTB,EN\n"
            "\tbcf PORTE,RW\n" + device.bank1 + "\tclrf TRISD\n" + device.bank0;
    // Left page 5 column 20: F0, then 0F at once, while busy: ignored.
    text += "\tcall left\n\tmovlw 0xBD\n\tcall cmd\n\tmovlw 0x54\n\tcall cmd\n"
            "\tmovlw 0xF0\n\tcall wdata\n\tmovlw 0x0F\n\tcall wdata_now\n\tcall wait\n";
    text += "done\tgoto done\n";

    // Subroutines. left/right select one half.
    text += "left\n\t" + on + " PORTE,CS1\n\t" + off + " PORTE,CS2\n\treturn\n";
    text += "right\n\t" + off + " PORTE,CS1\n\t" + on + " PORTE,CS2\n\treturn\n";
    // The E pulse: three cycles high.
    text += "strobe\n\tbsf PORTB,EN\n\tnop\n\tnop\n\tbcf PORTB,EN\n\treturn\n";
    // cmd/wdata wait for busy first; the _now forms do not.
    text += "cmd\n\tmovwf BYTE\n\tcall wait\n\tmovf BYTE,w\n"
            "cmd_now\n\tmovwf PORTD\n\tbcf PORTB,RS\n\tgoto strobe\n";
    text += "wdata\n\tmovwf BYTE\n\tcall wait\n\tmovf BYTE,w\n"
            "wdata_now\n\tmovwf PORTD\n\tbsf PORTB,RS\n\tgoto strobe\n";
    // A read: status (RS low) or data (RS high); the byte in W.
    text += "rstatus\n\tbcf PORTB,RS\n\tgoto read\n";
    text += "rdata\n\tcall wait\n\tbsf PORTB,RS\n";
    text += "read\n" + std::string(device.bank1) + "\tmovlw 0xFF\n\tmovwf TRISD\n" + device.bank0 +
            "\tbsf PORTE,RW\n\tbsf PORTB,EN\n\tnop\n\tnop\n\tmovf PORTD,w\n\tbcf PORTB,EN\n\tmovwf TMP\n"
            "\tbcf PORTE,RW\n" + device.bank1 + "\tclrf TRISD\n" + device.bank0 + "\tmovf TMP,w\n\treturn\n";
    // Waits until the selected half is not busy, at most 255 polls; W = the
    // polls taken.
    text += "wait\n\tclrf COUNT\n"
            "wait1\n\tincf COUNT,f\n\tbtfsc STATUS,2\n\tgoto wait2\n\tcall rstatus\n\tandlw 0x80\n\tbtfss STATUS,2\n\tgoto wait1\n"
            "wait2\n\tmovf COUNT,w\n\treturn\n";
    text += "\tend\n";
    return text;
}

// What the program leaves on the screen: the right half starts at line 56,
// so its page 7 shows at the top and its page p below that at page p + 1.
Glcd_picture Expected_picture() {
    Glcd_picture picture;
    picture.set_column_byte(0, 0, 0x01);
    picture.set_column_byte(0, 1, 0x02);
    picture.set_column_byte(0, 2, 0x04);
    picture.set_column_byte(0, 3, 0x77);
    picture.set_column_byte(3, 10, 0x3C);
    picture.set_column_byte(5, 20, 0xF0);
    picture.set_column_byte(0, 64 + 60, 0xAA);
    picture.set_column_byte(0, 64 + 61, 0x55);
    picture.set_column_byte(0, 64 + 62, 0xFF);
    picture.set_column_byte(0, 64 + 63, 0x81);
    picture.set_column_byte(0, 64 + 0, 0x18);
    return picture;
}

struct Model_case {
    const Device* device;
    bool cs_invert;
    int64_t xtal_hz;
    int timing_faults;  // the E pulse and the early read: faults at 20 MHz, not at 4 MHz
};

TEST(Glcd_module, EveryOperationOnBothHalvesAndBothSelectPolarities) {
    if (!Require_chip_tools()) return;
    const Model_case cases[] = {
        {&P16f877a, false, 20000000, 1},
        {&P16f877a, true, 4000000, 0},
        {&P18f452, true, 20000000, 1},
        {&P18f452, false, 4000000, 0},
    };
    for (const Model_case& c : cases) {
        SCOPED_TRACE(std::string(c.device->name) + (c.cs_invert ? " chip selects active low" : " chip selects active high") +
                     " at " + std::to_string(c.xtal_hz / 1000000) + " MHz");
        Glcd_options glcd;
        glcd.cs_active_low = c.cs_invert;
        glcd.xtal_hz = c.xtal_hz;
        glcd.busy_ns = 100000;
        const Glcd_run run =
            Simulate_glcd_assembler(Program(*c.device, c.cs_invert), Simulation_options::For(c.device->name, "done"), glcd);
        ASSERT_TRUE(run.sim.assembled) << run.sim.assembler_errors << run.sim.log;
        ASSERT_TRUE(run.ok() && run.sim.reached_label) << run.sim.log;
        EXPECT_EQ(run.sim.byte("ST_OFF"), 0x20);
        EXPECT_EQ(run.sim.byte("ST_BUSY"), 0x80);
        EXPECT_EQ(run.sim.byte("ST_IDLE"), 0x00);
        EXPECT_EQ(run.sim.byte("ST_RIGHT"), 0x20);
        EXPECT_GT(run.sim.byte("POLLS"), 1) << "busy was never seen";
        EXPECT_EQ(run.sim.byte("RD0"), 0x01);
        EXPECT_EQ(run.sim.byte("RD1"), 0x02);
        EXPECT_EQ(run.sim.byte("RD2"), 0xFF);
        EXPECT_EQ(run.sim.byte("RD3"), 0x81);
        EXPECT_TRUE(Same_picture(run.picture, Expected_picture(),
                                 std::string(c.device->name) + (c.cs_invert ? "-low" : "-high")));
        EXPECT_EQ(run.counter("busy_errors"), 1);
        EXPECT_EQ(run.counter("enable_errors"), c.timing_faults);
        EXPECT_EQ(run.counter("read_errors"), c.timing_faults);
        EXPECT_EQ(run.counter("read_register"), c.device->portd);
        EXPECT_EQ(run.counter("cs_active_low"), c.cs_invert ? 1 : 0);
        EXPECT_EQ(run.counter("busy_ns"), 100000);
    }
}

// With the chip selects the other way round from the program's, every
// access goes to the other half: the screen shows the halves swapped.
TEST(Glcd_module, TheSelectPolarityDecidesWhichHalfIsWritten) {
    if (!Require_chip_tools()) return;
    Glcd_options glcd;
    glcd.cs_active_low = true;
    glcd.busy_ns = 100000;
    const Glcd_run run = Simulate_glcd_assembler(Program(P16f877a, false), Simulation_options::For("16F877A", "done"), glcd);
    ASSERT_TRUE(run.ok() && run.sim.reached_label) << run.sim.log;
    const Glcd_picture drawn = Expected_picture();
    Glcd_picture swapped;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) swapped.set((x + 64) % 128, y, drawn.pixel(x, y));
    EXPECT_TRUE(Same_picture(run.picture, swapped));
}

// Without busy time the same program meets every wait at once, and the
// write made without waiting is taken.
TEST(Glcd_module, NoBusyTimeTakesEveryWrite) {
    if (!Require_chip_tools()) return;
    Glcd_options glcd;
    glcd.busy_ns = 0;
    glcd.xtal_hz = 4000000;
    const Glcd_run run = Simulate_glcd_assembler(Program(P16f877a, false), Simulation_options::For("16F877A", "done"), glcd);
    ASSERT_TRUE(run.ok() && run.sim.reached_label) << run.sim.log;
    EXPECT_EQ(run.sim.byte("ST_BUSY"), 0x00);
    EXPECT_EQ(run.sim.byte("POLLS"), 1);
    EXPECT_EQ(run.counter("busy_errors"), 0);
    Glcd_picture expected = Expected_picture();
    expected.set_column_byte(5, 21, 0x0F);
    EXPECT_TRUE(Same_picture(run.picture, expected));
}

// The picture text and its PBM round trip; a difference is drawn with the
// pixels marked.
TEST(Glcd_picture, PbmRoundTripAndTheDifferenceDrawing) {
    Glcd_picture picture;
    for (int i = 0; i < 64; ++i) picture.set(i * 2, i);
    picture.set_column_byte(7, 127, 0xA5);
    Glcd_picture read;
    ASSERT_TRUE(read.read_pbm("P1\n# writes 3\n" + picture.pbm().substr(3)));
    EXPECT_TRUE(read == picture);
    EXPECT_EQ(read.column_byte(7, 127), 0xA5);
    EXPECT_EQ(read.count(), 64 + 4);
    EXPECT_FALSE(read.read_pbm("P1\n128 63\n"));
    const std::string art = picture.text_art();
    EXPECT_EQ(art.substr(0, 4), "#...");
    EXPECT_EQ(art.size(), 64u * 129u);

    Glcd_picture other = picture;
    other.set(0, 0, false);
    other.set(5, 0);
    const auto result = Same_picture(other, picture, "difference");
    EXPECT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("in 2 pixels"), std::string::npos) << message;
    EXPECT_NE(message.find("\n-....+"), std::string::npos) << message;
    EXPECT_FALSE(Read_file("glcd-Glcd_picture.PbmRoundTripAndTheDifferenceDrawing-difference.pbm").empty());
}

}  // namespace
}  // namespace quarlo::test
