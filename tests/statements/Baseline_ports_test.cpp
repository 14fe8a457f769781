// The 12-bit parts whose ports are not A, B and C: ports B and C (16F505,
// 16F506, 16F526, 16C505), the one port PORTB (12F520) and ports A to E
// (16F59). Each port the part has keeps a direction shadow named after it;
// the pin statements, the library's pin routines and the start-up code
// write them. The 16F505 runs in gpsim; the others are compiled and
// assembled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Serial_wave.h"
#include "source/File_paths.h"

namespace quarlo::test {
namespace {

constexpr int Portc = 7;

// A variable's byte: the compiler prefixes "_" to names the assembler
// would take for its own (A, C, I, K).
int Ram(const Simulation& sim, const std::string& name, int offset = 0) {
    return sim.address("_" + name) ? sim.byte("_" + name, offset) : sim.byte(name, offset);
}

// Pins on both ports, fixed and run-time pin numbers (0 to 7 on port B, 8
// to 15 on port C), RSOUT on RC1 decoded from the writes to port C, the
// oscillator calibration and OPTION.
TEST(Baseline_ports_16f505, PinStatementsAndRsoutOnPortsBAndCRunOnTheChip) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({
        "DEVICE 16F505", "DECLARE XTAL 4", "DECLARE SERIAL_BAUD 9600", "DECLARE RSOUT_PIN PORTC.1",
        "DECLARE RSOUT_MODE 0", "SET_OSCCAL 40", "OPTION_REG = 223", "DIM P AS BYTE", "PORTC = 2",
        // RB1 high, RB2 low, RB4 an input again, RC2 high, RC3 toggled from 0,
        // RC4 an output.
        "OUTPUT PORTB.4", "HIGH PORTB.1", "LOW PORTB.2", "INPUT PORTB.4", "HIGH PORTC.2", "TOGGLE PORTC.3",
        "OUTPUT PORTC.4",
        // RC0 high, RC5 an input, RB5 low, RB0 toggled from 0, RC6 an output.
        "P = 8", "HIGH P", "P = 13", "INPUT P", "P = 5", "LOW P", "P = 0", "TOGGLE P", "P = 14", "OUTPUT P",
        "RSOUT \"OK\", DEC P", "DONE:", "GOTO DONE"}))
        << program.Report();
    Port_write_log log;
    auto options = Simulation_options::For("16F505", "DONE", 200000);
    options.setup_commands = log.Commands(Portc);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok()) << sim.log;

    // The calibration value reached OSCCAL from the reset vector; OPTION
    // took its shadow (T0CS clear: RC5 is a port pin).
    EXPECT_EQ(sim.byte("OSCCAL"), 40);
    EXPECT_EQ(sim.byte("OPTION_REG"), 223);

    // Directions, 1 = input: the shadows hold them (bits 6 and 7 of port B,
    // RC7, are not pins).
    EXPECT_EQ(sim.byte("TRISB") & 0x3F, 0x18) << "RB0, RB1, RB2, RB5 outputs; RB3 and RB4 inputs";
    EXPECT_EQ(sim.byte("TRISC") & 0x7D, 0x20) << "RC0, RC2, RC3, RC4, RC6 outputs; RC5 an input";
    EXPECT_EQ(sim.byte("PORTB") & 0x27, 0x03) << "RB0 toggled high, RB1 high, RB2 and RB5 low";
    EXPECT_EQ(sim.byte("PORTC") & 0x0D, 0x0D) << "RC0 high, RC2 high, RC3 toggled high";

    const Decoded_line line = Decode_serial(log.Writes(), 1, Cycles_per_bit(4, 9600), 1);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.Text(), "OK14");
}

// Arrays, a GOSUB into the second code page that calls back into the first,
// and the WORD counter that counts to 1000 and toggles RC0 on each hundred.
TEST(Baseline_ports_16f505, GosubAcrossThePageArraysAndAWordCounterRunOnTheChip) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    Chip_program::Lines source = {
        "DEVICE 16F505", "DIM C AS WORD", "DIM A[5] AS BYTE", "DIM I AS BYTE", "DIM K AS BYTE", "DIM K2 AS BYTE",
        "LOW PORTC.0",
        "FOR I = 0 TO 4", "A[I] = I * 3", "NEXT",
        "GOSUB FAR_SUB",
        "C = 0", "LOOP1:", "C = C + 1", "IF C // 100 = 0 THEN TOGGLE PORTC.0", "IF C < 1000 THEN GOTO LOOP1",
        "DONE:", "GOTO DONE",
        "NEAR_SUB:", "K2 = K2 + K2", "RETURN"};
    // Code that never runs pushes FAR_SUB past the first 512 words.
    for (int n = 0; n < 400; ++n) source.push_back("K = K + 1");
    source.insert(source.end(), {"FAR_SUB:", "K2 = 5", "GOSUB NEAR_SUB", "K2 = K2 + 10", "RETURN"});
    ASSERT_TRUE(program.Compile(source)) << program.Report();

    Port_write_log log;
    auto options = Simulation_options::For("16F505", "DONE", 2000000);
    options.setup_commands = log.Commands(Portc);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok()) << sim.log;
    ASSERT_TRUE(sim.address("FAR_SUB").has_value());
    EXPECT_GE(*sim.address("FAR_SUB"), 512) << "the subroutine lies in the second page";

    // By the elements' names: the arrangement may split the array at a bank end.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Ram(sim, "A#" + std::to_string(i)), 3 * i) << "A[" << i << "]";
    EXPECT_EQ(Ram(sim, "K2"), 20) << "FAR_SUB ran and called NEAR_SUB";
    EXPECT_EQ(Ram(sim, "K"), 0) << "the padding never ran";
    EXPECT_EQ(Ram(sim, "C") + 256 * Ram(sim, "CH"), 1000);

    // RC0: cleared, then toggled on each hundred, ten times in all.
    int changes = 0, level = 0;
    for (const Port_write& write : log.Writes()) {
        if ((write.value & 1) != level) ++changes;
        level = write.value & 1;
    }
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(sim.byte("TRISC") & 1, 0) << "RC0 an output";
}

// A port the part lacks is an error on the statement's line that names it.
TEST(Baseline_ports_16f505, APortThePartLacksIsAnErrorOnItsLine) {
    if (!Require_chip_tools()) return;
    for (const char* statement : {"HIGH PORTA.0", "INPUT PORTA", "TOGGLE PORTD.1"}) {
        const std::string error = Only_error({"DEVICE 16F505", "DIM B AS BYTE", statement});
        const std::string port = std::string(statement).find("PORTA") != std::string::npos ? "PORTA" : "PORTD";
        EXPECT_EQ(error.rfind("Error at Line [3]", 0), 0u) << statement << ": " << error;
        EXPECT_TRUE(Has_error_text(error, "The 16F505 has no " + port)) << statement << ": " << error;
    }
}

// Every port of each part gets its pins written and its shadow put into
// effect with the port's TRIS; the run-time pin routines reach every port
// of the part; the result assembles.
TEST(Baseline_ports_other_parts, APinStatementOnEveryPortCompilesAndAssembles) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* device;
        std::vector<std::string> ports;
        bool analogue;  // comparators and an A/D converter: ALL_DIGITAL acts
    };
    const Case cases[] = {
        {"16F506", {"PORTB", "PORTC"}, true},
        {"16F526", {"PORTB", "PORTC"}, true},
        {"16C505", {"PORTB", "PORTC"}, false},
        {"12F520", {"PORTB"}, false},
        {"16F59", {"PORTA", "PORTB", "PORTC", "PORTD", "PORTE"}, false},
    };
    for (const Case& c : cases) {
        Chip_program program;
        Chip_program::Lines source = {std::string("DEVICE ") + c.device, "DIM P AS BYTE", "P = 9", "HIGH P",
                                      "INPUT P"};
        if (c.analogue) source.insert(source.end(), {"ALL_DIGITAL = OFF", "ALL_DIGITAL = ON"});
        for (const std::string& port : c.ports)
            source.insert(source.end(), {"HIGH " + port + ".1", "TOGGLE " + port + ".2", "INPUT " + port + ".3",
                                         "OUTPUT " + port, "LOW " + port + ".0"});
        ASSERT_TRUE(program.Compile(source)) << c.device << program.Report();
        EXPECT_TRUE(File_exists(Compile_fixture::Output(program.source, ".HEX"))) << c.device;
        const std::string library = program.Library();
        const std::string assembler = program.Asm();
        // The pins start digital; ALL_DIGITAL OFF gives the pins back to the
        // A/D converter and the comparators as after a reset, ON takes them
        // away: the A/D pin selection and both comparators off.
        for (const char* bit : {"ADCON0,6", "ADCON0,7", "CM1CON0,3", "CM2CON0,3"}) {
            const std::size_t off = assembler.find(std::string("\tBsf ") + bit);
            const std::size_t on = assembler.find(std::string("\tBcf ") + bit);
            EXPECT_EQ(on != std::string::npos, c.analogue) << c.device << " " << bit;
            EXPECT_EQ(off != std::string::npos, c.analogue) << c.device << " " << bit;
            if (c.analogue) {
                EXPECT_LT(off, on) << c.device << " " << bit;
            }
        }
        for (const char* bit : {"9,6", "9,7", "8,3", "11,3"})
            EXPECT_EQ(library.find(std::string("\tbcf ") + bit + "\r\n") != std::string::npos, c.analogue)
                << c.device << " start-up " << bit;
        for (const std::string& port : c.ports) {
            const std::string tris = "TRIS" + port.substr(4);
            EXPECT_NE(assembler.find("\tTris " + port), std::string::npos) << c.device << " " << port;
            EXPECT_NE(library.find("\n" + tris + " = "), std::string::npos) << c.device << ": shadow " << tris;
            // Both pin routines put the port's shadow into effect.
            // The port registers of these parts: PORTA at 5 to PORTE at 9.
            const std::string address = std::to_string(5 + (port[4] - 'A'));
            size_t count = 0;
            for (size_t at = library.find("\ttris " + address + "\r\n"); at != std::string::npos;
                 at = library.find("\ttris " + address + "\r\n", at + 1))
                ++count;
            EXPECT_GE(count, 3u) << c.device << " " << port << ": start-up, i@bi and o@bi";
        }
        for (const char* absent : {"TRISA", "TRISC", "TRISD", "TRISE"}) {
            const bool has = std::find(c.ports.begin(), c.ports.end(), "PORT" + std::string(absent + 4)) !=
                             c.ports.end();
            if (!has) {
                EXPECT_EQ(library.find(std::string("\n") + absent + " = "), std::string::npos)
                    << c.device << ": " << absent;
            }
        }
    }
}

}  // namespace
}  // namespace quarlo::test
