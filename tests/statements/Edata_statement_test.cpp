// EDATA: the bytes in the simulated data EEPROM after reset and at the
// EEPROM addresses of the HEX file, on 16F877A and 16F628A; the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Chip_program.h"
#include "Hex_image.h"

namespace quarlo::test {
namespace {

// Checks how EDATA turns constants into EEPROM bytes, and which uses of it the compiler refuses.
// One list of statements is compiled per device and its expected bytes are looked for twice, in
// the simulator's EEPROM dump and in the HEX file, so the statements and the byte list must change
// together. A table of bad statements then pairs each with its full error line, and a last test
// fills the 16F84 to exactly its limit.
const std::vector<std::string> Edata_lines = {"EDATA 1, 256, 65536", "EDATA \"Hi\", 1.5, 2 + 3",
                                              "EDATA $FF"};
// 1; 0, 1; 0, 0, 1, 0; 'H', 'i'; 1.5 as exponent, sign-and-high, middle,
// low; 5; 255.
const std::vector<int> Edata_bytes = {1, 0, 1, 0, 0, 1, 0, 'H', 'i', 0x7F, 0x40, 0, 0, 5, 255};

class Edata_on_chip : public ::testing::TestWithParam<std::string> {};

TEST_P(Edata_on_chip, TheBytesAreInTheEepromAfterResetAndInTheHexFile) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    Chip_program program;
    std::vector<std::string> lines = {"DEVICE " + device};
    lines.insert(lines.end(), Edata_lines.begin(), Edata_lines.end());
    // The closing jump to itself holds the program at the label where the simulation stops.
    lines.insert(lines.end(), {"DIM X AS BYTE", "X = 1", "DONE_HERE:", "GOTO DONE_HERE"});
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    Simulation_options options = Simulation_options::For(device, "DONE_HERE");
    options.extra_commands = {"dump e"};
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    // The bytes are joined into one string, so the search matches only while the dump prints them
    // all in a single row from address 0; the list has 15.
    std::string expected = "0000: ";
    for (int byte : Edata_bytes) {
        // Room for a space, two hex digits and the terminating null, which is enough for values
        // from 0 to 255.
        char text[4];
        std::snprintf(text, sizeof text, " %02x", byte);
        expected += text;
    }
    EXPECT_NE(sim.extra_output.find(expected), std::string::npos) << expected << "\n" << sim.extra_output;
    // The EEPROM data origin 0x2100 is byte address 0x4200 in the HEX file,
    // one byte per word (the high byte 0).
    const std::vector<int> hex = Hex_bytes(Read_file(Compile_fixture::Output(program.source, ".HEX")), 0x4200,
                                           2 * Edata_bytes.size());
    // Byte i sits at offset 2 * i: 'H', byte 7, is at 0x4200 + 14 = 0x420E, and 0x420F holds 0.
    for (std::size_t i = 0; i < Edata_bytes.size(); ++i) {
        EXPECT_EQ(hex[2 * i], Edata_bytes[i]) << "EEPROM byte " << i;
        EXPECT_EQ(hex[2 * i + 1], 0) << "EEPROM byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Edata_on_chip, ::testing::Values("16F877A", "16F628A"));

struct Edata_message {
    const char* device;
    const char* statement;
    const char* message;
};

const Edata_message Edata_messages[] = {
    {"16F877A", "EDATA 1, X", "Error at Line [3]\tIn file [prog.bas]\t\t*** Only constant values allowed in an EDATA statement! ***"},
    {"16F877A", "EDATA \"open", "Error at Line [3]\tIn file [prog.bas]\t\t*** End Quote Expected! ***"},
    {"16F877A", "EDATA 1 2", "Error at Line [3]\tIn file [prog.bas]\t\t*** Comma missing, or command terminated incorrectly! ***"},
    {"16F72", "EDATA 1", "Error at Line [3]\tIn file [prog.bas]\t\t*** No EEPROM memory on this device! ***"},
    {"12F509", "EDATA 1", "Error at Line [3]\tIn file [prog.bas]\t\t*** EDATA not supported with 12-bit core devices! ***"},
    {"16F877A", "EEPROM 1", "Error at Line [3]\tIn file [prog.bas]\t\t*** EEPROM command not supported. Use EDATA instead! ***"},
    // 16F84: 64 bytes of EEPROM; the 65th is refused, nothing is stored past it.
    {"16F84", "EDATA \"0123456789012345678901234567890123456789012345678901234567890123X\"",
     "Error at Line [3]\tIn file [prog.bas]\t\t*** EDATA values exceed the 64 bytes of this device's EEPROM! ***"},
};

TEST(Edata_messages, EachFaultIsReportedWithItsText) {
    for (const auto& c : Edata_messages) {
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE " + std::string(c.device), "DIM X AS BYTE", c.statement})) << c.statement;
        const auto result = program.Result();
        // The message must equal a whole result line, tabs included; other lines may stand beside
        // it.
        EXPECT_NE(std::find(result.begin(), result.end(), c.message), result.end())
            << c.statement << "\n" << program.Report();
    }
}

// The accepted side of the limit: these 64 digits compile, while the table's string with one more
// character is refused.
TEST(Edata_messages, SixtyFourBytesFillTheEepromOf16F84) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F84",
                                 "EDATA \"0123456789012345678901234567890123456789012345678901234567890123\"",
                                 "DIM X AS BYTE", "X = 1"}))
        << program.Report();
    const std::string library = program.Library();
    std::size_t lines = 0;
    // Each stored byte is expected as its own DE line, so counting the lines counts the bytes; the
    // search resumes one character past the last hit so none is counted twice.
    for (std::size_t at = library.find("\tDE "); at != std::string::npos; at = library.find("\tDE ", at + 1)) ++lines;
    EXPECT_EQ(lines, 64u);
}

}  // namespace
}  // namespace quarlo::test
