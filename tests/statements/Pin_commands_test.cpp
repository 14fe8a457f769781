// HIGH, LOW, INPUT, OUTPUT and TOGGLE: the text they write, their messages,
// and what they leave in the port latch and the direction register (the
// TRIS shadow on the 12-bit core), run in gpsim on a 14-bit device with two
// ports, one with three or more, and a 12-bit device.
//
// Each case presets the direction and the latch of the port it checks, runs
// its statement and copies the port and its direction into PV and TV; the
// test reads those writes from gpsim's log. Only pins that are outputs
// after the statement are compared in the port (an input reads the outside).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

// The ports of a device under test: the PORTLO port, the PORTHI port, and
// the port that pin numbers 8 to 15 name at run time.
struct Pin_device {
    std::string device;
    std::string lo, lo_tris;
    std::string hi, hi_tris;
    std::string run_hi, run_hi_tris;
    int hi_mask;      // implemented bits of the PORTHI port
    int run_hi_mask;  // and of the run-time high port
    std::vector<std::string> prelude;
    bool dwords = true;
    bool clears_ram = false;  // the start-up writes 0 to every variable first
};

// The port a case checks.
enum class Group { lo, hi, run_hi };

struct Pin_case {
    Group group;
    int preset_tris;  // -1: no preset (the state of the case before)
    int preset_latch;
    std::string statement;  // {LO} stands for the PORTLO port
    int tris;
    int latch;  // compared on the output pins only
};

const std::vector<Pin_case> Pin_cases = {
    // Port.Bit.
    {Group::lo, 0xFF, 0x00, "HIGH {LO}.4", 0xEF, 0x10},
    {Group::lo, 0xFF, 0xFF, "LOW {LO}.2", 0xFB, 0x00},
    {Group::lo, 0x00, 0xFF, "INPUT {LO}.5", 0x20, 0xDF},
    {Group::lo, 0xFF, 0xA5, "OUTPUT {LO}.0", 0xFE, 0x01},
    {Group::lo, 0xFF, 0x00, "TOGGLE {LO}.1", 0xFD, 0x02},
    {Group::lo, -1, 0, "TOGGLE {LO}.1", 0xFD, 0x00},
    // Constant pin numbers through the port aliases.
    {Group::lo, 0xFF, 0x00, "HIGH 5", 0xDF, 0x20},
    {Group::hi, 0xFF, 0x00, "HIGH 9", 0xFD, 0x02},
    {Group::lo, 0xFF, 0xFF, "LOW 6", 0xBF, 0x00},
    {Group::hi, 0x00, 0xFF, "INPUT 10", 0x04, 0xFB},
    {Group::lo, 0xFF, 0xFF, "OUTPUT 7", 0x7F, 0x80},
    {Group::hi, 0xFF, 0x00, "TOGGLE 11", 0xF7, 0x08},
    {Group::lo, 0xFF, 0xFF, "TOGGLE 0", 0xFE, 0x00},
    // Whole ports.
    {Group::lo, 0x00, 0x00, "INPUT {LO}", 0xFF, 0x00},
    {Group::lo, 0xFF, 0x5A, "OUTPUT {LO}", 0x00, 0x5A},
    {Group::lo, 0xFF, 0x00, "HIGH {LO}", 0x00, 0xFF},
    {Group::lo, 0xFF, 0xFF, "LOW {LO}", 0x00, 0x00},
    // Pin numbers at run time: 0 to 7 port B, 8 to 15 port A.
    {Group::lo, 0xFF, 0x00, "B = 6 : HIGH B", 0xBF, 0x40},
    {Group::run_hi, 0xFF, 0xFF, "B = 10 : LOW B", 0xFB, 0x00},
    {Group::lo, 0x00, 0xFF, "WD = 5 : INPUT WD", 0x20, 0xDF},
    {Group::lo, 0xFF, 0xFF, "B = 0 : OUTPUT B", 0xFE, 0x01},
    {Group::lo, 0xFF, 0x00, "B = 2 : TOGGLE B", 0xFB, 0x04},
    {Group::run_hi, 0xFF, 0x00, "B = 9 : TOGGLE B", 0xFD, 0x02},
    {Group::lo, 0xFF, 0x00, "B = 1 : HIGH B + 1", 0xFB, 0x04},
    {Group::run_hi, 0xFF, 0xFF, "B = 1 : LOW B * 2 + 8", 0xFB, 0x00},
};

// A DWORD pin number gives its low byte (14- and 16-bit cores).
const Pin_case Dword_case = {Group::lo, 0xFF, 0xFF, "D = 263 : LOW D", 0x7F, 0x00};

std::string Replace_lo(std::string text, const std::string& lo) {
    for (std::size_t at; (at = text.find("{LO}")) != std::string::npos;) text.replace(at, 4, lo);
    return text;
}

void Expect_pin_cases(const Pin_device& d) {
    Chip_program program;
    std::vector<Pin_case> cases = Pin_cases;
    std::vector<std::string> lines = {"DEVICE " + d.device, "DECLARE XTAL 4", "DIM PV AS BYTE", "DIM TV AS BYTE",
                                      "DIM B AS BYTE", "DIM WD AS WORD"};
    if (d.dwords) {
        lines.push_back("DIM D AS DWORD");
        cases.push_back(Dword_case);
    }
    lines.insert(lines.end(), d.prelude.begin(), d.prelude.end());
    for (const auto& c : cases) {
        const std::string& port = c.group == Group::lo ? d.lo : c.group == Group::hi ? d.hi : d.run_hi;
        const std::string& tris = c.group == Group::lo ? d.lo_tris : c.group == Group::hi ? d.hi_tris : d.run_hi_tris;
        if (c.preset_tris >= 0) {
            lines.push_back(tris + " = " + std::to_string(c.preset_tris));
            lines.push_back(port + " = " + std::to_string(c.preset_latch));
        }
        lines.push_back(Replace_lo(c.statement, d.lo));
        lines.push_back("PV = " + port);
        lines.push_back("TV = " + tris);
    }
    lines.insert(lines.end(), {"FIN:", "END"});
    ASSERT_TRUE(program.Compile(lines)) << d.device << "\n" << program.Report();
    const std::string listing = program.Listing();
    const int pv = Listing_address(listing, "PV"), tv = Listing_address(listing, "TV");
    ASSERT_GE(pv, 0);
    ASSERT_GE(tv, 0);
    Port_write_log log;
    auto options = Simulation_options::For(d.device, "FIN", 100000);
    options.setup_commands = log.Commands(std::vector<int>{pv, tv});
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << d.device << "\n" << sim.log;
    auto ports = log.Writes(pv), trises = log.Writes(tv);
    if (d.clears_ram && !ports.empty() && !trises.empty()) {
        ports.erase(ports.begin());
        trises.erase(trises.begin());
    }
    ASSERT_EQ(ports.size(), cases.size()) << d.device;
    ASSERT_EQ(trises.size(), cases.size()) << d.device;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const int mask = c.group == Group::lo ? 0xFF : c.group == Group::hi ? d.hi_mask : d.run_hi_mask;
        const std::string what = d.device + ": " + Replace_lo(c.statement, d.lo);
        EXPECT_EQ(trises[i].value & mask, c.tris & mask) << what << " (direction)";
        const int outputs = ~c.tris & mask;
        EXPECT_EQ(ports[i].value & outputs, c.latch & outputs) << what << " (port)";
    }
}

TEST(Pin_commands, PinsLeavePortAndDirectionAsExpectedOnA14BitDeviceWithTwoPorts) {
    if (!Require_chip_tools()) return;
    // RA4 is an open-drain pin: the cases keep to RA0 to RA3.
    Expect_pin_cases({"16F84", "PORTB", "TRISB", "PORTA", "TRISA", "PORTA", "TRISA", 0x0F, 0x0F, {}});
}

TEST(Pin_commands, PinsLeavePortAndDirectionAsExpectedOnA14BitDeviceWithThreePorts) {
    if (!Require_chip_tools()) return;
    // Port A digital; pin numbers 8 to 15 are port C as constants and port A
    // at run time.
    Expect_pin_cases({"16F877A", "PORTB", "TRISB", "PORTC", "TRISC", "PORTA", "TRISA", 0xFF, 0x0F, {"ADCON1 = 7"}});
}

TEST(Pin_commands, PinsLeavePortAndDirectionAsExpectedOnA16BitDevice) {
    if (!Require_chip_tools()) return;
    Expect_pin_cases(
        {"18F452", "PORTB", "TRISB", "PORTC", "TRISC", "PORTA", "TRISA", 0xFF, 0x0F, {"ADCON1 = 7"}, true, true});
}

TEST(Pin_commands, PinsLeavePortAndTrisShadowAsExpectedOnA12BitDevice) {
    if (!Require_chip_tools()) return;
    Expect_pin_cases({"16C54", "PORTB", "TRISB", "PORTA", "TRISA", "PORTA", "TRISA", 0x0F, 0x0F, {}, false});
}

// A pin on a port the device lacks is named as such by each statement that
// takes a pin; the 12F520 has port B alone, the 16F84 ports A and B.
TEST(Pin_commands, APortTheDeviceLacksIsNamed) {
    struct Case {
        const char* device;
        const char* line;
        const char* text;
    };
    const Case cases[] = {
        {"12F520", "LOW PORTC.0", "The 12F520 has no PORTC"},
        {"12F520", "HIGH PORTC.1", "The 12F520 has no PORTC"},
        {"12F520", "INPUT PORTA.2", "The 12F520 has no PORTA"},
        {"12F520", "OUTPUT PORTC", "The 12F520 has no PORTC"},
        {"12F520", "TOGGLE PORTC.3", "The 12F520 has no PORTC"},
        {"12F520", "PULSOUT PORTC.0, 10", "The 12F520 has no PORTC"},
        {"16F84", "HIGH PORTD.0", "The 16F84 has no PORTD"},
    };
    for (const Case& c : cases) {
        const std::string error = Only_error({std::string("DEVICE ") + c.device, c.line});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.device << ": " << c.line << "\n" << error;
    }
}

// TRISE of the parts with a parallel slave port also holds PSPMODE: a
// whole-port direction of PORTE changes only RE0..RE2, so PORTD stays a
// port (set, PSPMODE makes PORTD the slave port, which reads its input
// latch). The program writes PORTD after INPUT PORTE and reads it back.
TEST(Pin_commands, AWholePortEDirectionLeavesPortDAPort) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim = Run_at_crystal(device, 4,
                                              {"DIM TI AS BYTE", "DIM TQ AS BYTE", "DIM DV AS BYTE", "ALL_DIGITAL ON",
                                               "INPUT PORTE", "TI = TRISE", "OUTPUT PORTD", "PORTD = $A5",
                                               "DV = PORTD", "OUTPUT PORTE", "TQ = TRISE"},
                                              {}, 20000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("TI"), 0x07) << "TRISE after INPUT PORTE: RE0..RE2 inputs, PSPMODE clear";
        EXPECT_EQ(sim.byte("DV"), 0xA5) << "PORTD read back after INPUT PORTE";
        EXPECT_EQ(sim.byte("TQ"), 0x00) << "TRISE after OUTPUT PORTE";
    }
}

}  // namespace
}  // namespace quarlo::test
